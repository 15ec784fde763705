// The cover chance anchored on the line: how far an opinion stands beyond
// the spread is worth only the weight the season's earlier weeks give it.
// Pure: the games come in as plain values, one opinion at a time.
//
// For a game with the home spread S and the opinion's predicted home
// margin m:
//   e   m + S, how far the opinion stands beyond the line
//   y   home score - visitor score + S, how far the home team came out
//       beyond it (a push is y = 0, and counts)
//   y = beta e + eps, eps ~ N(0, 13.86^2), a prior beta ~ N(0, 0.35^2)
// A game of week w weighs the reviewed games of weeks 1 ... w-1 alone:
//   P   1 / 0.35^2 + Sum e^2 / 13.86^2     (the weight's precision)
//   mu  (Sum e y / 13.86^2) / P             (the weight)
//   the home team covers with Phi(mu e / sqrt(13.86^2 + e^2 / P))
// The pick is the side of e (none at e = 0, whose chance is 50 %); its
// chance is that of its side.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "ratings/elo.h"
#include "ratings/verdict.h"

namespace q {

inline constexpr double kPriorWeightStdDev = 0.35;  // of beta before any game
// A margin or spread further beyond the line than this is no football
// figure: the game weighs nothing and has no chance.
inline constexpr double kLargestEdge = 1000;

// One game as one opinion saw it.
struct LineGame {
  int week = 0;
  double homeSpread = 0;
  std::optional<double> margin;                // predicted home margin; none: not run
  std::optional<int> visitorScore, homeScore;  // both, once reviewed
  double vigorish = 0;                         // the week's: 0 or 0.1
  bool Reviewed() const { return visitorScore.has_value() && homeScore.has_value(); }
};

// The weight the games weighed so far give an opinion against the line.
class WeightFit {
 public:
  void Add(double edge, double beyond);  // e and y of one reviewed game
  int Games() const { return games_; }
  double Precision() const;  // P, never below 1 / 0.35^2
  double Weight() const;     // mu; 0 before any game
  // mu +- 1.96 / sqrt(P).
  Interval Interval95() const;
  // The home team's chance to cover a game that stands e beyond the line.
  double HomeCover(double edge) const;

 private:
  double sxx_ = 0, sxy_ = 0;
  int games_ = 0;
};

// What the line-anchored chance makes of one game.
struct LineChance {
  bool weighed = false;             // false: no margin (or none of reason); the rest unset
  double edge = 0;                  // e
  double weight = 0;                // mu from the weeks before the game's
  int gamesWeighed = 0;             // the reviewed games mu came from
  double homeCover = 0.5;           // the line-anchored chance
  double homeCoverWord = 0.5;       // Phi(e / 13.86): the margin taken at its word
  Pick pick = Pick::None;           // the side of e
  std::optional<double> pickCover;  // the pick's line-anchored chance
  std::optional<double> value;      // EV of $100 on the pick at the week's vigorish
};

// A kind of chance scored over the reviewed games that were not a push.
struct ChanceScore {
  int games = 0;
  double brier = 0;    // mean (p - covered)^2
  double logLoss = 0;  // mean -ln of the chance given to what happened
};
inline constexpr double kCoinBrier = 0.25;
inline constexpr double kCoinLogLoss = 0.6931471805599453;  // ln 2

// The games whose favoured side was given a chance within [low, high) percent
// (high 0: and over); the share of them that side covered.
struct ReliabilityBin {
  int low = 50, high = 0;
  int games = 0;                   // reviewed, not a push, a side favoured
  double said = 0;                 // the mean chance given to the favoured side (0 with no game)
  int covered = 0;                 // of them, the favoured side covered
  std::optional<double> share;     // covered / games
  std::optional<Interval> wilson;  // of share, in percent
};
using Reliability = std::array<ReliabilityBin, 4>;  // 50-55, 55-60, 60-65, 65 and over

// One opinion over the season.
struct OpinionChances {
  std::vector<LineChance> games;         // one per game given, in its order
  WeightFit season;                      // over every reviewed game
  std::optional<ChanceScore> word, fit;  // none without a scored game
  Reliability wordBins{}, fitBins{};
};

// The season's chances of one opinion: each game's from the weeks before
// its own (in any order of review), the scores and the bins of both kinds.
OpinionChances ComputeLineChances(const std::vector<LineGame>& games);

// Brier and log loss of home chances against covers (1 home, 0 visitor);
// none for an empty list. A chance is held within 1e-12 of 0 and 1 for the
// log, so no score is infinite.
struct ScoredChance {
  double homeCover = 0.5;
  bool homeCovered = false;
};
std::optional<ChanceScore> ScoreChances(const std::vector<ScoredChance>& chances);

// The bins of home chances against covers: each folded to the side it
// favours (at exactly 50 %, `side` says which: Pick::None leaves it out).
struct BinnedChance {
  double homeCover = 0.5;
  Pick side = Pick::None;  // the side taken at exactly 50 %
  bool homeCovered = false;
};
Reliability BinChances(const std::vector<BinnedChance>& chances);

}  // namespace q
