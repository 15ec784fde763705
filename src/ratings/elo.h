// The third opinion: Elo power ratings of the 28 teams, with the published
// parameters for pro football (nothing is fitted to a season), and the chance
// that a side covers the spread. Pure: the games come in as plain values (the
// previous season as season/ reads it from 1992STAT.DAT, this season's games
// as the caller converts them from the ledger) and nothing is read or written.
//
// A season is played week by week: every game of a week is predicted from the
// ratings before that week, then each played game moves its two teams.
//   delta     R_home - R_visitor + 65 (no 65 at the Super Bowl, the one
//             neutral site: week 21 of the previous season, week 22 of this)
//   margin    delta / 25, the predicted home margin in points
//   home win  1 / (1 + 10^(-delta / 400))
//   shift     20 x multiplier x (result - home win), result 1, 0 or 1/2 for
//             the home team; R_home += shift, R_visitor -= shift
//   multiplier  ln(max(|PD|, 1) + 1) x 2.2 / (0.001 x dw + 2.2), PD the home
//             margin, dw = delta when the home team won, -delta when the
//             visitor won; ln 2 x 2.2 for a tie
// Between the seasons every rating moves a third of the way back to 1505.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "season/schedule.h"

namespace q {

inline constexpr int kEloTeams = 28;               // team numbers 1-28
inline constexpr double kEloStart = 1500;          // every team before its first game
inline constexpr double kEloMean = 1505;           // where the revert between seasons leads
inline constexpr double kEloHomeField = 65;        // rating points of playing at home
inline constexpr double kEloPerPoint = 25;         // rating points per point of margin
inline constexpr double kEloK = 20;                // the shift's scale
inline constexpr int kPreviousSuperBowlWeek = 21;  // of the previous season
inline constexpr int kSuperBowlWeek = 22;          // of this season
inline constexpr double kMarginStdDev = 13.86;     // of margins about the spread, in points

// The side an opinion takes against the spread.
enum class Pick { None, Home, Visitor };

// One game as the ratings take it.
struct RatedGame {
  int week = 0;                                // 1-22 (1-21 in the previous season)
  int visitor = 0, home = 0;                   // team numbers 1-28
  double homeSpread = 0;                       // the home team's spread (negative: home favoured)
  std::optional<int> visitorScore, homeScore;  // both, once played; else only predicted
  bool Played() const { return visitorScore.has_value() && homeScore.has_value(); }
};

// What the ratings said of one game, and what it did to them.
struct EloPrediction {
  bool rated = false;  // false: a team number outside 1-28, or a team against itself
  int week = 0;
  int visitor = 0, home = 0;
  double visitorRating = 0, homeRating = 0;  // before the game's week
  double delta = 0;                          // home minus visitor, home field included
  double margin = 0;                         // delta / 25, the predicted home margin
  double homeWin = 0;                        // the chance that the home team wins
  Pick pick = Pick::None;                    // against the game's spread
  bool played = false;                       // scores known: the game moved the ratings
  double multiplier = 0;                     // of the shift (played games)
  double shift = 0;                          // added to home, taken from visitor
};

// Every team's rating after a week (entries 1-28; entry 0 unused). Week 0 is
// the start: the ratings as they stood when the history began.
struct EloWeek {
  int week = 0;
  std::array<double, kEloTeams + 1> rating{};
};

class EloRatings {
 public:
  EloRatings();  // every team at 1500, a history of the start alone

  // The previous season's 235 games (as ReadPreviousSeason gives them), week
  // by week, the week-21 Super Bowl on neutral ground. false, and nothing
  // changed, when a game has a team outside 1-28, a team against itself or a
  // negative score (a missing or damaged file reads as zeros).
  bool PlayPreviousSeason(const PreviousSeason& season);
  // R <- 2/3 R + 1/3 x 1505 for every team; the history starts again from here.
  void RevertToMean();
  // The games of one week (all of the same week), each predicted from the
  // ratings before it; the played ones then move the ratings. The week-22
  // game is on neutral ground. Appends the week to the history. Predictions
  // in the order of `games`.
  std::vector<EloPrediction> PlayWeek(const std::vector<RatedGame>& games);
  // Any games, played week by week in week order (a stable order within a
  // week). Predictions in the order of `games`.
  std::vector<EloPrediction> PlaySeason(const std::vector<RatedGame>& games);

  // Team t's rating now (0 for a number outside 1-28).
  double Rating(int team) const;
  const std::array<double, kEloTeams + 1>& Ratings() const { return rating_; }
  // The start (week 0) and every week played since the start or the last revert.
  const std::vector<EloWeek>& History() const { return history_; }

 private:
  std::vector<EloPrediction> PlayWeekAt(const std::vector<RatedGame>& games, int neutralWeek);
  std::array<double, kEloTeams + 1> rating_{};
  std::vector<EloWeek> history_;
};

// ---- one game --------------------------------------------------------------
// The chance that the home team wins at a rating difference delta.
double EloHomeWinChance(double delta);
// The shift's multiplier for a home margin (home minus visitor score).
double EloMultiplier(int homeMargin, double delta);
// The rating shift of a game: added to the home team, taken from the visitor.
double EloShift(int homeMargin, double delta);
// The prediction of one game from two ratings (neutral: no home field).
EloPrediction PredictGame(const RatedGame& game, double visitorRating, double homeRating,
                          bool neutral);

// ---- against the spread ------------------------------------------------------
// The side a predicted home margin takes: home when margin + homeSpread > 0,
// visitor when < 0, none when equal.
Pick PickOf(double margin, double homeSpread);
// A pick's result against final scores: 'W', 'L' or 'T' (a push: home margin
// + spread = 0); 0 for Pick::None.
char PickResult(Pick pick, int visitorScore, int homeScore, double homeSpread);
// The standard normal distribution function.
double NormalCdf(double x);
// The chance that the home team covers, margins about the spread taken as
// normal with a standard deviation of 13.86 points: Phi((margin + S) / 13.86).
double CoverChance(double margin, double homeSpread);
// The chance that a pick covers: the home chance for home, its complement for
// visitor; 0 for none.
double PickCoverChance(Pick pick, double margin, double homeSpread);
// The line's own chance of a home win: Phi(-S / 13.86).
double LineHomeWinChance(double homeSpread);
// The expected profit of $100 on a side that covers with chance p, at
// vigorish v (0 or 0.1): 100 p - 100 (1 + v)(1 - p).
double ExpectedValue(double p, double vigorish);

}  // namespace q
