// The reliability of the opinions' chances on the report's page: a table
// of the bins and an SVG chart of the chance said against the share that
// covered, with the diagonal of a chance that says what happens.
#include "books/report_chances.h"
#include "books/report_output.h"

namespace q {

namespace {

struct Kind {
  const char* id;     // "word", "fit"
  const char* label;  // as the table says it
  const char* colour;
};
// The order is the one BinsOf counts in: 0 for the word bins, 1 for the fit bins. The chart's
// caption calls these colours red and blue, so a change of colour needs a change there too.
constexpr Kind kKinds[] = {{"word", "at its word", "#8b1a1a"}, {"fit", "on the line", "#1f4e8c"}};

const Reliability& BinsOf(const OpinionChances& o, size_t kind) {
  return kind == 0 ? o.wordBins : o.fitBins;
}

// A `high` of 0 marks the open bin at the top: low 50 and high 55 give "50-55 %", low 65 and high
// 0 give "65 % and over".
std::string BinLabel(const ReliabilityBin& b) {
  return b.high ? Format("%d-%d %%", b.low, b.high) : Format("%d %% and over", b.low);
}

// Escapes what it is given, so it takes plain text; markup passed in would show as characters.
std::string Td(const std::string& text) { return "<td class=\"n\">" + HtmlEscape(text) + "</td>"; }

// A bin without games still gets its row, with "-" where a figure is missing, so both kinds list
// all their bins.
std::string BinRow(Opinion op, const Kind& kind, const ReliabilityBin& b) {
  std::string h =
      Format("<tr data-opinion=\"%s\" data-kind=\"%s\" data-bin=\"%d\" data-count=\"%d\"",
             OpinionName(op), kind.id, b.low, b.games);
  // The attributes carry fractions and the cells per cents: a `said` of 0.5432 is written as
  // 0.5432 here and as 54.3 % below. The Wilson bounds are per cents already and are not
  // multiplied.
  if (b.share) h += Format(" data-said=\"%.4f\" data-covered=\"%.4f\"", b.said, *b.share);
  h += "><td>" + HtmlEscape(OpinionLabel(op)) + "</td><td>" + kind.label + "</td>" +
       Td(BinLabel(b)) + Td(std::to_string(b.games)) +
       Td(b.games ? Format("%.1f %%", b.said * 100) : "-") +
       Td(b.share ? Format("%.1f %%", *b.share * 100) : "-") +
       Td(b.wilson ? Format("%.1f to %.1f", b.wilson->low, b.wilson->high) : "-") + "</tr>\n";
  return h;
}

// One opinion's panel: x the chance said (50 to 100 %), y the share that
// covered (0 to 100 %), each bin a dot with its Wilson interval.
std::string Panel(Opinion op, const OpinionChances& o, double left) {
  const double top = 26, size = 200;
  // Only the upper half of the chances is drawn, so each point of chance is twice as wide as it is
  // high: with left at 50, 0.5 falls on 50, 0.75 on 150 and 1 on 250.
  auto x = [&](double p) { return left + (p - 0.5) * 2 * size; };
  // SVG's y grows downwards, hence 1 - p: a share of 1 lies at 26, the top edge, and a share of 0
  // at 226.
  auto y = [&](double p) { return top + (1 - p) * size; };
  std::string h = Format("<g class=\"reliability\" data-opinion=\"%s\">", OpinionName(op));
  h += Format("<text x=\"%.1f\" y=\"16\" text-anchor=\"middle\">", left + size / 2) +
       HtmlEscape(OpinionLabel(op)) + "</text>";
  h += Format(
      "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.0f\" height=\"%.0f\" fill=\"none\" "
      "class=\"axis\"/>",
      left, top, size, size);
  // Five lines, from 0 to 100 % in steps of 25; the slack in the bound keeps the last one in.
  for (double p = 0; p <= 1.0001; p += 0.25)
    h += Format("<line class=\"grid\" x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\"/>", left,
                y(p), left + size, y(p));
  // The diagonal starts at half height, not in the corner, because x begins at 50 % while y begins
  // at 0.
  h += Format("<line class=\"even\" x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\"/>", x(0.5),
              y(0.5), x(1), y(1));
  for (size_t k = 0; k < 2; ++k) {
    for (const ReliabilityBin& b : BinsOf(o, k)) {
      // Both values are dereferenced below, so a bin lacking either draws nothing.
      if (!b.share || !b.wilson) continue;
      // Two units to the left for one kind and to the right for the other, so that intervals at
      // the same chance don't cover each other.
      const double cx = x(b.said) + (k == 0 ? -2 : 2);
      h += Format("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"%s\"/>", cx,
                  y(b.wilson->low / 100), cx, y(b.wilson->high / 100), kKinds[k].colour);
      // A bin of fewer than five games gets a smaller dot. The title inside the circle is what
      // browsers show on hovering.
      h += Format(
               "<circle data-kind=\"%s\" data-bin=\"%d\" cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\" "
               "fill=\"%s\"><title>",
               kKinds[k].id, b.low, cx, y(*b.share), b.games < 5 ? 3.0 : 4.5, kKinds[k].colour) +
           HtmlEscape(Format("%s, %s, %s: %d games, said %.1f %%, covered %.1f %%",
                             OpinionLabel(op), kKinds[k].label, BinLabel(b).c_str(), b.games,
                             b.said * 100, *b.share * 100)) +
           "</title></circle>";
    }
  }
  for (double p : {0.5, 0.75, 1.0})
    h += Format("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">%.0f %%</text>", x(p),
                top + size + 14, p * 100);
  for (double p : {0.0, 0.5, 1.0})
    h += Format("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"end\">%.0f %%</text>", left - 4,
                y(p) + 4, p * 100);
  return h + "</g>\n";
}

std::string Chart(const ChanceFigures& c) {
  // The height holds the panels down to 226, their per cent labels at 240 and the axis caption at
  // 264.
  const double width = 760, height = 270;
  std::string h = Format(
      "<figure><svg id=\"chart-reliability\" viewBox=\"0 0 %.0f %.0f\" width=\"%.0f\" "
      "height=\"%.0f\" role=\"img\" aria-labelledby=\"chart-reliability-title\"><title "
      "id=\"chart-reliability-title\">Each opinion's chance said against the share that "
      "covered</title>\n",
      width, height, width, height);
  // A panel's place follows from k, at 50, 295 or 540, so an opinion without chances leaves its
  // place empty and the others don't move. The last panel ends at 740, inside the width of 760.
  for (size_t k = 0; k < kMarginOpinions.size(); ++k)
    if (AnyChance(c.opinions[k]))
      h += Panel(kMarginOpinions[k], c.opinions[k], 50 + 245.0 * static_cast<double>(k));
  h += Format(
      "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">the chance said for the side "
      "favoured</text>",
      width / 2, height - 6);
  return h +
         "</svg><figcaption>Up: the share of the games that the favoured side covered, with "
         "its 95 % interval; dashed, the diagonal of a chance that says what happens. Red: "
         "the chances taken at their word; blue: anchored on the line.</figcaption></figure>\n";
}

}  // namespace

std::string ReliabilityHtml(const ChanceFigures& c, bool anyReviewed) {
  std::string h = "<h2 id=\"reliability\">How reliable the chances are</h2>\n";
  if (!anyReviewed) return h + "<p>no reviewed game yet</p>\n";
  h += "<table id=\"reliability-table\"><thead><tr><th>Opinion</th><th>Chance</th>"
       "<th class=\"n\">Favours</th><th class=\"n\">Games</th><th class=\"n\">Said</th>"
       "<th class=\"n\">Covered</th><th class=\"n\">95 % interval</th></tr></thead><tbody>\n";
  for (size_t k = 0; k < kMarginOpinions.size(); ++k) {
    // The same test as in Chart, so the table and the chart show the same opinions.
    if (!AnyChance(c.opinions[k])) continue;
    for (size_t kind = 0; kind < 2; ++kind)
      for (const ReliabilityBin& b : BinsOf(c.opinions[k], kind))
        h += BinRow(kMarginOpinions[k], kKinds[kind], b);
  }
  return h + "</tbody></table>\n" + Chart(c);
}

}  // namespace q
