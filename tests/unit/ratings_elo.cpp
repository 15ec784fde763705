// The Elo ratings against the check figures of the shipped 1992 season and a
// small season worked by hand; the cover chance, the expected value and the
// verdict's statistics on tables worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ratings/elo.h"
#include "ratings/verdict.h"
#include "season/schedule.h"
#include "support/paths.h"

namespace q {
namespace {

RatedGame Game(int week, int visitor, int home, double spread, int visitorScore, int homeScore) {
  RatedGame g;
  g.week = week;
  g.visitor = visitor;
  g.home = home;
  g.homeSpread = spread;
  g.visitorScore = visitorScore;
  g.homeScore = homeScore;
  return g;
}

TEST(Elo, CheckFiguresOfThePreviousSeasonAfterTheRevert) {
  EloRatings elo;
  ASSERT_TRUE(elo.PlayPreviousSeason(ReadPreviousSeason(test::SeasonDataDir() + "/1992STAT.DAT")));
  elo.RevertToMean();
  const struct {
    int team;
    double rating;
  } checks[] = {{17, 1664.85}, {1, 1615.68},  {5, 1587.54},
                {19, 1376.58}, {14, 1384.80}, {20, 1413.14}};
  for (const auto& c : checks) EXPECT_NEAR(elo.Rating(c.team), c.rating, 0.005) << c.team;
  // The history starts again at the revert.
  ASSERT_EQ(elo.History().size(), 1u);
  EXPECT_EQ(elo.History()[0].week, 0);
  EXPECT_DOUBLE_EQ(elo.History()[0].rating[17], elo.Rating(17));
  // Elo moves rating points between teams: the mean stays where it was.
  double sum = 0;
  for (int t = 1; t <= kEloTeams; ++t) sum += elo.Rating(t);
  EXPECT_NEAR(sum / kEloTeams, 1500 * 2.0 / 3 + 1505 / 3.0, 1e-9);
}

TEST(Elo, AMissingOrDamagedPreviousSeasonChangesNothing) {
  test::TempFolder folder;
  test::WriteWholeFile(folder.File("1992STAT.DAT"), std::string(100, '\0'));
  for (const std::string& path : {folder.File("1992STAT.DAT"), folder.File("NONE.DAT")}) {
    EloRatings elo;
    EXPECT_FALSE(elo.PlayPreviousSeason(ReadPreviousSeason(path))) << path;
    for (int t = 1; t <= kEloTeams; ++t) EXPECT_EQ(elo.Rating(t), 1500.0);
    EXPECT_EQ(elo.History().size(), 1u);
  }
}

// Worked by hand: at 1500 each, delta = 65 and the home team's chance is
// 1 / (1 + 10^(-65/400)) = 0.592466. Home win 24-17: multiplier ln 8 x 2.2 /
// 2.265 = 2.019767, shift 20 x 2.019767 x 0.407534 = +16.462462. Visitor win
// 20-10: ln 11 x 2.2 / 2.135 = 2.470899, shift 20 x 2.470899 x -0.592466 =
// -29.278486. Tie 13-13: ln 2 x 2.2 = 1.524924, shift x -0.092466 = -2.820079.
TEST(Elo, AHomeWinAVisitorWinAndATieWorkedByHand) {
  EloRatings elo;
  auto p = elo.PlayWeek({Game(1, 1, 2, -2, 17, 24), Game(1, 3, 4, -2.5, 20, 10),
                         Game(1, 5, 6, -3, 13, 13), RatedGame{1, 7, 8, -10, {}, {}}});
  ASSERT_EQ(p.size(), 4u);
  const struct {
    double multiplier, shift;
    Pick pick;
  } want[] = {{2.019767, 16.462462, Pick::Home},
              {2.470899, -29.278486, Pick::Home},
              {1.524924, -2.820079, Pick::Visitor}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(p[i].rated && p[i].played);
    EXPECT_EQ(p[i].visitorRating, 1500.0);
    EXPECT_EQ(p[i].homeRating, 1500.0);
    EXPECT_DOUBLE_EQ(p[i].delta, 65);
    EXPECT_DOUBLE_EQ(p[i].margin, 2.6);
    EXPECT_NEAR(p[i].homeWin, 0.592466, 1e-6);
    EXPECT_NEAR(p[i].multiplier, want[i].multiplier, 1e-6);
    EXPECT_NEAR(p[i].shift, want[i].shift, 1e-6);
    EXPECT_EQ(p[i].pick, want[i].pick);
  }
  // Not played yet: predicted (2.6 - 10 < 0: the visitor), nothing moves.
  EXPECT_TRUE(p[3].rated && !p[3].played);
  EXPECT_EQ(p[3].pick, Pick::Visitor);
  EXPECT_NEAR(elo.Rating(2), 1516.462462, 1e-6);
  EXPECT_NEAR(elo.Rating(1), 1483.537538, 1e-6);
  EXPECT_NEAR(elo.Rating(3), 1529.278486, 1e-6);
  EXPECT_NEAR(elo.Rating(4), 1470.721514, 1e-6);
  EXPECT_NEAR(elo.Rating(6), 1497.179921, 1e-6);
  EXPECT_EQ(elo.Rating(7), 1500.0);

  // The Super Bowl, week 22, on neutral ground: 3 at 2, home won 1-0.
  // delta = 1516.462462 - 1529.278486 = -12.816024 (no home field),
  // chance 0.481565, multiplier ln 2 x 2.2 / (2.2 - 0.012816) = 0.697209,
  // shift 20 x 0.697209 x 0.518435 = 7.229154.
  auto sb = elo.PlayWeek({Game(22, 3, 2, 0, 0, 1)});
  EXPECT_NEAR(sb[0].delta, -12.816024, 1e-6);
  EXPECT_NEAR(sb[0].margin, -0.512641, 1e-6);
  EXPECT_NEAR(sb[0].homeWin, 0.481565, 1e-6);
  EXPECT_NEAR(sb[0].multiplier, 0.697209, 1e-6);
  EXPECT_NEAR(sb[0].shift, 7.229154, 1e-6);
  EXPECT_EQ(sb[0].pick, Pick::Visitor);
  ASSERT_EQ(elo.History().size(), 3u);
  EXPECT_EQ(elo.History()[1].week, 1);
  EXPECT_NEAR(elo.History()[1].rating[2], 1516.462462, 1e-6);
  EXPECT_EQ(elo.History()[2].week, 22);
  EXPECT_NEAR(elo.History()[2].rating[2], 1523.691616, 1e-6);
}

TEST(Elo, EveryGameOfAWeekIsPredictedFromTheRatingsBeforeIt) {
  // Team 1 at home twice in week 1, then week 2 given first in the list.
  EloRatings elo;
  auto p = elo.PlaySeason({Game(2, 3, 1, 0, 0, 7), Game(1, 2, 1, 0, 0, 7), Game(1, 3, 1, 0, 0, 7),
                           Game(1, 1, 1, 0, 0, 7), Game(1, 29, 1, 0, 0, 7)});
  ASSERT_EQ(p.size(), 5u);
  EXPECT_EQ(p[1].homeRating, 1500.0);
  EXPECT_EQ(p[2].homeRating, 1500.0);
  EXPECT_DOUBLE_EQ(p[1].shift, p[2].shift);
  // A team against itself and a team outside 1-28 are not rated.
  EXPECT_FALSE(p[3].rated);
  EXPECT_FALSE(p[4].rated);
  EXPECT_DOUBLE_EQ(p[0].homeRating, 1500 + 2 * p[1].shift);
  EXPECT_DOUBLE_EQ(p[0].visitorRating, 1500 - p[2].shift);
  EXPECT_EQ(p[0].week, 2);
  ASSERT_EQ(elo.History().size(), 3u);
  EXPECT_EQ(elo.History()[2].week, 2);
}

TEST(Elo, PicksAndResultsAgainstTheSpread) {
  // Home when margin + S > 0, visitor when < 0, none when equal.
  EXPECT_EQ(PickOf(3.5, -3), Pick::Home);
  EXPECT_EQ(PickOf(2.5, -3), Pick::Visitor);
  EXPECT_EQ(PickOf(3, -3), Pick::None);
  EXPECT_EQ(PickOf(-1, 2), Pick::Home);
  // Home 24-20 at -3 covers; at -4 pushes; at -7 fails.
  EXPECT_EQ(PickResult(Pick::Home, 20, 24, -3), 'W');
  EXPECT_EQ(PickResult(Pick::Visitor, 20, 24, -3), 'L');
  EXPECT_EQ(PickResult(Pick::Home, 20, 24, -4), 'T');
  EXPECT_EQ(PickResult(Pick::Visitor, 20, 24, -4), 'T');
  EXPECT_EQ(PickResult(Pick::Visitor, 20, 24, -7), 'W');
  EXPECT_EQ(PickResult(Pick::None, 20, 24, -7), 0);
}

TEST(Elo, CoverChanceAndExpectedValue) {
  EXPECT_DOUBLE_EQ(CoverChance(3, -3), 0.5);
  EXPECT_NEAR(CoverChance(0, 13.86), 0.841345, 1e-6);       // one standard deviation
  EXPECT_NEAR(CoverChance(-4, -23.1656), 0.0249979, 1e-6);  // -1.96 of them
  EXPECT_NEAR(PickCoverChance(Pick::Visitor, 0, 13.86), 0.158655, 1e-6);
  EXPECT_EQ(PickCoverChance(Pick::None, 0, 13.86), 0);
  EXPECT_NEAR(LineHomeWinChance(-3), 0.585682, 1e-6);
  EXPECT_DOUBLE_EQ(LineHomeWinChance(0), 0.5);
  // $100 at 0 % and at 10 % vigorish.
  EXPECT_DOUBLE_EQ(ExpectedValue(0.5, 0), 0);
  EXPECT_NEAR(ExpectedValue(0.5, 0.1), -5, 1e-9);
  EXPECT_NEAR(ExpectedValue(0.6, 0), 20, 1e-9);
  EXPECT_NEAR(ExpectedValue(0.6, 0.1), 16, 1e-9);
  EXPECT_NEAR(ExpectedValue(11.0 / 21, 0.1), 0, 1e-9);  // the break-even share
}

TEST(Verdict, WilsonInterval) {
  // 7 of 10: centre (0.7 + 0.19208) / 1.38416 = 0.644492, half
  // 1.96 x sqrt(0.021 + 0.009604) / 1.38416 = 0.247719.
  auto i = WilsonInterval(7, 3);
  ASSERT_TRUE(i);
  EXPECT_NEAR(i->low, 39.6773, 1e-3);
  EXPECT_NEAR(i->high, 89.2211, 1e-3);
  // The program's 73-82 of the real season: about 39-55 %.
  auto season = WilsonInterval(73, 82);
  EXPECT_NEAR(season->low, 39.4, 0.05);
  EXPECT_NEAR(season->high, 54.9, 0.05);
  // Ten of ten still leaves room below.
  EXPECT_NEAR(WilsonInterval(10, 0)->low, 72.2460, 1e-3);
  EXPECT_NEAR(WilsonInterval(10, 0)->high, 100, 1e-9);
  EXPECT_FALSE(WilsonInterval(0, 0));

  PickTally t;
  for (char r : std::string("WWLTWx")) t.Add(r);
  EXPECT_EQ(t, (PickTally{3, 1, 1}));
  EXPECT_DOUBLE_EQ(*t.Percent(), 75);
  EXPECT_FALSE(PickTally{}.Percent());
}

TEST(Verdict, PairedMaeAgainstTheLine) {
  // (predicted, line, actual): errors 4/6, 2/3, 15/6, 2/0; differences
  // -2, -1, 9, 2 (mean 2, squares about it 74, sd sqrt(74/3) = 4.966555,
  // half width 1.96 x 4.966555 / 2 = 4.867224).
  auto c = CompareWithLine({{3, 1, 7}, {-2, 3, 0}, {5, -4, -10}, {0, 2, 2}});
  ASSERT_TRUE(c);
  EXPECT_EQ(c->games, 4);
  EXPECT_DOUBLE_EQ(c->mae, 5.75);
  EXPECT_DOUBLE_EQ(c->lineMae, 3.75);
  EXPECT_DOUBLE_EQ(c->diff, 2);
  ASSERT_TRUE(c->diffInterval);
  EXPECT_NEAR(c->diffInterval->low, -2.867224, 1e-6);
  EXPECT_NEAR(c->diffInterval->high, 6.867224, 1e-6);
  // One game has no interval; none has no comparison.
  auto one = CompareWithLine({{3, 1, 7}});
  EXPECT_DOUBLE_EQ(one->diff, -2);
  EXPECT_FALSE(one->diffInterval);
  EXPECT_FALSE(CompareWithLine({}));
}

TEST(Verdict, BrierScoreLeavesTiesOut) {
  // (0.7 - 1)^2 + (0.4 - 0)^2 + (0.2 - 1)^2 = 0.89 over three games.
  auto b = BrierScore({{0.7, 3}, {0.4, -7}, {0.6, 0}, {0.2, 1}});
  ASSERT_TRUE(b);
  EXPECT_NEAR(*b, 0.89 / 3, 1e-12);
  EXPECT_FALSE(BrierScore({{0.5, 0}}));
  EXPECT_FALSE(BrierScore({}));
}

// Six games worked by hand (S; visitor-home; Points/Yard, Sum/Averages,
// the program's pick, Elo's margin and home chance):
//   1  -3    17-24 home covers   10   2   -         2.6  0.60
//   2  +2.5  21-20 home covers   -7   0   visitor  -1    0.45
//   3  -7    20-27 push           7  14   home      5    0.70
//   4   0    10-13 home covers    -   -   -         1    0.55
//   5  -3    not reviewed         4   4   home      1    0.60
//   6  -1    14-14 visitor covers 3  -2   visitor   0.5  0.52
TEST(Verdict, EveryOpinionsRowOverTheReviewedGames) {
  auto game = [](double s, std::optional<int> v, std::optional<int> h, std::optional<double> py,
                 std::optional<double> sa, Pick pick, double elo,
                 double win) { return VerdictGame{s, v, h, py, sa, pick, elo, win}; };
  const std::vector<VerdictGame> games = {
      game(-3, 17, 24, 10, 2, Pick::None, 2.6, 0.60),
      game(2.5, 21, 20, -7, 0, Pick::Visitor, -1, 0.45),
      game(-7, 20, 27, 7, 14, Pick::Home, 5, 0.70),
      game(0, 10, 13, std::nullopt, std::nullopt, Pick::None, 1, 0.55),
      game(-3, std::nullopt, std::nullopt, 4, 4, Pick::Home, 1, 0.60),
      game(-1, 14, 14, 3, -2, Pick::Visitor, 0.5, 0.52),
  };
  const auto rows = ComputeVerdict(games);
  ASSERT_EQ(rows.size(), 8u);
  const struct {
    const char* name;
    int games;
    PickTally picks;
  } want[] = {{"points_per_yard", 4, {1, 2, 0}},
              {"sum_of_averages", 4, {2, 1, 1}},
              {"quentaro", 5, {1, 1, 1}},
              {"elo", 5, {3, 1, 1}},
              {"home", 5, {3, 1, 1}},
              {"favourite", 5, {1, 2, 1}},
              {"underdog", 5, {2, 1, 1}},
              {"line", 5, {0, 0, 0}}};
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(want[i].name);
    EXPECT_STREQ(OpinionName(rows[i].opinion), want[i].name);
    EXPECT_EQ(rows[i].games, want[i].games);
    EXPECT_EQ(rows[i].picks, want[i].picks);
    EXPECT_EQ(rows[i].wilson.has_value(), rows[i].picks.Decided() > 0);
    EXPECT_EQ(rows[i].mae.has_value(), i == 0 || i == 1 || i == 3 || i == 7);
    EXPECT_EQ(rows[i].brier.has_value(), i == 3 || i == 7);
  }
  EXPECT_NEAR(*rows[0].percent, 100.0 / 3, 1e-9);
  EXPECT_NEAR(rows[3].wilson->low, WilsonInterval(3, 1)->low, 1e-12);
  // Points/Yard misses by 3, 6, 0, 3; the line by 4, 1.5, 0, 1.
  EXPECT_DOUBLE_EQ(rows[0].mae->mae, 3);
  EXPECT_DOUBLE_EQ(rows[0].mae->lineMae, 1.625);
  EXPECT_DOUBLE_EQ(rows[0].mae->diff, 1.375);
  EXPECT_DOUBLE_EQ(rows[1].mae->mae, 3.75);
  // Elo misses by 4.4, 0, 2, 2, 0.5; the line by 4, 1.5, 0, 3, 1.
  EXPECT_NEAR(rows[3].mae->mae, 1.78, 1e-12);
  EXPECT_NEAR(rows[3].mae->lineMae, 1.9, 1e-12);
  EXPECT_NEAR(rows[3].mae->diff, -0.12, 1e-12);
  // The tie of game 6 is not scored: 0.4^2, 0.45^2, 0.3^2, 0.45^2 over 4.
  EXPECT_NEAR(*rows[3].brier, 0.16375, 1e-12);
  // The line against itself; its chances Phi(-S / 13.86) of 0.585682,
  // 0.428429, 0.693238 and 0.5 score 0.174828.
  EXPECT_DOUBLE_EQ(rows[7].mae->diff, 0);
  EXPECT_DOUBLE_EQ(rows[7].mae->diffInterval->high, 0);
  EXPECT_NEAR(*rows[7].brier, 0.174828, 1e-6);
  EXPECT_FALSE(rows[7].percent);
  // Nothing reviewed: every row empty.
  for (const VerdictRow& r : ComputeVerdict({games[4]})) {
    EXPECT_EQ(r.games, 0);
    EXPECT_FALSE(r.mae || r.brier || r.percent || r.wilson);
  }
  EXPECT_DOUBLE_EQ(BreakEvenPercent(0), 50);
  EXPECT_NEAR(BreakEvenPercent(0.1), 52.380952, 1e-6);
}

// The manual's page on the opinions gives the parameters the ratings use.
TEST(Elo, TheManualShowsTheParameters) {
  const std::string manual = test::ReadWholeFile(test::SourceDir() + "/QUENTAR5.DOC");
  const size_t page = manual.find("THE OPINIONS AND HOW FAR TO TRUST THEM");
  ASSERT_NE(page, std::string::npos);
  const std::string text = manual.substr(page);
  for (const char* figure :
       {"every team at 1500", "1/3 x 1505", "+ 65 for home field", "D / 25 points",
        "10 ^ (-D / 400)", "shift = 20 x multiplier", "ln(|margin| + 1) x 2.2 / (0.001 x Dw + 2.2)",
        "ln 2 x 2.2", "13.86 points", "Phi((m + S) / 13.86)", "z = 1.96"})
    EXPECT_NE(text.find(figure), std::string::npos) << figure;
  EXPECT_EQ(kEloStart, 1500);
  EXPECT_EQ(kEloMean, 1505);
  EXPECT_EQ(kEloHomeField, 65);
  EXPECT_EQ(kEloPerPoint, 25);
  EXPECT_EQ(kEloK, 20);
  EXPECT_EQ(kMarginStdDev, 13.86);
  EXPECT_EQ(kZ95, 1.96);
}

}  // namespace
}  // namespace q
