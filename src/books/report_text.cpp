/*
 * Lays out the season report as fixed-width plain text for a terminal. ReportText is the way in:
 * it calls one helper per section, joins the strings they return and ends with the verdict text.
 * Each table repeats its column widths in the heading's format and in the rows' format, so a
 * change to one has to be made in the other as well. The figures are only read, and the helpers
 * share no state beyond the arguments passed to them.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "books/report_output.h"
#include "common/shown_text.h"

namespace q {

namespace {

// Half-cell steps on each side of the axis.
constexpr int kBarCells = 24;

// The piece is a string because a block character takes three bytes in UTF-8, so a repeated char
// could not hold it. A count of zero gives an empty string.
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
  // The length is counted in half cells, 48 to a side. With a largest amount of 200, a loss of 50
  // gives 12 halves, or 6 cells after 18 spaces, and a profit of 30 gives 7.2, rounded to 7: 3
  // full cells and a half one. A largest of zero skips the division.
  int halves =
      largest > 0 ? static_cast<int>(std::lround(std::fabs(pl) / largest * kBarCells * 2)) : 0;
  if (halves == 0 && pl != 0) halves = 1;  // a small amount still shows
  const int cells = halves / 2;
  const bool half = halves % 2 == 1;
  // A loss grows leftwards, so its half cell comes first and the padding counts it as a whole
  // cell; that keeps the axis in the same column on every line. The padding cannot go negative as
  // long as the amount is no larger than the largest. In '#' form a half cell takes a full
  // character.
  if (pl < 0) {
    const int used = cells + (half ? 1 : 0);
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
  std::string out = "WEEK BY WEEK\n";
  out += Format("%4s  %-10s %5s %10s  %11s  %11s %11s %5s\n", "Week", "Sunday", "Games",
                "Bets W-L-T", "P/L", "Season", "Picks W-L-T", "Won %");
  // 77 is the sum of the widths and gaps in the format above; widening a column means changing
  // this number too.
  out += Rule(77) + "\n";
  for (const WeekLine& w : f.weeks) {
    out += Format("%4d  %-10s %5d %10s  %11s  %11s %11s %5s\n", w.week,
                  SundayText(w.sunday).c_str(), w.games, RecordText(w.bets).c_str(),
                  MoneyText(w.pl).c_str(), MoneyText(w.cumulative).c_str(),
                  RecordText(w.picks).c_str(), ShareText(w.picks.Share()).c_str());
  }
  return out + "\n";
}

std::string ProfitBars(const ReportFigures& f, bool utf8) {
  // Profits and losses share one scale, taken from the largest absolute amount, so bars on both
  // sides of the axis can be compared. Without weeks, or with every week at zero, it stays 0 and
  // Bar draws no cells.
  double largest = 0;
  for (const WeekLine& w : f.weeks) largest = std::max(largest, std::fabs(w.pl));
  std::string out = "PROFIT AND LOSS OF EACH WEEK, AND ITS RETURN ON THE MONEY STAKED\n";
  for (const WeekLine& w : f.weeks)
    out += Format("%4d %11s %8s ", w.week, MoneyText(w.pl).c_str(), RoiText(w.Roi()).c_str()) +
           Bar(w.pl, largest, utf8) + "\n";
  return out + "\n";
}

std::string BaselineTable(const ReportFigures& f) {
  std::string out = "THE SEASON AGAINST THE SPREAD\n";
  out += Format("%-24s %6s %10s %7s\n", "", "Sides", "W-L-T", "Won %");
  // The pairs point into the caller's figures, so no record is copied and the table must not
  // outlive f.
  const std::pair<const char*, const Record*> lines[] = {
      {"QUENTARO's picks", &f.season.picks},         {"Points/Yard alone", &f.season.pointsYard},
      {"Sum/Averages alone", &f.season.sumAverages}, {"Always the home team", &f.season.home},
      {"Always the favourite", &f.season.favourite}, {"Always the underdog", &f.season.underdog},
  };
  for (const auto& [name, r] : lines)
    out += Format("%-24s %6d %10s %7s\n", name, r->Played(), RecordText(*r).c_str(),
                  ShareText(r->Share()).c_str());
  out += Format("A bet pays at 10 %% vigorish from %s %% won; at 0 %% from 50.0 %%.\n\n",
                BreakEvenText().c_str());
  return out;
}

// Takes the same widths as MoneyHeading. A name longer than 22 characters is not cut and pushes
// the rest of its line to the right.
std::string MoneyLine(const std::string& name, const Money& m) {
  return Format("%-22s %5d %10s %12s %12s %8s\n", name.c_str(), m.bets.Played(),
                RecordText(m.bets).c_str(), AmountText(m.staked).c_str(), MoneyText(m.pl).c_str(),
                RoiText(m.Roi()).c_str());
}

std::string MoneyHeading(const char* first) {
  return Format("%-22s %5s %10s %12s %12s %8s\n", first, "Bets", "W-L-T", "Staked", "P/L", "ROI");
}

std::string BetTables(const ReportFigures& f) {
  // The season's totals are put into a Money so that the first row gets its ROI and layout from
  // the same code as the rows by side.
  Money all;
  all.bets = f.bets;
  all.staked = f.staked;
  all.pl = f.pl;
  std::string out = "THE BETS BY SIDE\n" + MoneyHeading("");
  out += MoneyLine("All bets", all);
  out += MoneyLine("On the home team", f.sides.home);
  out += MoneyLine("On the visitor", f.sides.visitor);
  out += MoneyLine("On the favourite", f.sides.favourite);
  out += MoneyLine("On the underdog", f.sides.underdog);
  out +=
      "ROI: the profit or loss for each dollar staked; a bet at a pick 'em is on\n"
      "neither the favourite nor the underdog.\n\n";
  out += "THE BETS BY TEAM BET ON\n";
  // The heading stays even when no team has a bet, with one sentence in place of the table.
  if (f.teamBets.empty()) return out + "No bet settled yet.\n\n";
  out += MoneyHeading("Team");
  for (const TeamBets& t : f.teamBets) out += MoneyLine(t.name, t.money);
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
  out += Format("%-15s %7s         %-15s %7s\n", "NFC", "W-L-T", "AFC", "W-L-T");
  // The list must hold the NFC teams first and then as many AFC teams, since row i pairs entry i
  // with entry i + half. With 28 teams the first row shows entries 0 and 14.
  const size_t half = f.teams.size() / 2;
  for (size_t i = 0; i < half; ++i) {
    const TeamLine& a = f.teams[i];
    const TeamLine& b = f.teams[i + half];
    out += Format("%-15s %7s         %-15s %7s\n", a.name.c_str(), RecordText(a.ats).c_str(),
                  b.name.c_str(), RecordText(b.ats).c_str());
  }
  return out + "\n";
}

std::string BestAndWorst(const ReportFigures& f) {
  // A missing best or worst week matches no line and falls through to the "none" text.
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
  // The source goes through ShownText because it is text from outside the report and is printed to
  // a terminal.
  out += "QUENTARO 1993 - the season's books (" + ShownText(source) + ")\n";
  out += Format("%d games in the ledger, %d of them reviewed\n\n", f.games, f.reviewed);
  out += WeekTable(f);
  out += ProfitBars(f, utf8);
  out += Format("BETS: %d settled (%s), staked %s, profit and loss %s\n\n", f.bets.Played(),
                RecordText(f.bets).c_str(), AmountText(f.staked).c_str(), MoneyText(f.pl).c_str());
  out += BaselineTable(f);
  out += BetTables(f);
  out += UnderOver(f);
  out += TeamsAts(f);
  out += BestAndWorst(f);
  out += "\n" + VerdictText(o);
  // Without the ratings the report closes with what they need.
  if (!o.elo.available) out += "\n" + o.elo.need + "\n";
  return out;
}

}  // namespace q
