// The line-anchored cover chance on a season worked by hand: week 1 at
// 50 %, a weight learned from the weeks before a game's own, positive for
// one opinion and negative for another, a push that counts in the weight and
// not in the scores, the scores and the bins of both kinds of chance.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ratings/line_chance.h"

namespace q {
namespace {

LineGame Game(int week, double spread, std::optional<double> margin, std::optional<int> visitor,
              std::optional<int> home, double vigorish = 0.1) {
  return LineGame{week, spread, margin, visitor, home, vigorish};
}

// One opinion's games, the later weeks given first (the order of review
// does not matter):
//   game  week   S     m     e   final (v-h)   y
//   0     2     -3    13    10   17-20          0    a push
//   1     2     +1    -9    -8   20-14         -5    the visitor covers
//   2     2     -3     -     -   24-21               not run
//   3     1     -3    10     7   10-24         11
//   4     1    +2.5  -7.5   -5   21-20        1.5
//   5     1     -7     7     0   20-27          0    no pick, a push
//   6     3     -3    13    10   not reviewed
// After week 1: Sum e^2 = 74, Sum e y = 69.5, P = 1/0.35^2 + 74/13.86^2 =
// 8.548482, mu = (69.5/13.86^2)/P = 0.0423223. After week 2: 238 and 109.5,
// P = 9.402206, mu = 0.0606259.
std::vector<LineGame> Season() {
  return {Game(2, -3, 13, 17, 20),
          Game(2, 1, -9, 20, 14),
          Game(2, -3, std::nullopt, 24, 21),
          Game(1, -3, 10, 10, 24),
          Game(1, 2.5, -7.5, 21, 20),
          Game(1, -7, 7, 20, 27),
          Game(3, -3, 13, std::nullopt, std::nullopt, 0)};
}

TEST(LineChance, EachGameFromTheWeeksBeforeItsOwn) {
  const OpinionChances o = ComputeLineChances(Season());
  ASSERT_EQ(o.games.size(), 7u);
  // Week 1: nothing weighed yet; every chance 50 %, every EV at 10 % -$5.00.
  for (size_t i : {3, 4, 5}) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(o.games[i].weighed);
    EXPECT_EQ(o.games[i].weight, 0);
    EXPECT_EQ(o.games[i].gamesWeighed, 0);
    EXPECT_DOUBLE_EQ(o.games[i].homeCover, 0.5);
  }
  EXPECT_EQ(o.games[3].pick, Pick::Home);
  EXPECT_EQ(o.games[4].pick, Pick::Visitor);
  EXPECT_NEAR(*o.games[3].value, -5, 1e-9);
  EXPECT_NEAR(*o.games[4].value, -5, 1e-9);
  EXPECT_NEAR(o.games[3].homeCoverWord, 0.6932383, 1e-7);  // Phi(7 / 13.86)
  // e = 0: no pick, a chance of 50 % and no EV.
  EXPECT_EQ(o.games[5].pick, Pick::None);
  EXPECT_FALSE(o.games[5].pickCover || o.games[5].value);
  // Week 2 from week 1 alone, a positive weight.
  EXPECT_NEAR(o.games[0].weight, 0.0423223, 1e-7);
  EXPECT_EQ(o.games[0].gamesWeighed, 3);
  EXPECT_NEAR(o.games[0].homeCover, 0.5118254, 1e-7);  // Phi(mu 10 / sqrt(13.86^2 + 100/P))
  EXPECT_NEAR(*o.games[0].value, -2.5166635, 1e-6);
  EXPECT_NEAR(o.games[1].homeCover, 0.4904399, 1e-7);
  EXPECT_NEAR(*o.games[1].pickCover, 1 - 0.4904399, 1e-7);
  EXPECT_FALSE(o.games[2].weighed);  // not run: no chance at all
  EXPECT_FALSE(o.games[2].value);
  // Week 3 from weeks 1 and 2, the push included; at 0 % vigorish.
  EXPECT_NEAR(o.games[6].weight, 0.0606259, 1e-7);
  EXPECT_EQ(o.games[6].gamesWeighed, 5);
  EXPECT_NEAR(o.games[6].homeCover, 0.5169813, 1e-7);
  EXPECT_NEAR(*o.games[6].value, 3.3962680, 1e-6);
  // The season's weight over every reviewed game, with mu +- 1.96 / sqrt(P).
  EXPECT_EQ(o.season.Games(), 5);
  EXPECT_NEAR(o.season.Weight(), 0.0606259, 1e-7);
  EXPECT_NEAR(o.season.Interval95().low, -0.5785807, 1e-7);
  EXPECT_NEAR(o.season.Interval95().high, 0.6998324, 1e-7);
}

TEST(LineChance, ScoresAndBinsLeaveThePushesOut) {
  const OpinionChances o = ComputeLineChances(Season());
  // Games 3, 4 and 1: home covered, home covered, the visitor covered.
  ASSERT_TRUE(o.word && o.fit);
  EXPECT_EQ(o.word->games, 3);
  EXPECT_NEAR(o.word->brier, 0.1947564, 1e-7);
  EXPECT_NEAR(o.word->logLoss, 0.5738551, 1e-7);
  EXPECT_EQ(o.fit->games, 3);
  EXPECT_NEAR(o.fit->brier, 0.2468438, 1e-7);
  EXPECT_NEAR(o.fit->logLoss, 0.6868339, 1e-7);
  // Taken at its word: 69.3 % and 71.8 % (both covered) and 64.1 % for the
  // visitor of game 4 (who did not).
  const int lows[] = {50, 55, 60, 65}, highs[] = {55, 60, 65, 0};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(o.wordBins[i].low, lows[i]);
    EXPECT_EQ(o.wordBins[i].high, highs[i]);
  }
  EXPECT_EQ(o.wordBins[0].games + o.wordBins[1].games, 0);
  EXPECT_FALSE(o.wordBins[0].share || o.wordBins[0].wilson);
  EXPECT_EQ(o.wordBins[2].games, 1);
  EXPECT_EQ(o.wordBins[2].covered, 0);
  EXPECT_NEAR(o.wordBins[2].said, 0.6408570, 1e-7);
  EXPECT_EQ(o.wordBins[3].games, 2);
  EXPECT_EQ(o.wordBins[3].covered, 2);
  EXPECT_NEAR(o.wordBins[3].said, 0.7056682, 1e-7);
  EXPECT_DOUBLE_EQ(*o.wordBins[3].share, 1);
  EXPECT_NEAR(o.wordBins[3].wilson->low, WilsonInterval(2, 0)->low, 1e-12);
  // Anchored: the two 50 % chances side with the pick; all three in 50-55.
  EXPECT_EQ(o.fitBins[0].games, 3);
  EXPECT_EQ(o.fitBins[0].covered, 2);
  EXPECT_NEAR(o.fitBins[0].said, 0.5031867, 1e-7);
  EXPECT_NEAR(o.fitBins[0].wilson->high, WilsonInterval(2, 1)->high, 1e-12);
}

TEST(LineChance, ANegativeWeightTurnsThePicksChanceBelowAHalf) {
  // Week 1 went against this opinion's edges (-7 and +5 for 11 and 1.5).
  const OpinionChances o = ComputeLineChances({Game(1, -3, -4, 10, 24), Game(1, 2.5, 2.5, 21, 20),
                                               Game(2, -3, 13, std::nullopt, std::nullopt)});
  EXPECT_NEAR(o.games[2].weight, -0.0423223, 1e-7);
  EXPECT_EQ(o.games[2].pick, Pick::Home);  // the pick keeps its side
  EXPECT_NEAR(*o.games[2].pickCover, 0.4881746, 1e-7);
  EXPECT_NEAR(*o.games[2].value, -7.4833365, 1e-6);
  EXPECT_NEAR(o.season.Weight(), -0.0423223, 1e-7);
}

TEST(LineChance, NoReviewedGameAndFiguresOutOfReason) {
  const double inf = std::numeric_limits<double>::infinity();
  const OpinionChances o = ComputeLineChances(
      {Game(3, -3, 13, std::nullopt, std::nullopt), Game(4, inf, 3, 10, 13),
       Game(4, -3, 1e9, 10, 13), Game(5, std::nan(""), 3, std::nullopt, std::nullopt),
       Game(6, 1, std::nullopt, std::nullopt, std::nullopt)});
  EXPECT_TRUE(o.games[0].weighed);
  EXPECT_DOUBLE_EQ(o.games[0].homeCover, 0.5);
  EXPECT_NEAR(*o.games[0].value, -5, 1e-9);
  for (size_t i = 1; i < o.games.size(); ++i) EXPECT_FALSE(o.games[i].weighed) << i;
  EXPECT_EQ(o.season.Games(), 0);
  EXPECT_EQ(o.season.Weight(), 0);
  EXPECT_NEAR(o.season.Interval95().high, 0.686, 1e-12);  // 1.96 x 0.35
  EXPECT_FALSE(o.word || o.fit);
  for (const ReliabilityBin& b : o.fitBins) EXPECT_EQ(b.games, 0);
  EXPECT_FALSE(ComputeLineChances({}).word);
}

TEST(LineChance, ACertainChanceKeepsTheLogFinite) {
  auto s = ScoreChances({{1.0, false}, {0.0, false}});
  ASSERT_TRUE(s);
  EXPECT_TRUE(std::isfinite(s->logLoss));
  EXPECT_NEAR(s->brier, 0.5, 1e-9);
  EXPECT_NEAR(s->logLoss, -std::log(1e-12) / 2, 1e-3);
  // A chance on a bin's edge goes up: 55 % is in 55-60; 100 % in 65 and over.
  auto bins =
      BinChances({{0.55, Pick::None, true}, {0.0, Pick::None, true}, {0.5, Pick::None, true}});
  EXPECT_EQ(bins[1].games, 1);
  EXPECT_EQ(bins[3].games, 1);
  EXPECT_EQ(bins[3].covered, 0);  // the visitor was favoured; the home team covered
  EXPECT_EQ(bins[0].games, 0);    // 50 % with no side is in no bin
}

}  // namespace
}  // namespace q
