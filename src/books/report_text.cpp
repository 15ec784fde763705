/*
 * Builds the plain-text report as one string: ReportText calls a builder for each section in a
 * fixed order and appends what it returns. The builders hold no state and read only the figures
 * passed to them, so a section can be moved without changing another, apart from the blank lines
 * between them. Tables take their heading and their lines from the same column list, which keeps
 * the two aligned. The weekly bars are the one drawing made here, in block characters or in '#'.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "books/report_columns.h"
#include "books/report_output.h"
#include "common/shown_text.h"

namespace q {

namespace {

// Half-cell steps on each side of the axis.
constexpr int kBarCells = 24;

// Takes a string rather than a char because a block character is three bytes long in UTF-8.
std::string Repeat(const std::string& piece, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += piece;
  return out;
}

// A week's profit as a bar right of the axis, a loss left of it; the
// largest amount of the season fills its side.
std::string Bar(double pl, double largest, bool utf8) {
  const std::string full = utf8 ? "\u2588" : "#";
  const std::string halfLeft = utf8 ? "\u258C" : "#";   // left half: the end of a profit
  const std::string halfRight = utf8 ? "\u2590" : "#";  // right half: the end of a loss
  const std::string axis = utf8 ? "\u2502" : "|";
  // Each side has 24 cells, or 48 half steps. With a largest amount of 100, a loss of 31 gives
  // 14.88, rounded to 15 halves: 7 full cells and a half. `largest` must be no smaller than the
  // amount itself, or the padding below would go negative and wrap to a huge size. A season whose
  // amounts are all 0 skips the division.
  int halves =
      largest > 0 ? static_cast<int>(std::lround(std::fabs(pl) / largest * kBarCells * 2)) : 0;
  if (halves == 0 && pl != 0) halves = 1;  // a small amount still shows
  const int cells = halves / 2;
  const bool half = halves % 2 == 1;
  if (pl < 0) {
    const int used = cells + (half ? 1 : 0);
    // The padding comes first so that the axis stands in the same column on every line. The loss
    // of 31 uses 8 cells: 16 spaces, the half cell, 7 full cells, the axis. In '#' the half cell
    // is drawn as a whole one.
    return std::string(static_cast<size_t>(kBarCells - used), ' ') + (half ? halfRight : "") +
           Repeat(full, cells) + axis;
  }
  return std::string(static_cast<size_t>(kBarCells), ' ') + axis + Repeat(full, cells) +
         (half ? halfLeft : "");
}

std::string Rule(size_t n) { return std::string(n, '-'); }

// A week's Sunday as the ledger holds it, cut to its column.
std::string SundayText(const std::string& sunday) {
  return sunday.empty() ? "-" : ShownText(sunday, 10);
}

std::string WeekTable(const ReportFigures& f) {
  std::string out = "WEEK BY WEEK\n" + TextHeading(WeekColumns()) + Rule(77) + "\n";
  for (const WeekLine& w : f.weeks) out += TextLine(WeekColumns(), w);
  return out + "\n";
}

std::string ProfitBars(const ReportFigures& f, bool utf8) {
  // Measured on absolute amounts, so both sides share one scale: beside a loss of 200, a profit of
  // 100 fills 12 of its 24 cells.
  double largest = 0;
  for (const WeekLine& w : f.weeks) largest = std::max(largest, std::fabs(w.pl));
  std::string out = "PROFIT AND LOSS OF EACH WEEK, AND ITS RETURN ON THE MONEY RISKED\n";
  // The figures take 26 columns and the bar at most 49, so a line stays at 75 while the texts fit
  // their widths.
  for (const WeekLine& w : f.weeks)
    out += Format("%4d %11s %8s ", w.week, MoneyText(w.pl).c_str(), RoiText(w.Roi()).c_str()) +
           Bar(w.pl, largest, utf8) + "\n";
  return out + "\n";
}

std::string BaselineTable(const ReportFigures& f) {
  std::string out = "THE SEASON AGAINST THE SPREAD\n";
  out += TextHeading(SidesColumns());
  for (const SidesLine& line : SidesLines(f.season)) out += TextLine(SidesColumns(), line);
  // Risking 110 to win 100 breaks even at 110 / 210, about 52.4 % won; without vigorish it is 100
  // / 200.
  out += Format("A bet pays at 10 %% vigorish from %s %% won; at 0 %% from 50.0 %%.\n\n",
                BreakEvenText().c_str());
  return out;
}

std::string BetTables(const ReportFigures& f) {
  // The total comes from the season's own figures, not from adding up the lines: a bet counts
  // under home or visitor and again under favourite or underdog, and one at a pick 'em is missing
  // from the second pair.
  Money all;
  all.bets = f.bets;
  all.risked = f.risked;
  all.pl = f.pl;
  const ReportColumns<MoneyLine> sides = MoneyColumns("On", "");
  std::string out = "THE BETS BY SIDE\n" + TextHeading(sides);
  const MoneyLine lines[] = {{"all", "All bets", all},
                             {"home", "On the home team", f.sides.home},
                             {"visitor", "On the visitor", f.sides.visitor},
                             {"favourite", "On the favourite", f.sides.favourite},
                             {"underdog", "On the underdog", f.sides.underdog}};
  for (const MoneyLine& line : lines) out += TextLine(sides, line);
  out +=
      "Risked: a bet's amount and the vigorish a loss costs beside it ($110 on a $100\n"
      "bet at 10 % vigorish). ROI: the profit or loss for each dollar risked, never\n"
      "below -100 %. A bet at a pick 'em is on neither the favourite nor the underdog.\n\n";
  out += "THE BETS BY TEAM BET ON, IN CONFERENCE ORDER (NFC, THEN AFC, EACH A TO Z)\n";
  if (f.teamBets.empty()) return out + "No bet settled yet.\n\n";
  const ReportColumns<MoneyLine> teams = MoneyColumns("Team bet on", "Team");
  out += TextHeading(teams);
  for (const TeamBets& t : f.teamBets)
    out += TextLine(teams, MoneyLine{std::to_string(t.team), t.name, t.money});
  return out + "\n";
}

std::string UnderOver(const ReportFigures& f) {
  const TotalsRecord& t = f.totals;
  return "THE UNDER/OVER AGAINST EACH GAME'S TOTAL\n" +
         Format("%d reviewed game(s) graded: over %d, under %d, push %d\n\n", t.Graded(), t.over,
                t.under, t.push);
}

std::string TeamsAts(const ReportFigures& f) {
  std::string out = "EVERY TEAM AGAINST THE SPREAD\n";
  const ReportColumns<TeamLine> nfc = TeamColumns("NFC"), afc = TeamColumns("AFC");
  const auto joined = [](std::string left, const std::string& right) {
    // Both strings must end in a line feed: the left one's is dropped here, the right one's ends
    // the joined line.
    left.pop_back();  // its line end
    return left + std::string(9, ' ') + right;
  };
  out += joined(TextHeading(nfc), TextHeading(afc));
  // Relies on the order of f.teams: the NFC teams in the first half, the AFC teams in the second,
  // in equal numbers. With 28 teams, the first line pairs entries 0 and 14.
  const size_t half = f.teams.size() / 2;
  for (size_t i = 0; i < half; ++i)
    out += joined(TextLine(nfc, f.teams[i]), TextLine(afc, f.teams[i + half]));
  return out + "\n";
}

std::string BestAndWorst(const ReportFigures& f) {
  // An unset week matches no line, so the loop falls through to the "none" text.
  auto weekText = [&](const std::optional<int>& week) {
    for (const WeekLine& w : f.weeks)
      if (week && w.week == *week)
        return Format("week %d (%s) %s", w.week, SundayText(w.sunday).c_str(),
                      MoneyText(w.pl).c_str());
    return std::string("none (no bet settled)");
  };
  return "BEST WEEK:  " + weekText(f.bestWeek) + "\n" + "WORST WEEK: " + weekText(f.worstWeek) +
         "\n";
}

}  // namespace

std::string ReportText(const ReportFigures& f, const OpinionFigures& o, const std::string& source,
                       bool utf8) {
  std::string out;
  out += "QUENTARO 1993 - the season's books (" + ShownText(source) + ")\n";
  out += Format("%d games in the ledger, %d of them reviewed\n\n", f.games, f.reviewed);
  out += WeekTable(f);
  out += ProfitBars(f, utf8);
  out += Format("BETS: %d settled (%s), risked %s, profit and loss %s\n\n", f.bets.Played(),
                RecordText(f.bets).c_str(), AmountText(f.risked).c_str(), MoneyText(f.pl).c_str());
  out += BaselineTable(f);
  out += BetTables(f);
  out += UnderOver(f);
  out += TeamsAts(f);
  out += BestAndWorst(f);
  // The best and worst weeks end without a blank line, so the one before the verdict is added
  // here.
  out += "\n" + VerdictText(o);
  out += "\n" + ReliabilityText(o.chances, o.anyReviewed);
  if (!o.elo.available) out += "\n" + o.elo.need + "\n";
  return out;
}

}  // namespace q
