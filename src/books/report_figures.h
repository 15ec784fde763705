// The season report's figures, worked out from the ledger's rows: money and
// picks week by week, the picks against each method alone and the simple
// baselines, every team's record against the spread, the best and worst
// weeks, and a bettor's figures: the return on the money risked overall, by
// week, by team bet on, by side and by favourite and underdog, and the
// under/over graded against each game's total. Pure: the text, CSV and HTML
// pages only lay these out.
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

// What a bet risks: its amount and the vigorish a loss would cost beside
// it, amount x (1 + the week's vigorish); $110 on $100 at 10 %.
double Risked(double amount, double vigorish);

// Money on a set of settled bets.
struct Money {
  Record bets;
  double risked = 0;  // dollars, Risked of each bet
  double pl = 0;      // profit or loss, vigorish included
  // The return on the money risked, pl / risked (never below -100 % for
  // bets settled as the review settles them); nullopt with nothing risked.
  std::optional<double> Roi() const;
  void Add(char result, double risked, double profit);
};

// The program's under/over against the games' totals (both scores added).
struct TotalsRecord {
  int over = 0, under = 0, push = 0;
  int Graded() const { return over + under + push; }
  bool operator==(const TotalsRecord&) const = default;
};

struct WeekLine {
  int week = 0;
  std::string sunday;  // ISO date; "" when the ledger has no week row
  double vigorish = 0;
  int games = 0;          // rows of the week
  int reviewed = 0;       // of them, reviewed
  Record bets;            // settled bets
  double risked = 0;      // what the settled bets risked
  double pl = 0;          // profit or loss of the settled bets
  double cumulative = 0;  // the season's profit or loss after this week
  Record picks;
  // The return on the week's settled bets; nullopt with nothing risked.
  std::optional<double> Roi() const;
};

struct TeamLine {
  int team = 0;
  std::string name;
  Record ats;  // covered, failed to cover, pushed
};

// The bets on one team, whichever side it played.
struct TeamBets {
  int team = 0;
  std::string name;
  Money money;
};

// The settled bets by the side they took.
struct BetSides {
  Money home, visitor;
  Money favourite, underdog;  // a bet at a pick 'em is on neither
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
  double risked = 0;
  double pl = 0;
  std::vector<TeamLine> teams;             // all 28, in conference order
  std::optional<int> bestWeek, worstWeek;  // by profit, among weeks with settled bets
  BetSides sides;
  std::vector<TeamBets> teamBets;  // the teams bet on, in conference order
  TotalsRecord totals;             // over the reviewed games with an under/over
  // The return on every settled bet; nullopt with nothing risked.
  std::optional<double> Roi() const;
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
// A percentage as the report writes every one, in every table and form: to
// the nearest tenth, halves away from zero ("66.7", "52.4", "-4.5"; never
// "-0.0"). The screens keep the review's own rule.
std::string PercentText(double percent);
// A share (0 to 1) as a percentage: "66.7" for 2/3; "-" for none.
std::string ShareText(const std::optional<double>& share);
// The break-even share at 10 % vigorish, rounded to one decimal: "52.4".
std::string BreakEvenText();
// W-L-T.
std::string RecordText(const Record& r);
// A return on money as a signed percentage, as PercentText rounds it:
// "+12.3 %", "-4.5 %", "0.0 %"; "-" for none.
std::string RoiText(const std::optional<double>& roi);
// The under/over's grade of one game: 'O' (the total went over), 'U' or 'P'.
char TotalGrade(int underOver, int visitorScore, int homeScore);

}  // namespace q
