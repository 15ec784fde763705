#include <gtest/gtest.h>

#include "review/results.h"
#include "review/settlement.h"

namespace q {
namespace {

WeekResults Plays(float won, float decided) {
  WeekResults w;
  w.picksWon = won;
  w.picksDecided = decided;
  return w;
}

TEST(ReviewResults, WeekPercentagesAreCutInSinglePrecision) {
  struct {
    float won, decided;
    double shown;
    float ytd;
  } cases[] = {{2, 3, 66.6, 66.6f},  {1, 1, 100.0, 100.0f}, {7, 10, 69.9, 70.0f},
               {9, 10, 89.9, 90.0f}, {13, 20, 64.9, 65.0f}, {3, 10, 30.0, 30.0f},
               {1, 2, 50.0, 50.0f},  {0, 4, 0.0, 0.0f}};
  for (auto c : cases) {
    Percentages pc;
    UpdatePercentages(pc, Plays(c.won, c.decided), {});
    EXPECT_DOUBLE_EQ(WeekPercentShown(pc.weekPlay), c.shown) << c.won << " of " << c.decided;
    // With nothing folded the year to date is this week, worked out in double.
    EXPECT_EQ(pc.ytdPlay, c.ytd) << c.won << " of " << c.decided;
  }
}

TEST(ReviewResults, SevenOfTenIsSeventyYearToDate) {
  Percentages pc;
  WeekResults w;
  w.betsWon = 7;
  w.betsDecided = 10;
  UpdatePercentages(pc, w, {});
  EXPECT_DOUBLE_EQ(WeekPercentShown(pc.weekBet), 69.9);
  EXPECT_FLOAT_EQ(pc.ytdBet, 70.0f);
}

TEST(ReviewResults, FoldedTiesAreLeftOut) {
  // Four folded bets, one a tie, two won; this week one won of one.
  FoldedResults folded;
  folded.betsYtd = 4;
  folded.betTiesYtd = 1;
  folded.betsWonBefore = 2;
  WeekResults w;
  w.betsWon = 1;
  w.betsDecided = 1;
  Percentages pc;
  UpdatePercentages(pc, w, folded);
  EXPECT_FLOAT_EQ(pc.ytdBet, 75.0f);

  // Plays the same way, from the season record.
  folded.playsYtd = 10;
  folded.pickTiesYtd = 2;
  folded.picksWonYtd = 5;
  UpdatePercentages(pc, Plays(1, 2), folded);
  EXPECT_FLOAT_EQ(pc.ytdPlay, 60.0f);  // 6 of 10
}

TEST(ReviewResults, FiguresWithoutCountsKeepTheirValue) {
  // Every folded bet tied and nothing decided this week: not computed.
  FoldedResults folded;
  folded.betsYtd = 3;
  folded.betTiesYtd = 3;
  Percentages pc;
  UpdatePercentages(pc, WeekResults{}, folded);
  EXPECT_EQ(pc.ytdBet, 0);
  EXPECT_EQ(pc.weekBet, 0);
  EXPECT_EQ(pc.weekPlay, 0);
  EXPECT_EQ(pc.ytdPlay, 0);

  // A figure once computed stays when its count falls back to nothing.
  pc.weekBet = 0.5f;
  pc.ytdPlay = 42.5f;
  UpdatePercentages(pc, WeekResults{}, {});
  EXPECT_EQ(pc.weekBet, 0.5f);
  EXPECT_EQ(pc.ytdPlay, 42.5f);
}

}  // namespace
}  // namespace q
