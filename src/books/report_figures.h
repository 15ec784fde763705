// The season report's figures, worked out from the ledger's rows: money and
// picks week by week, the picks against each method alone and the simple
// baselines, every team's record against the spread, the best and worst
// weeks. Pure: the text, CSV and HTML pages only lay these out.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "books/ledger_game.h"

namespace q {

// The winning share that pays at 10 % vigorish: 11 / 21.
inline constexpr double kBreakEvenShare = 1.1 / 2.1;

struct Record {
  int won = 0, lost = 0, tied = 0;
  int Decided() const { return won + lost; }
  int Played() const { return won + lost + tied; }
  // won / (won + lost); nullopt when nothing was decided.
  std::optional<double> Share() const;
  void Add(char result);  // 'W', 'L' or 'T'
  bool operator==(const Record&) const = default;
};

struct WeekLine {
  int week = 0;
  std::string sunday;  // ISO date; "" when the ledger has no week row
  double vigorish = 0;
  int games = 0;          // rows of the week
  int reviewed = 0;       // of them, reviewed
  Record bets;            // settled bets
  double staked = 0;      // dollars on the settled bets
  double pl = 0;          // profit or loss of the settled bets
  double cumulative = 0;  // the season's profit or loss after this week
  Record picks;
};

struct TeamLine {
  int team = 0;
  std::string name;
  Record ats;  // covered, failed to cover, pushed
};

// Who a way of picking sides with, on one game; Side::None: it takes no side.
struct Baselines {
  Record picks;        // the program's plays
  Record pointsYard;   // the Points/Yard method alone against the spread
  Record sumAverages;  // the Sum/Averages method alone
  Record home;         // always the home team
  Record favourite;    // always the favourite (no side at a pick 'em)
  Record underdog;     // always the underdog
};

struct ReportFigures {
  int games = 0;                // rows in the ledger
  int reviewed = 0;             // rows with a result against the spread
  std::vector<WeekLine> weeks;  // in week order
  Baselines season;
  Record bets;
  double staked = 0;
  double pl = 0;
  std::vector<TeamLine> teams;             // all 28, in conference order
  std::optional<int> bestWeek, worstWeek;  // by profit, among weeks with settled bets
};

// The side a method takes: home when its margin (home score minus visitor
// score) beats the spread margin, visitor when it falls short, none when equal.
Side MethodSide(int visitorScore, int homeScore, double homeSpread);

ReportFigures ComputeReport(const std::vector<LedgerGame>& games,
                            const std::vector<LedgerWeek>& weeks);

// Money as the report writes it: "+$1,234.50", "-$55.00", "$0.00".
std::string MoneyText(double dollars);
// An amount without a sign: "$2,530.00".
std::string AmountText(double dollars);
// A share as a percentage with one decimal, cut as the review cuts: "66.6".
std::string ShareText(const std::optional<double>& share);
// The break-even share at 10 % vigorish, rounded to one decimal: "52.4".
std::string BreakEvenText();
// W-L-T.
std::string RecordText(const Record& r);

}  // namespace q
