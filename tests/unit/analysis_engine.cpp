/*
 * Checks the prediction arithmetic against figures worked by hand. Team totals and pooled games go
 * into Predict, visitor first, and PickBase weighs the two resulting home margins against the
 * margin the spread asks for. Further tests take the edges: zero divisors, ties, no games, huge
 * figures and the codes under which bets are stored.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/engine.h"

namespace q {
namespace {

// The two teams of the worked example: ten games each, no previous season.
const TeamStats kVisitor{1100, 2050, 1200, 1900, 280, 250};
const TeamStats kHome{1350, 2200, 1000, 2100, 330, 210};

TEST(AnalysisEngine, WorkedExample) {
  Prediction pr = Predict(kVisitor, kHome, PooledGames(10, 10, 0), 3);
  EXPECT_FALSE(pr.noGames);
  // A side's yards pool its own gains with what the opponent allowed: (1100 + 2050 + 1000 + 2100)
  // / 20 = 312.5. Points follow from points per yard: 312.5 * 280 / 3150 = 27.8, rounded to 28.
  // The home side gets 31 and the 3 points of home advantage.
  EXPECT_FLOAT_EQ(pr.visitorYards, 312.5f);
  EXPECT_EQ(pr.pointsYardVisitor, 28);
  EXPECT_FLOAT_EQ(pr.homeYards, 332.5f);
  EXPECT_EQ(pr.pointsYardHome, 34);
  EXPECT_EQ(pr.pointsYardMargin, 6);
  // The mean of three ratios, own figure over what the opponent allowed: (1100/1000 + 2050/2100 +
  // 280/210) / 3. The score cuts the fraction off: (280 + 210) / 20 * 1.13651 = 27.8 gives 27.
  EXPECT_NEAR(pr.visitorStrength, 1.13651, 1e-5);
  EXPECT_EQ(pr.sumAveragesVisitor, 27);
  EXPECT_NEAR(pr.homeStrength, 1.20096, 1e-5);
  EXPECT_EQ(pr.sumAveragesHome, 37);
  EXPECT_EQ(pr.sumAveragesMargin, 10);
  // All four point totals over the pooled games: 1070 / 20 = 53.5, rounded up.
  EXPECT_EQ(pr.rawTotal, 54);
  EXPECT_EQ(pr.underOver, 54);

  struct Case {
    float spread;
    int pick;
  };
  // Both margins, 6 and 10, must lie on the same side of the negated spread. At -7.5 they straddle
  // it, so there is no play; at -12 both fall short, which picks the visitor.
  for (Case c : {Case{-3, kHomePick}, Case{-7.5f, kNoPlay}, Case{3, kHomePick},
                 Case{-12, kVisitorPick}, Case{-6, kNoPlay}, Case{-10, kNoPlay}}) {
    EXPECT_EQ(PickBase(pr, 0.0f - c.spread), c.pick) << "spread " << c.spread;
  }
}

TEST(AnalysisEngine, PreviousSeasonAddsTotalsAndThirtyGames) {
  TeamStats t = kVisitor;
  AddPreviousSeason(t, {100, 200, 300, 400, 50, 60});
  EXPECT_FLOAT_EQ(t.ryf, 1200);
  EXPECT_FLOAT_EQ(t.pyf, 2250);
  EXPECT_FLOAT_EQ(t.rya, 1500);
  EXPECT_FLOAT_EQ(t.pya, 2300);
  EXPECT_FLOAT_EQ(t.ptf, 330);
  EXPECT_FLOAT_EQ(t.pta, 310);
  // The previous season's games are not part of the team totals; they come in as the third
  // argument.
  EXPECT_EQ(PooledGames(10, 9, 30), 49);
}

TEST(AnalysisEngine, LowTotalsArePulledHalfWayTowardsThirtyEight) {
  struct Case {
    int raw, shown;
  };
  // Below 38 the result is the mean with 38, halves rounded up: (31 + 38) / 2 = 34.5 gives 35.
  // From 38 on the total stays.
  for (Case c : {Case{37, 38}, Case{36, 37}, Case{31, 35}, Case{30, 34}, Case{20, 29}, Case{38, 38},
                 Case{39, 39}, Case{54, 54}, Case{0, 19}}) {
    EXPECT_EQ(UnderOver(c.raw), c.shown) << c.raw;
  }
  // Through the whole computation: 60 points in all over 2 games is 30, shown as 34.
  TeamStats a{1000, 1000, 1000, 1000, 15, 15};
  EXPECT_EQ(Predict(a, a, 2, 0).rawTotal, 30);
  EXPECT_EQ(Predict(a, a, 2, 0).underOver, 34);
}

TEST(AnalysisEngine, ZeroFiguresNeverDivide) {
  // A team with no yardage at all: its Points/Yard score is the plain product.
  TeamStats noYards{0, 0, 1000, 1000, 100, 100};
  TeamStats other{1000, 1000, 0, 0, 100, 0};
  Prediction pr = Predict(noYards, other, 10, 3);
  // YV = (0 + 0) / 10 = 0, SV = floor(0 * 100) = 0.
  EXPECT_EQ(pr.pointsYardVisitor, 0);
  // YH = (2000 + 2000) / 10 = 400; SH = floor(400 * 100 / 2000 + .5) + 3 = 23.
  EXPECT_EQ(pr.pointsYardHome, 23);
  // Home RYA, PYA, PTA all 0: r = 0, r = 0 + 0, RV = (0 + 100) / 3.
  EXPECT_NEAR(pr.visitorStrength, 100.0 / 3.0, 1e-4);
  // SV2 = floor((100 + 0) / 10 * 33.333) = 333.
  EXPECT_EQ(pr.sumAveragesVisitor, 333);
  EXPECT_TRUE(std::isfinite(pr.homeStrength));

  // The home team without yardage: floor(YH * PTF) + HFA, no half point.
  TeamStats visitor{500, 500, 300, 300, 50, 50};
  TeamStats home{0, 0, 300, 300, 2, 50};
  // YH = (0 + 600) / 4 = 150; SH = floor(150 * 2) + 3.
  Prediction p2 = Predict(visitor, home, 4, 3);
  EXPECT_FLOAT_EQ(p2.homeYards, 150.0f);
  EXPECT_EQ(p2.pointsYardHome, 303);
}

TEST(AnalysisEngine, ADifferenceEqualToTheMarginIsNoPlay) {
  Prediction pr = Predict(kVisitor, kHome, 20, 3);  // D1 6, D2 10
  EXPECT_EQ(PickBase(pr, 6.0f), kNoPlay);
  // However far the other method leans, to either side, it does not outweigh the one that ties.
  pr.sumAveragesMargin = 40;
  EXPECT_EQ(PickBase(pr, 6.0f), kNoPlay);
  pr.pointsYardMargin = 6;
  pr.sumAveragesMargin = -40;
  EXPECT_EQ(PickBase(pr, 6.0f), kNoPlay);
  EXPECT_EQ(PickBase(pr, 6.5f), kVisitorPick);
}

TEST(AnalysisEngine, NoGamesAtAllGivesZerosAndNoPlay) {
  Prediction pr = Predict(kVisitor, kHome, PooledGames(0, 0, 0), 3);
  EXPECT_TRUE(pr.noGames);
  for (int v : {pr.pointsYardVisitor, pr.pointsYardHome, pr.pointsYardMargin, pr.sumAveragesVisitor,
                pr.sumAveragesHome, pr.sumAveragesMargin, pr.underOver})
    EXPECT_EQ(v, 0);
  // Two margins of 0 would otherwise pick home at -3 and the visitor at 3, so having no games has
  // to override the comparison.
  for (float m : {-21.5f, -3.0f, 0.0f, 3.0f, 21.5f}) EXPECT_EQ(PickBase(pr, m), kNoPlay);
}

TEST(AnalysisEngine, HugeFiguresSaturate) {
  TeamStats big{1e9f, 1e9f, 1, 1, 1e9f, 1};
  TeamStats small{1, 1, 1, 1, 1, 1};
  Prediction pr = Predict(big, small, 1, 10);
  EXPECT_EQ(pr.pointsYardVisitor, 32767);
  EXPECT_EQ(pr.sumAveragesVisitor, 32767);
  EXPECT_EQ(pr.underOver, 32767);
  // The margin is taken from the capped score. Home's 12 is (1 + 1) / 1 * 1 plus the advantage of
  // 10.
  EXPECT_EQ(pr.sumAveragesMargin, 12 - 32767);
}

TEST(AnalysisEngine, SpreadsAndTheirStoredForms) {
  struct Case {
    float s;
    bool ok;
  };
  // Half points up to 21.5 either way pass; 21.6 fails on both counts.
  for (Case c : {Case{21.5f, true}, Case{-21.5f, true}, Case{22, false}, Case{21.6f, false},
                 Case{3.5f, true}, Case{2.25f, false}, Case{0, true}, Case{-0.5f, true},
                 Case{7.1f, false}}) {
    EXPECT_EQ(SpreadAccepted(c.s), c.ok) << c.s;
  }
  EXPECT_FLOAT_EQ(PickedSpread(kVisitorPick, -3), 3);
  EXPECT_FLOAT_EQ(PickedSpread(kHomePick, -3), -3);
  EXPECT_FLOAT_EQ(PickedSpread(kNoPlay, 2.5f), 2.5f);
  // Flipping the sign for a visitor pick must not turn 0 into a negative zero.
  EXPECT_FALSE(std::signbit(PickedSpread(kVisitorPick, 0)));
  EXPECT_FLOAT_EQ(HomeSpreadOf(3, 8), -3);
  EXPECT_FLOAT_EQ(HomeSpreadOf(3, 6), 3);
  struct Offset {
    int code;
    std::optional<BetOn> on;
  };
  const std::optional<BetOn> none;
  for (Offset o : {Offset{1, none}, Offset{2, BetOn::Home}, Offset{3, BetOn::Visitor},
                   Offset{4, none}, Offset{6, BetOn::Visitor}, Offset{8, BetOn::Home},
                   Offset{9, BetOn::Visitor}, Offset{0, none}, Offset{10, none}}) {
    EXPECT_EQ(BetOnOf(o.code), o.on) << o.code;
    // A code of 1-9 is its pick base and the club bet on.
    if (o.code >= 1 && o.code <= 9) {
      // Integer division finds the first code of each group of three: for 8, 1 + 7 / 3 * 3 = 7. A
      // home bet adds 1 to it, a visitor bet 2, and no bet nothing.
      EXPECT_EQ(PickBetCode(1 + (o.code - 1) / 3 * 3, o.on), o.code) << o.code;
    }
  }
}

}  // namespace
}  // namespace q
