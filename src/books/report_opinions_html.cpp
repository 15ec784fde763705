// The opinions on the report's HTML page: the latest week's card, the
// verdict with its plain words, and every team's rating week by week as an
// SVG line chart (a team picked out on hover or by its legend, CSS only).
#include <algorithm>
#include <cmath>

#include "books/ledger.h"
#include "books/report_columns.h"
#include "books/report_output.h"
#include "common/shown_text.h"
#include "season/calendar.h"

namespace q {

// Both kinds of quote are escaped, so the result fits in attributes as well as in text. Escape a
// string exactly once: a second pass turns "&lt;" into "&amp;lt;".
std::string HtmlEscape(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

namespace {

std::string E(const std::string& s) { return HtmlEscape(s); }

// Builds one game's block of rows: heading, one row per opinion, the program's pick, a note if no
// value is positive, and the result. `c.game` must not be null.
std::string CardGameHtml(const CardGame& c) {
  const LedgerGame& g = *c.game;
  const std::string spread = SpreadText(g);
  // Taken from the same column list that fills the opinion rows, so the full-width rows keep
  // covering the table when a column is added or dropped.
  const int span = PageWidth(CardColumns());
  std::string h =
      Format("<tr class=\"card-game\" data-game=\"%d\"><th colspan=\"%d\">", g.game, span) +
      E(TeamName(g.visitor) + " at " + TeamName(g.home) + ", " + spread) + "</th></tr>\n";
  for (const CardOpinion& o : c.opinions) {
    // An absent value leaves its attribute out altogether, so a reader of the page can tell "none"
    // from 0. The c_str() pointers come from temporaries that last until the whole statement ends;
    // don't store them in variables first.
    h += Format("<tr data-opinion=\"%s\"%s%s%s>", E(o.name).c_str(),
                o.cover ? Format(" data-cover=\"%.4f\"", *o.cover).c_str() : "",
                o.fit ? Format(" data-fit=\"%.4f\"", *o.fit).c_str() : "",
                o.value ? Format(" data-ev=\"%.2f\"", *o.value).c_str() : "");
    h += PageCells(CardColumns(), CardLine{g, o}) + "</tr>\n";
  }
  h += Format("<tr class=\"card-pick\"><td colspan=\"%d\">", span) + E(QuentaroPickText(g)) +
       "</td></tr>\n";
  if (!AnyPositiveValue(c))
    h += Format("<tr class=\"card-none\"><td colspan=\"%d\">", span) +
         "No opinion's pick has a positive expected value.</td></tr>\n";
  // `result` is gathered as plain text and escaped once at the end, so its parts must not be
  // escaped here. The pieces bring their own joining stops and the last one is added with the
  // closing tag: "No bet", then ". Not reviewed yet", then ".".
  std::string result = g.betSide == Side::None
                           ? "No bet"
                           : "Your bet: " + AmountText(g.betAmount) + " on " +
                                 TeamName(g.betSide == Side::Home ? g.home : g.visitor);
  if (g.visitorScore && g.homeScore) {
    result += Format(". Final: %s %d, %s %d", TeamName(g.visitor).c_str(), *g.visitorScore,
                     TeamName(g.home).c_str(), *g.homeScore);
    // A settled bet without a stored profit or loss is shown as 0.
    if (g.betResult)
      result += Format("; the bet %c, %s", *g.betResult, MoneyText(g.betPl.value_or(0)).c_str());
  } else {
    result += ". Not reviewed yet";
  }
  return h + Format("<tr class=\"card-result\"><td colspan=\"%d\">", span) + E(result) +
         ".</td></tr>\n";
}

}  // namespace

// An empty card gives an empty string, so the page gets neither heading nor table.
std::string CardHtml(const OpinionFigures& o, const std::string& sunday) {
  if (o.card.empty()) return "";
  std::string h =
      Format("<h2 id=\"card\" data-week=\"%d\">The card of week %d (", o.cardWeek, o.cardWeek) +
      E(sunday.empty() ? "-" : ShownText(sunday, 10)) + ")</h2>\n";
  for (const std::string& note : CardNotes(o.card))
    h += "<p class=\"card-note\">" + E(note) + "</p>\n";
  h += "<table class=\"card\"><thead><tr>" + PageHeadings(CardColumns()) + "</tr></thead><tbody>\n";
  for (const CardGame& c : o.card) h += CardGameHtml(c);
  h += "</tbody></table>\n<p>Margin: the opinion's predicted home margin. Covers, at its word: "
       "the chance that its pick covers, the margin taken at its word (margins about the spread "
       "normal with a standard deviation of 13.86 points). Covers, on the line: the chance "
       "anchored on the line, the margin beyond the spread weighed by the reviewed games of the "
       "weeks before. EV: the expected profit of $100 on the pick at the week's vigorish, from "
       "the chance on the line.</p>\n";
  // Comes after the table because the card is still of use without the ratings: the other two
  // opinions take their margins from the ledger itself.
  if (!o.elo.available) h += "<p class=\"need\">" + E(o.elo.need) + ".</p>\n";
  return h;
}

std::string VerdictHtml(const OpinionFigures& o) {
  std::string h = "<h2>The verdict</h2>\n";
  if (!o.anyReviewed) return h + "<p id=\"verdict-none\">no reviewed game yet</p>\n";
  h += "<table id=\"verdict\"><thead><tr>" + PageHeadings(VerdictColumns()) +
       "</tr></thead><tbody>\n";
  for (const VerdictRow& r : o.verdict) {
    h += Format("<tr data-opinion=\"%s\" data-games=\"%d\"%s>", OpinionName(r.opinion), r.games,
                r.percent ? (" data-percent=\"" + PercentText(*r.percent) + "\"").c_str() : "");
    h += PageCells(VerdictColumns(), r) + "</tr>\n";
  }
  h += "</tbody></table>\n";
  // The rows are collected first so that the second table and its headings appear only if at least
  // one opinion has a weight or a chance score.
  std::string chances;
  for (const VerdictRow& r : o.verdict)
    if (r.weight || r.brierCover)
      chances += Format("<tr data-opinion=\"%s\">", OpinionName(r.opinion)) +
                 PageCells(VerdictColumns(), r, kInPageSecond) + "</tr>\n";
  if (!chances.empty())
    h += "<table id=\"verdict-chances\"><thead><tr>" +
         PageHeadings(VerdictColumns(), kInPageSecond) + "</tr></thead><tbody>\n" + chances +
         "</tbody></table>\n";
  h += "<ul class=\"words\">\n";
  for (const std::string& sentence : VerdictSentences(o)) h += "<li>" + E(sentence) + "</li>\n";
  return h + "</ul>\n";
}

namespace {

// A colour for each team: hues around the circle, three lightnesses.
std::string TeamColour(int team) {
  // 47 shares no factor with 360, so no hue comes back before 360 teams. Team 1 gets hue 47 at 42
  // % lightness; team 8 gets 376 - 360 = 16 at 54 %.
  return Format("hsl(%d, 70%%, %d%%)", (team * 47) % 360, 30 + (team % 3) * 12);
}

}  // namespace

// Draws in layers: the range of all ratings fixes the two scales, then come the grid, the week
// labels and one group per team with its line and legend entry.
std::string RatingsChart(const EloFigures& elo) {
  std::string h = "<h2>The Elo ratings, week by week</h2>\n";
  if (!elo.available) return h + "<p class=\"need\">" + E(elo.need) + ".</p>\n";
  const double width = 760, height = 420, left = 56, right = 150, top = 16, bottom = 34;
  double low = 1e9, high = -1e9;
  for (const EloWeek& w : elo.history)
    for (int t = 1; t <= kEloTeams; ++t) {
      low = std::min(low, w.rating[static_cast<size_t>(t)]);
      high = std::max(high, w.rating[static_cast<size_t>(t)]);
    }
  // The range is widened to multiples of 50: 1437 to 1612 becomes 1400 to 1650. If every rating
  // were 1500 both ends would be 1500, so `low + 50` keeps the height above 0 and y() from
  // dividing by zero.
  low = std::floor(low / 50) * 50;
  high = std::max(std::ceil(high / 50) * 50, low + 50);
  const size_t n = elo.history.size();
  // Spreads the history over 760 - 56 - 150 = 554 units: three entries fall at 56, 333 and 610. A
  // single entry sits at the left edge, as n - 1 would be 0.
  auto x = [&](size_t i) {
    return n < 2 ? left
                 : left +
                       static_cast<double>(i) * (width - left - right) / static_cast<double>(n - 1);
  };
  // SVG's y grows downwards, hence `high - r`: the highest grid value lands at 16 and the lowest
  // at 420 - 34 = 386.
  auto y = [&](double r) { return top + (high - r) * (height - top - bottom) / (high - low); };
  h += Format(
      "<figure><svg id=\"chart-elo\" class=\"elo\" viewBox=\"0 0 %.0f %.0f\" width=\"%.0f\" "
      "height=\"%.0f\" role=\"img\" aria-labelledby=\"chart-elo-title\"><title "
      "id=\"chart-elo-title\">Every team's Elo rating, week by week</title>\n",
      width, height, width, height);
  // The extra 1 keeps the top grid line in spite of any rounding, and is too small beside the step
  // of 50 to add another.
  for (double r = low; r <= high + 1; r += 50)
    h += Format(
        "<line class=\"grid\" x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\"/><text "
        "x=\"%.1f\" y=\"%.1f\" text-anchor=\"end\">%.0f</text>\n",
        left, y(r), width - right, y(r), left - 6, y(r) + 4, r);
  // The label is the entry's own week number, not its index, so a gap in the weeks shows in the
  // labels although the points stay evenly spaced.
  for (size_t i = 0; i < n; ++i)
    h += Format("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">%d</text>", x(i),
                height - bottom + 16, elo.history[i].week);
  int place = 0;
  // Ranked order makes the legend read from the best team down. The legend rows share the plot's
  // height evenly and don't sit at the ends of the lines.
  for (int t : RatingOrder(elo)) {
    std::string points;
    for (size_t i = 0; i < n; ++i)
      points += Format("%.1f,%.1f ", x(i), y(elo.history[i].rating[static_cast<size_t>(t)]));
    const double ly = top + 6 + place++ * (height - top - bottom) / kEloTeams;
    // The group's id is the target of the legend link below, so the two must keep the same form.
    // The team's colour travels as the custom property `--c`, for the style sheet to use on both
    // line and legend.
    h += Format(
             "<g class=\"team\" id=\"elo-team-%d\" data-team=\"%d\" data-rating=\"%.2f\" "
             "style=\"--c: %s\"><polyline class=\"rating\" points=\"%s\"><title>",
             t, t, elo.now[static_cast<size_t>(t)], TeamColour(t).c_str(), points.c_str()) +
         E(TeamName(t)) + "</title></polyline>";
    h += Format(
             "<a href=\"#elo-team-%d\"><rect class=\"key\" x=\"%.1f\" y=\"%.1f\" width=\"12\" "
             "height=\"8\"/><text class=\"legend\" x=\"%.1f\" y=\"%.1f\">",
             t, width - right + 10, ly - 7, width - right + 26, ly) +
         E(TeamName(t) + Format(" %.0f", elo.now[static_cast<size_t>(t)])) + "</text></a></g>\n";
  }
  h += Format("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">week (0: before week 1)</text>",
              left + (width - left - right) / 2, height - 4);
  return h +
         "</svg><figcaption>Each team's rating after every week played; point at a line "
         "or a name to pick a team out.</figcaption></figure>\n";
}

}  // namespace q
