#include <algorithm>
#include <cmath>
#include <cstdio>

#include "books/report_output.h"

namespace q {

namespace {

// Half-cell steps on each side of the axis.
constexpr int kBarCells = 24;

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
  int halves =
      largest > 0 ? static_cast<int>(std::lround(std::fabs(pl) / largest * kBarCells * 2)) : 0;
  if (halves == 0 && pl != 0) halves = 1;  // a small amount still shows
  const int cells = halves / 2;
  const bool half = halves % 2 == 1;
  if (pl < 0) {
    const int used = cells + (half ? 1 : 0);
    return std::string(static_cast<size_t>(kBarCells - used), ' ') + (half ? halfRight : "") +
           Repeat(full, cells) + axis;
  }
  return std::string(static_cast<size_t>(kBarCells), ' ') + axis + Repeat(full, cells) +
         (half ? halfLeft : "");
}

std::string Rule(size_t n) { return std::string(n, '-'); }

}  // namespace

std::string ReportText(const ReportFigures& f, const std::string& source, bool utf8) {
  std::string out;
  out += "QUENTARO 1993 - the season's books (" + source + ")\n";
  out += Format("%d games in the ledger, %d of them reviewed\n\n", f.games, f.reviewed);

  out += "WEEK BY WEEK\n";
  out += Format("%4s  %-10s %5s %10s  %11s  %11s %11s %5s\n", "Week", "Sunday", "Games",
                "Bets W-L-T", "P/L", "Season", "Picks W-L-T", "Won %");
  out += Rule(77) + "\n";
  for (const WeekLine& w : f.weeks) {
    out += Format("%4d  %-10s %5d %10s  %11s  %11s %11s %5s\n", w.week,
                  w.sunday.empty() ? "-" : w.sunday.c_str(), w.games, RecordText(w.bets).c_str(),
                  MoneyText(w.pl).c_str(), MoneyText(w.cumulative).c_str(),
                  RecordText(w.picks).c_str(), ShareText(w.picks.Share()).c_str());
  }
  out += "\n";

  double largest = 0;
  for (const WeekLine& w : f.weeks) largest = std::max(largest, std::fabs(w.pl));
  out += "PROFIT AND LOSS OF EACH WEEK\n";
  for (const WeekLine& w : f.weeks)
    out += Format("%4d %11s ", w.week, MoneyText(w.pl).c_str()) + Bar(w.pl, largest, utf8) + "\n";
  out += "\n";

  out += Format("BETS: %d settled (%s), staked %s, profit and loss %s\n\n", f.bets.Played(),
                RecordText(f.bets).c_str(), AmountText(f.staked).c_str(), MoneyText(f.pl).c_str());

  out += "THE SEASON AGAINST THE SPREAD\n";
  out += Format("%-24s %6s %10s %7s\n", "", "Sides", "W-L-T", "Won %");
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

  out += "EVERY TEAM AGAINST THE SPREAD\n";
  out += Format("%-15s %7s         %-15s %7s\n", "NFC", "W-L-T", "AFC", "W-L-T");
  const size_t half = f.teams.size() / 2;
  for (size_t i = 0; i < half; ++i) {
    const TeamLine& a = f.teams[i];
    const TeamLine& b = f.teams[i + half];
    out += Format("%-15s %7s         %-15s %7s\n", a.name.c_str(), RecordText(a.ats).c_str(),
                  b.name.c_str(), RecordText(b.ats).c_str());
  }
  out += "\n";

  auto weekText = [&](const std::optional<int>& week) {
    for (const WeekLine& w : f.weeks)
      if (week && w.week == *week)
        return Format("week %d (%s) %s", w.week, w.sunday.empty() ? "-" : w.sunday.c_str(),
                      MoneyText(w.pl).c_str());
    return std::string("none (no bet settled)");
  };
  out += "BEST WEEK:  " + weekText(f.bestWeek) + "\n";
  out += "WORST WEEK: " + weekText(f.worstWeek) + "\n";
  return out;
}

}  // namespace q
