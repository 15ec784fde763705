// The figures that say how far to trust an opinion: its record against the
// spread with a 95 % interval, how close its margins came beside the line's,
// and how well its chances of a home win scored. Pure statistics on plain
// values.
#pragma once

#include <optional>
#include <vector>

#include "ratings/elo.h"

namespace q {

inline constexpr double kZ95 = 1.96;  // the normal quantile of a 95 % two-sided interval

struct Interval {
  double low = 0, high = 0;
};

// Won, lost and tied (pushes) of one opinion's picks.
struct PickTally {
  int won = 0, lost = 0, tied = 0;
  int Decided() const { return won + lost; }
  int Picks() const { return won + lost + tied; }
  void Add(char result);  // 'W', 'L' or 'T'; anything else is not counted
  // won / (won + lost) in percent; nullopt when nothing was decided.
  std::optional<double> Percent() const;
  bool operator==(const PickTally&) const = default;
};

// The Wilson score interval (z = 1.96) of won / (won + lost), in percent;
// nullopt when nothing was decided.
std::optional<Interval> WilsonInterval(int won, int lost);

// One game's predicted home margin beside the line's (-S) and what happened.
struct MarginCase {
  double predicted = 0;
  double line = 0;
  double actual = 0;  // home score minus visitor score
};
// An opinion's mean absolute error beside the line's over the same games, and
// the mean of the per-game differences |pred - actual| - |line - actual| with
// mean +- 1.96 x sample standard deviation / sqrt(n) (no interval under two
// games). Negative differences: the opinion came closer than the line.
struct MaeComparison {
  int games = 0;
  double mae = 0, lineMae = 0;
  double diff = 0;  // mae - lineMae
  std::optional<Interval> diffInterval;
};
std::optional<MaeComparison> CompareWithLine(const std::vector<MarginCase>& cases);

// One game's predicted chance of a home win and its home margin.
struct ChanceCase {
  double homeWin = 0;
  int homeMargin = 0;
};
// The mean of (chance - outcome)^2 over the games not tied (outcome 1 for a
// home win, 0 for a visitor's); nullopt when every game tied or none came.
std::optional<double> BrierScore(const std::vector<ChanceCase>& cases);

// The share of decided bets, in percent, from which a side pays at vigorish
// v: 100 (1 + v) / (2 + v), 50 at 0 % and 52.38 at 10 %.
double BreakEvenPercent(double vigorish);

// ---- the verdict's rows ------------------------------------------------------
// The ways of picking the verdict weighs, in the order of its rows.
enum class Opinion {
  PointsPerYard,  // the Points/Yard method alone (SH - SV)
  SumOfAverages,  // the Sum/Averages method alone (SH2 - SV2)
  Quentaro,       // the program's pick as stored
  Elo,            // the ratings (delta / 25)
  Home,           // always the home team
  Favourite,      // always the favoured side (none at a spread of 0)
  Underdog,       // always the other side (none at a spread of 0)
  Line,           // no pick; its margin is -S
};
inline constexpr Opinion kOpinions[] = {
    Opinion::PointsPerYard, Opinion::SumOfAverages, Opinion::Quentaro, Opinion::Elo,
    Opinion::Home,          Opinion::Favourite,     Opinion::Underdog, Opinion::Line};
// "points_per_yard", "sum_of_averages", "quentaro", "elo", "home",
// "favourite", "underdog", "line".
const char* OpinionName(Opinion o);
// The opinion as a person reads it: "Points/Yard", "Sum/Averages",
// "QUENTARO's picks", "Elo", "Always the home team", "Always the favourite",
// "Always the underdog", "The line".
const char* OpinionLabel(Opinion o);

// One game with what every opinion made of it. A margin is the predicted home
// margin; nullopt where the opinion has none (a row without the engine's
// figures, no ratings without the previous season).
struct VerdictGame {
  double homeSpread = 0;
  std::optional<int> visitorScore, homeScore;  // both, once reviewed
  std::optional<double> pointsYardMargin, sumAveragesMargin;
  Pick quentaro = Pick::None;
  std::optional<double> eloMargin, eloHomeWin;
};

// One opinion's row, over the games with both scores where it has a view.
struct VerdictRow {
  Opinion opinion = Opinion::Line;
  int games = 0;                     // games weighed (its picks, its margins)
  PickTally picks;                   // against the spread; none for the line
  std::optional<double> percent;     // of decided picks
  std::optional<Interval> wilson;    // of percent
  std::optional<MaeComparison> mae;  // the opinions with a margin
  std::optional<double> brier;       // Elo and the line
  // The opinions with a margin, from their chances anchored on the line (set
  // by whoever works those out): the weight against the line over every
  // reviewed game with its 95 % interval, and the Brier and log loss of the
  // chances taken at their word (cover) and anchored (fit), pushes apart.
  std::optional<double> weight;
  std::optional<Interval> weight95;
  std::optional<double> brierCover, logLossCover, brierFit, logLossFit;
};
// The eight rows, in the order of kOpinions. A game without both scores
// counts nowhere.
std::vector<VerdictRow> ComputeVerdict(const std::vector<VerdictGame>& games);

}  // namespace q
