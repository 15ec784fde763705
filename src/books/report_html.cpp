/*
 * Builds the season report as a single HTML string with its style sheet inside. ReportHtml opens
 * the page with Head, appends one fragment per section in reading order, and closes the tags Head
 * left open. The figures arrive already worked out; the code here places and formats them, often
 * pairing the text a reader sees with a data attribute holding the plain number. Several tables
 * take their headings and cells from one column list, which keeps the two in step. The two charts
 * are SVG drawn by hand from the week lines.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>
#include <vector>

#include "books/report_columns.h"
#include "books/report_output.h"
#include "common/shown_text.h"

namespace q {

namespace {

std::string Escape(const std::string& s) { return HtmlEscape(s); }

// The plain form for data attributes, without dollar sign, plus or commas: 1234.5 becomes 1234.50,
// where MoneyText writes +$1,234.50.
std::string Money2(double v) { return Format("%.2f", Cents(v)); }

// data-won, data-lost, data-tied of a record.
std::string RecordData(const Record& r) {
  // The text starts with a space so that it can follow a tag name or another attribute directly.
  return Format(" data-won=\"%d\" data-lost=\"%d\" data-tied=\"%d\"", r.won, r.lost, r.tied);
}

std::string ShareData(const std::optional<double>& share) {
  // Without a decided pick the attribute is left out altogether, rather than written as "-". A
  // share of 2/3 is written as 66.7.
  return share ? " data-share=\"" + ShareText(share) + "\"" : "";
}

// The class names and ids here must match those the markup writes. The rating lines take their
// colour from the custom property --c, which this sheet doesn't set, so the markup has to supply
// it. In the raw string, a closing parenthesis followed by a double quote would end the text
// early.
const char* kStyle = R"(
:root { color-scheme: light; }
body { font: 15px/1.4 Georgia, "DejaVu Serif", serif; color: #111; background: #fdfdf8;
       max-width: 58em; margin: 1.5em auto; padding: 0 1em; }
h1 { font-size: 1.6em; margin-bottom: 0.1em; }
h2 { font-size: 1.2em; border-bottom: 2px solid #333; margin-top: 1.6em; }
p.source { color: #555; margin-top: 0; font-size: 0.9em; }
table { border-collapse: collapse; margin: 0.6em 0; }
th, td { padding: 0.15em 0.7em; border-bottom: 1px solid #ccc; }
th { text-align: left; background: #eee; }
td.n, th.n { text-align: right; font-variant-numeric: tabular-nums; white-space: nowrap; }
td.date, th.date { white-space: nowrap; }
#headline { border: 2px solid #333; padding: 0.3em 1em; margin: 1em 0; background: #fff; }
#headline p { margin: 0.4em 0; font-size: 1.1em; }
td.gain { color: #155d27; } td.loss { color: #8b1a1a; }
.teams { display: flex; gap: 2em; flex-wrap: wrap; }
figure { margin: 1em 0; }
figcaption { font-size: 0.9em; color: #333; }
svg { background: #fff; border: 1px solid #bbb; max-width: 100%; height: auto; }
svg text { font: 11px sans-serif; fill: #222; }
svg .axis { stroke: #444; stroke-width: 1; }
svg .grid { stroke: #ddd; stroke-width: 1; }
svg .pl { fill: none; stroke: #1f4e8c; stroke-width: 2.5; }
svg .dot { fill: #1f4e8c; }
svg .bar { fill: #7a9cc6; stroke: #1f4e8c; }
svg .even { stroke: #444; stroke-width: 1.5; stroke-dasharray: 6 4; }
svg .breakeven { stroke: #8b1a1a; stroke-width: 1.5; stroke-dasharray: 2 3; }
.weeks-best { font-weight: bold; }
table.card tr.card-game th { background: #e4e8f0; }
table.card tr.card-result td { color: #333; font-style: italic; }
p.need { color: #8b1a1a; }
.words { margin: 0.6em 0; }
svg.elo .rating { fill: none; stroke: var(--c); stroke-width: 1.6; }
svg.elo .key { fill: var(--c); }
svg.elo .team:hover .rating, svg.elo .team:target .rating { stroke-width: 4.5; }
svg.elo:has(.team:hover) .team:not(:hover),
svg.elo:has(.team:target) .team:not(:target) { opacity: 0.15; }
@media print {
  body { background: #fff; color: #000; max-width: none; margin: 0; font-size: 11pt; }
  h2 { break-after: avoid; }
  figure, table.records, .weeks-bw { break-inside: avoid; }
  tr { break-inside: avoid; }
  th { background: #fff; border-bottom: 2px solid #000; }
  svg { border: none; }
  * { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
}
)";

// The cumulative profit and loss, week by week.
std::string ProfitChart(const ReportFigures& f) {
  // The margins leave room for the money labels on the left and the week numbers below, and a plot
  // of 546 by 210 units.
  const double width = 640, height = 260, left = 78, right = 16, top = 16, bottom = 34;
  // Starting both ends at 0 keeps $0 on the scale even when every week is on one side of it; the
  // axis is drawn there.
  double low = 0, high = 0;
  // The line starts at $0 the week before the first.
  int firstWeek = 0, lastWeek = 1;
  if (!f.weeks.empty()) {
    // Relies on the weeks being in ascending order. A season starting in week 1 gets a starting
    // point at 0.
    firstWeek = f.weeks.front().week - 1;
    lastWeek = f.weeks.back().week;
  }
  for (const WeekLine& w : f.weeks) {
    low = std::min(low, w.cumulative);
    high = std::max(high, w.cumulative);
  }
  // Round steps of 1, 2 or 5 times a power of ten, about four of them.
  const double span = std::max(high - low, 1.0);
  // The span is at least 1, so the logarithm never sees 0. For a range of -110 to 250 the span is
  // 360, a quarter of it is 90, and the power is 10. Steps of 10, 20 and 50 would give more than
  // five intervals, so the step becomes 100.
  const double power = std::pow(10.0, std::floor(std::log10(span / 4)));
  double step = power;
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (span / (m * power) <= 5) {
      step = m * power;
      break;
    }
  // Both ends move outwards to a multiple of the step: -110 to 250 becomes -200 to 300. Zero lies
  // between them and is a multiple too, so it gets a grid line.
  low = std::floor(low / step) * step;
  high = std::ceil(high / step) * step;
  // With no profit or loss in any week both ends are 0, and y would divide by zero.
  if (high == low) high = low + step;
  std::vector<double> ticks;
  // The extra half step keeps the top tick when repeated addition lands slightly above high.
  for (double v = low; v <= high + step / 2; v += step) ticks.push_back(v);
  auto x = [&](int week) {
    if (lastWeek == firstWeek) return left + (width - left - right) / 2;
    // Weeks are placed by number, so a missing week leaves a gap. With weeks 1 to 3 the line
    // starts at week 0, each week is 182 units wide, and week 1 falls at 260.
    return left + (week - firstWeek) * (width - left - right) / (lastWeek - firstWeek);
  };
  // SVG counts y downwards, hence high - v. On a scale of -200 to 300, $300 is at 16, $0 at 142
  // and -$200 at 226.
  auto y = [&](double v) { return top + (high - v) * (height - top - bottom) / (high - low); };

  std::string s = Format(
      "<svg id=\"chart-pl\" viewBox=\"0 0 %.0f %.0f\" width=\"%.0f\" height=\"%.0f\" "
      "role=\"img\" aria-labelledby=\"chart-pl-title\"><title id=\"chart-pl-title\">"
      "Cumulative profit and loss of the bets, week by week</title>\n",
      width, height, width, height);
  // SVG paints in document order, so the grid comes first and lies under the axes, the line and
  // the dots.
  for (double v : ticks) {
    s += Format("<line class=\"grid\" x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\"/>", left,
                y(v), width - right, y(v));
    s += Format("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"end\">%s</text>\n", left - 6, y(v) + 4,
                Escape(MoneyText(v)).c_str());
  }
  // The horizontal axis is at $0, not at the foot of the plot, so losing weeks fall below it.
  s += Format("<line class=\"axis\" x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\"/>\n", left,
              y(0), width - right, y(0));
  s += Format("<line class=\"axis\" x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\"/>\n", left, top,
              left, height - bottom);
  // The line has this first point even when there are no weeks. The space at the end of each pair
  // separates it from the next.
  std::string points = Format("%.1f,%.1f ", x(firstWeek), y(0));
  s += Format(
      "<circle class=\"dot\" cx=\"%.1f\" cy=\"%.1f\" r=\"3.5\" data-start=\"0.00\">"
      "<title>Before week %d: $0.00</title></circle>",
      x(firstWeek), y(0), firstWeek + 1);
  for (const WeekLine& w : f.weeks) points += Format("%.1f,%.1f ", x(w.week), y(w.cumulative));
  s += "<polyline class=\"pl\" points=\"" + points + "\"/>\n";
  // The dots follow the polyline so that they lie on top of it. Each carries the plain figure as
  // data and the written one as its tooltip.
  for (const WeekLine& w : f.weeks) {
    s += Format(
        "<circle class=\"dot\" cx=\"%.1f\" cy=\"%.1f\" r=\"3.5\" data-week=\"%d\" "
        "data-cumulative=\"%s\"><title>Week %d: %s</title></circle>",
        x(w.week), y(w.cumulative), w.week, Money2(w.cumulative).c_str(), w.week,
        Escape(MoneyText(w.cumulative)).c_str());
    s += Format("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">%d</text>\n", x(w.week),
                height - bottom + 16, w.week);
  }
  s += Format("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">%d</text>\n", x(firstWeek),
              height - bottom + 16, firstWeek);
  s += Format("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">week</text>\n",
              left + (width - left - right) / 2, height - 4);
  return s + "</svg>";
}

// Each week's share of picks won, against the 50 % and 52.4 % lines.
std::string ShareChart(const ReportFigures& f) {
  const double width = 640, height = 240, left = 48, right = 16, top = 16, bottom = 34;
  // Counting at least one week keeps the slot width from dividing by zero. Sixteen weeks get 36
  // units each.
  const size_t n = std::max<size_t>(f.weeks.size(), 1);
  const double slot = (width - left - right) / static_cast<double>(n);
  // A share of 1 is at 16, one half at 111 and 0 at 206.
  auto y = [&](double share) { return top + (1.0 - share) * (height - top - bottom); };
  std::string s = Format(
      "<svg id=\"chart-picks\" viewBox=\"0 0 %.0f %.0f\" width=\"%.0f\" height=\"%.0f\" "
      "role=\"img\" aria-labelledby=\"chart-picks-title\"><title id=\"chart-picks-title\">"
      "Share of the picks won, week by week</title>\n",
      width, height, width, height);
  for (int pct : {0, 25, 50, 75, 100}) {
    s += Format("<line class=\"grid\" x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\"/>", left,
                y(pct / 100.0), width - right, y(pct / 100.0));
    s += Format("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"end\">%d %%</text>\n", left - 6,
                y(pct / 100.0) + 4, pct);
  }
  for (size_t i = 0; i < f.weeks.size(); ++i) {
    const WeekLine& w = f.weeks[i];
    // Weeks are placed by their position in the list, not by number, so unlike in ProfitChart a
    // missing week leaves no gap.
    const double x0 = left + slot * static_cast<double>(i);
    const std::optional<double> share = w.picks.Share();
    // A week with no decided pick gets its number but no bar. A week that lost them all does get
    // one, of zero height, with a share of 0.0 as its data.
    if (share) {
      // The bar takes the middle three fifths of its slot: 21.6 of 36 units, with 7.2 on either
      // side. A rect is placed by its top edge, so its height is the distance down to the zero
      // line.
      s += Format(
          "<rect class=\"bar\" x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" "
          "data-week=\"%d\" data-share=\"%s\"><title>Week %d: %s %% of %d</title></rect>",
          x0 + slot * 0.2, y(*share), slot * 0.6, y(0) - y(*share), w.week,
          ShareText(share).c_str(), w.week, ShareText(share).c_str(), w.picks.Decided());
    }
    s += Format("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">%d</text>\n", x0 + slot / 2,
                height - bottom + 16, w.week);
  }
  // The two reference lines come after the bars, which would otherwise cover them.
  s += Format(
      "<line class=\"even\" x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" "
      "data-share=\"50.0\"/>\n",
      left, y(0.5), width - right, y(0.5));
  // The line is drawn at the exact 11/21; only its data attribute has the rounded 52.4.
  s += Format(
      "<line class=\"breakeven\" x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" "
      "data-share=\"%s\"/>\n",
      left, y(kBreakEvenShare), width - right, y(kBreakEvenShare), BreakEvenText().c_str());
  s += Format("<line class=\"axis\" x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\"/>\n", left,
              y(0), width - right, y(0));
  s += Format("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">week</text>\n",
              left + (width - left - right) / 2, height - 4);
  return s + "</svg>";
}

// Leaves the body open; ReportHtml must close it after the last section.
std::string Head() {
  std::string h = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
  // The policy allows inline styles and data: images and nothing else. A script, a linked style
  // sheet or a remote picture added to the page would be refused by the browser until this line
  // allows it.
  h += "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
       "style-src 'unsafe-inline'; img-src data:\">\n";
  h += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  // The empty data: icon keeps browsers from requesting a favicon.
  h += "<link rel=\"icon\" href=\"data:,\">\n";
  h += "<title>QUENTARO 1993 - the season's books</title>\n<style>" + std::string(kStyle) +
       "</style>\n</head>\n<body>\n";
  return h;
}

std::string SundayCell(const std::string& sunday) {
  // An ISO date is ten characters long. Escape comes last, so the limit applies to the date itself
  // and not to entities put in its place.
  return Escape(sunday.empty() ? "-" : ShownText(sunday, 10));
}

// The season in two lines, before anything else: the money and the record
// of QUENTARO's picks with what the verdict says of it.
std::string Headline(const ReportFigures& f, const OpinionFigures& o) {
  // The return is a fraction with four decimals, 0.0909 for 9.09 %, and is left out when nothing
  // was risked. The temporary string behind c_str() lives until the end of the whole expression,
  // so the pointer holds while the outer Format runs.
  std::string h = Format("<div id=\"headline\" data-pl=\"%s\" data-risked=\"%s\"%s>\n",
                         Money2(f.pl).c_str(), Money2(f.risked).c_str(),
                         f.Roi() ? Format(" data-roi=\"%.4f\"", *f.Roi()).c_str() : "");
  if (f.bets.Played() == 0) {
    h += "<p>The season so far: no bet settled yet.</p>\n";
  } else {
    h += Format(
        "<p>The season so far: <strong>%s</strong> on %s risked, a return of %s (%d bet(s) "
        "settled, %s).</p>\n",
        Escape(MoneyText(f.pl)).c_str(), Escape(AmountText(f.risked)).c_str(),
        Escape(RoiText(f.Roi())).c_str(), f.bets.Played(), RecordText(f.bets).c_str());
  }
  // Points into o.verdict and stays null when no row is QUENTARO's; the test below covers that
  // case.
  const VerdictRow* picks = nullptr;
  for (const VerdictRow& r : o.verdict)
    if (r.opinion == Opinion::Quentaro) picks = &r;
  std::string says = "no reviewed game yet.";
  if (o.anyReviewed && picks) {
    // An empty sentence is taken to mean that no pick was decided: the record is then followed by
    // "none decided yet", as a bare 0-0-2 would say little.
    const std::string sentence = RecordSentence(*picks, o.breakEven);
    says = Format("%d-%d-%d", picks->picks.won, picks->picks.lost, picks->picks.tied) +
           (sentence.empty() ? ", none decided yet." : ", " + sentence);
  }
  // The sentence is escaped once here, as a whole, so its parts are joined unescaped above.
  return h + "<p id=\"headline-picks\">QUENTARO's picks: " + Escape(says) + "</p>\n</div>\n";
}

std::string MoneySection(const ReportFigures& f) {
  std::string h = "<h2>The money</h2>\n";
  h += Format(
      "<p id=\"totals\" data-pl=\"%s\" data-risked=\"%s\"%s>Bets settled: %d (%s), "
      "risked %s, profit and loss <strong>%s</strong>, a return of %s on the money "
      "risked.</p>\n",
      Money2(f.pl).c_str(), Money2(f.risked).c_str(), RecordData(f.bets).c_str(), f.bets.Played(),
      RecordText(f.bets).c_str(), Escape(AmountText(f.risked)).c_str(),
      Escape(MoneyText(f.pl)).c_str(), Escape(RoiText(f.Roi())).c_str());
  h += "<figure>" + ProfitChart(f) +
       "<figcaption>The season's profit and loss after each week, vigorish included, from "
       "$0 before the first week.</figcaption></figure>\n";
  return h;
}

std::string WeeksTable(const ReportFigures& f) {
  std::string h = "<h2>Week by week</h2>\n<table id=\"weeks\">\n<thead><tr>" +
                  PageHeadings(WeekColumns()) + "</tr></thead>\n<tbody>\n";
  for (const WeekLine& w : f.weeks) {
    h += Format(
        "<tr data-week=\"%d\" data-pl=\"%s\" data-cumulative=\"%s\" data-games=\"%d\" "
        "data-bets-won=\"%d\" data-bets-lost=\"%d\" data-bets-tied=\"%d\" "
        "data-picks-won=\"%d\" data-picks-lost=\"%d\" data-picks-tied=\"%d\"%s>",
        w.week, Money2(w.pl).c_str(), Money2(w.cumulative).c_str(), w.games, w.bets.won,
        w.bets.lost, w.bets.tied, w.picks.won, w.picks.lost, w.picks.tied,
        ShareData(w.picks.Share()).c_str());
    // The cells must come from the same WeekColumns list as the headings above, or the columns
    // would no longer line up.
    h += PageCells(WeekColumns(), w) + "</tr>\n";
  }
  return h + "</tbody></table>\n";
}

std::string RecordsTable(const ReportFigures& f) {
  std::string h =
      "<h2>The season against the spread</h2>\n<table id=\"records\" class=\"records\">\n"
      "<thead><tr>" +
      PageHeadings(SidesColumns()) + "</tr></thead>\n<tbody>\n";
  // The lines can have different numbers of games, although they rest on the same reviewed ones: a
  // method or baseline that takes no side on a game adds nothing to its record.
  for (const SidesLine& line : SidesLines(f.season)) {
    h += Format("<tr data-line=\"%s\"%s%s>", line.key, RecordData(line.record).c_str(),
                ShareData(line.record.Share()).c_str());
    h += PageCells(SidesColumns(), line) + "</tr>\n";
  }
  h += "</tbody></table>\n<p>Every line is settled on the same reviewed games and spreads. "
       "The methods take a side when their margin differs from the spread; the favourite and "
       "the underdog are not named at a pick 'em.</p>\n";
  return h;
}

// The caller names the data attribute, so one function builds the rows by side and by team. The
// columns must be those given to MoneyTableHead for the same table.
std::string MoneyRow(const ReportColumns<MoneyLine>& columns, const char* attribute,
                     const MoneyLine& line) {
  const Money& m = line.money;
  return Format("<tr %s=\"%s\" data-risked=\"%s\" data-pl=\"%s\"%s>", attribute,
                Escape(line.key).c_str(), Money2(m.risked).c_str(), Money2(m.pl).c_str(),
                RecordData(m.bets).c_str()) +
         PageCells(columns, line) + "</tr>\n";
}

// Leaves the table and its body open; the caller closes them after the last row.
std::string MoneyTableHead(const char* id, const ReportColumns<MoneyLine>& columns) {
  return Format("<table id=\"%s\" class=\"records\"><thead><tr>", id) + PageHeadings(columns) +
         "</tr></thead><tbody>\n";
}

std::string BetsSection(const ReportFigures& f) {
  const ReportColumns<MoneyLine> sides = MoneyColumns("On", "");
  std::string h = "<h2>The bets by side and by team</h2>\n" + MoneyTableHead("bet-sides", sides);
  // Home and visitor together cover every settled bet. Favourite and underdog can add up to less,
  // because a bet at a spread of 0 is in neither.
  const MoneyLine lines[] = {{"home", "The home team", f.sides.home},
                             {"visitor", "The visitor", f.sides.visitor},
                             {"favourite", "The favourite", f.sides.favourite},
                             {"underdog", "The underdog", f.sides.underdog}};
  for (const MoneyLine& line : lines) h += MoneyRow(sides, "data-side", line);
  h += "</tbody></table>\n<p>A bet risks its amount and the vigorish a loss costs beside it: "
       "$110 on a $100 bet in a week at 10 % vigorish, $100 at 0 %. ROI is the profit or loss "
       "for each dollar risked, so no return is below -100 %. A bet at a "
       "pick 'em is on neither the favourite nor the underdog.</p>\n";
  const ReportColumns<MoneyLine> teams = MoneyColumns("Team bet on", "Team");
  h += "<p id=\"bet-teams-order\">The bets by team bet on, in conference order: the NFC's "
       "teams first, then the AFC's, each conference from A to Z.</p>\n";
  h += MoneyTableHead("bet-teams", teams);
  // The list holds only teams with a settled bet, already in conference order, so without bets the
  // table has its headings alone.
  for (const TeamBets& t : f.teamBets)
    h += MoneyRow(teams, "data-team", {std::to_string(t.team), t.name, t.money});
  h += "</tbody></table>\n";
  const TotalsRecord& t = f.totals;
  // The number of games given is the graded ones, which leaves out reviewed games without an
  // under/over or a score.
  h += Format(
      "<h2>The under/over against each game's total</h2>\n<p id=\"under-over\" "
      "data-over=\"%d\" data-under=\"%d\" data-push=\"%d\">Of %d reviewed game(s), the total "
      "went over QUENTARO's figure in %d, under it in %d, and landed on it in %d.</p>\n",
      t.over, t.under, t.push, t.Graded(), t.over, t.under, t.push);
  return h;
}

std::string TeamsSection(const ReportFigures& f) {
  std::string h = "<h2>Every team against the spread</h2>\n<div class=\"teams\">\n";
  // Relies on the conferences being of equal size, with the NFC's teams in the first half of the
  // list. With 28 teams the NFC table takes 0 to 13 and the AFC table 14 to 27.
  const size_t half = f.teams.size() / 2;
  for (int conf = 0; conf < 2; ++conf) {
    const ReportColumns<TeamLine> columns = TeamColumns(conf == 0 ? "NFC" : "AFC");
    h += Format("<table id=\"teams-%s\" class=\"records\"><thead><tr>", conf == 0 ? "nfc" : "afc") +
         PageHeadings(columns) + "</tr></thead><tbody>\n";
    for (size_t i = 0; i < half; ++i) {
      const TeamLine& t = f.teams[i + (conf == 0 ? 0 : half)];
      h += Format("<tr data-team=\"%d\"%s>", t.team, RecordData(t.ats).c_str()) +
           PageCells(columns, t) + "</tr>\n";
    }
    h += "</tbody></table>\n";
  }
  return h + "</div>\n";
}

std::string BestAndWorst(const ReportFigures& f) {
  std::string h = "<h2>The best and the worst week</h2>\n<table class=\"weeks-bw\">\n";
  for (int which = 0; which < 2; ++which) {
    // Both rows show the same week when only one week has settled bets, as CloseWeeks then picks
    // it for both.
    const std::optional<int>& week = which == 0 ? f.bestWeek : f.worstWeek;
    const char* id = which == 0 ? "best-week" : "worst-week";
    const char* label = which == 0 ? "Best week" : "Worst week";
    // Stays null when no week had a settled bet, and the row then says so across both remaining
    // cells.
    const WeekLine* line = nullptr;
    for (const WeekLine& w : f.weeks)
      if (week && w.week == *week) line = &w;
    if (!line) {
      h += Format("<tr id=\"%s\"><th>%s</th><td colspan=\"2\">none: no bet settled</td></tr>\n", id,
                  label);
      continue;
    }
    h += Format("<tr id=\"%s\" data-week=\"%d\" data-pl=\"%s\"><th>%s</th><td>Week %d (%s)</td>",
                id, line->week, Money2(line->pl).c_str(), label, line->week,
                SundayCell(line->sunday).c_str());
    h += MoneyTd(line->pl) + "</tr>\n";
  }
  return h + "</table>\n";
}

}  // namespace

std::string MoneyTd(double v) {
  // The tone follows the rounded amount, so a value shown as $0.00 gets no colour. The leading
  // space separates the class from the "n" before it.
  const char* tone = Cents(v) > 0 ? " gain" : Cents(v) < 0 ? " loss" : "";
  return Format("<td class=\"n%s\" data-amount=\"%s\">%s</td>", tone, Money2(v).c_str(),
                Escape(MoneyText(v)).c_str());
}

std::string RoiTd(const std::optional<double>& roi) {
  // The attribute has the fraction and the cell the percentage: 0.1234 beside "+12.3 %". Without a
  // return the attribute is left out and the cell shows "-".
  const std::string data = roi ? Format(" data-roi=\"%.4f\"", *roi) : "";
  return "<td class=\"n\"" + data + ">" + Escape(RoiText(roi)) + "</td>";
}

std::string ReportHtml(const ReportFigures& f, const OpinionFigures& o, const std::string& source) {
  std::string h = Head();
  h += "<h1>QUENTARO 1993 &mdash; the season's books</h1>\n";
  // The source's name goes through ShownText first and Escape last, so that the entities reach the
  // page whole.
  h += "<p class=\"source\">From " + Escape(ShownText(source)) +
       Format(
           ": <span id=\"games\" data-games=\"%d\">%d games</span>, "
           "<span id=\"reviewed\" data-reviewed=\"%d\">%d reviewed</span>.</p>\n",
           f.games, f.games, f.reviewed, f.reviewed);
  // Stays empty when the card's week has no line in the figures; CardHtml is called either way.
  std::string sunday;
  for (const WeekLine& w : f.weeks)
    if (w.week == o.cardWeek) sunday = w.sunday;
  // The order of these calls is the order of the page. Each returns a finished fragment, so a
  // section can be moved without touching the others.
  h += Headline(f, o);
  h += CardHtml(o, sunday);
  h += MoneySection(f);
  h += WeeksTable(f);
  h += "<h2>The picks, week by week</h2>\n<figure>" + ShareChart(f) +
       "<figcaption>Share of QUENTARO's picks won each week (pushes left out). Dashed: "
       "50 %, even at 0 % vigorish; dotted: " +
       BreakEvenText() + " %, even at 10 % vigorish.</figcaption></figure>\n";
  h += RecordsTable(f);
  h += VerdictHtml(o);
  h += ReliabilityHtml(o.chances, o.anyReviewed);
  h += RatingsChart(o.elo);
  h += BetsSection(f);
  h += TeamsSection(f);
  h += BestAndWorst(f);
  return h + "</body>\n</html>\n";
}

}  // namespace q
