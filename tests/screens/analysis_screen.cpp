// The analysis screen, its menu, bets and printing on the headless console.
#include <gtest/gtest.h>

#include "analysis/game.h"
#include "screen/colours.h"
#include "screens/analysis_fixture.h"
#include "widgets/matchup_boxes.h"

namespace q::test {
namespace {

// The worked example: spread -3, advantage 3 (bare Enter in selection mode).
const char* const kToAnalysis = "-3\r\r\r\r";

// In these tests F10 makes Analyse return 0, while going on to another game makes it return -1
// with the target in handedOn. The queued keys run through the questions first, so F10 here meets
// the analysis menu.
TEST(AnalysisScreen, RowsOfTheWorkedExample) {
  AnalysisRun run;
  run.con.Type(kToAnalysis).Key(kF10);
  ASSERT_EQ(run.Analyse(false), 0);
  ExpectScreen(run, "analysis_worked_example");
  // F10 flashed its label.
  EXPECT_TRUE(run.FlashSeen(25, 71, 73, kKeyPressed));
  EXPECT_EQ(run.p.analysis.games[1].pickBetCode, kHomePick);
}

TEST(AnalysisScreen, VisitorPick) {
  AnalysisRun run;
  // Spread -12 (margin 12): both differences (6 and 10) below it.
  run.con.Type("-12\r\r\r\r").Key(kF10);
  ASSERT_EQ(run.Analyse(false), 0);
  EXPECT_EQ(run.Text(17, 52, 20), "BET    Chicago + 12 ");
  EXPECT_EQ(run.p.analysis.games[1].pickBetCode, kVisitorPick);
}

TEST(AnalysisScreen, PreviousSeasonIncluded) {
  AnalysisRun run;
  run.p.week.previousSeasonFlag = 1;
  run.p.week.previousSeasonGames = 30;
  // The 1992 figure is read from the data file instead of being written into the test. The six
  // columns checked below hold a blank, four digits and a blank, so the sum with 1100 has to stay
  // at four digits for the comparison to fit.
  const auto chicago92 = ReadTeamTotals(run.folder.File("1992STAT.DAT"), kChicago);
  run.con.Type(kToAnalysis).Key(kF10);
  ASSERT_EQ(run.Analyse(false), 0);
  EXPECT_EQ(run.Text(10, 8, 39), "[ Previous Season Statistics Included ]");
  EXPECT_EQ(run.Attr(10, 8), kPrompt);
  // The table shows the combined totals: RYF 1100 plus the 1992 figure.
  const std::string ryf = " " + std::to_string(1100 + chicago92[0]) + " ";
  EXPECT_EQ(run.Text(7, 14, 6), ryf);
}

TEST(AnalysisScreen, NoGamesPlayedShowsZerosAndNoPlay) {
  AnalysisRun run;
  // Zero games for both teams leaves nothing to divide the season totals by. The screen then has
  // to show plain zeros, and the difference of 0 must end in no play instead of a pick.
  run.Game(1, kChicago, kDallas, 0, 0);
  run.con.Type(kToAnalysis).Key(kF10);
  ASSERT_EQ(run.Analyse(false), 0);
  EXPECT_EQ(run.Line(10), Placed({{54, "   Under / Over:   0"}}));
  EXPECT_EQ(
      run.Line(12),
      Placed({{1, "  Points/Yard:  Chicago"}, {31, "0"}, {35, "DALLAS"}, {49, "0    Diff.   0"}}));
  EXPECT_EQ(run.Text(17, 58, 13), "N O   P L A Y");
}

TEST(AnalysisScreen, LargeValuesShiftRight) {
  AnalysisRun run;
  run.SetStats(kChicago, {12345, 2050, -50, 1900, 280, 250});
  // The third answer is the home field advantage: 10 replaces the 3 that a bare Enter gives. The
  // 14395 checked below is the sum of the first two statistics, 12345 + 2050, so a five-digit
  // total has to fit its column too.
  run.con.Type("-3\r\r10\r\r").Key(kF10);
  ASSERT_EQ(run.Analyse(false), 0);
  // 12345 keeps k from its last four digits (2345): one column right of c + 4.
  EXPECT_EQ(run.Text(7, 14, 6), " 12345");
  EXPECT_EQ(run.Text(7, 56, 6), " 14395");
  // A negative value keeps the previous column's offset (0 here).
  EXPECT_EQ(run.Text(7, 21, 4), "-50 ");
  // A two-digit advantage ends in column 79 too.
  EXPECT_EQ(run.Text(8, 76, 5), "  10 ");
}

TEST(AnalysisScreen, MenuKeysAndFlashes) {
  AnalysisRun run;
  // The menu refuses x and 3, which gives the two beeps, and takes a capital P like a small one.
  // No printer is ready, so Esc has to leave the print prompt before F10 can reach the menu again.
  // The flash must also be undone, which the colour check on the Print label covers.
  run.con.Type(kToAnalysis).Type("x3P").Key(kEsc).Key(kF10);
  ASSERT_EQ(run.Analyse(false), 0);
  EXPECT_EQ(run.Beeps(), 2);
  EXPECT_TRUE(run.FlashSeen(25, 43, 45, kKeyPressed));
  EXPECT_EQ(run.Attr(25, 43), kKeyName);
  EXPECT_EQ(run.con.Printed(), "");
}

TEST(AnalysisScreen, NextGameRecordsTheGameAndMovesOn) {
  AnalysisRun run;
  run.con.Type(kToAnalysis).Type("\r");
  ASSERT_EQ(run.Analyse(false), -1);
  const AnalysedGame& g = run.p.analysis.games[1];
  EXPECT_EQ(g.homeTeam, kDallas);
  EXPECT_EQ(g.visitorTeam, kChicago);
  EXPECT_FLOAT_EQ(g.pickSpread, -3);
  EXPECT_EQ(g.homeFieldAdvantage, 3);
  EXPECT_EQ(g.pickBetCode, kHomePick);
  ASSERT_EQ(run.p.analysis.plays.size(), 1u);
  EXPECT_EQ(run.p.analysis.plays[0].picked, "DALLAS");
  EXPECT_EQ(run.handedOn, GoTo(Place::GameSelection, 2));  // the next game
}

TEST(AnalysisScreen, MouseZonesActAsKeys) {
  AnalysisRun run(true);
  run.con.Type(kToAnalysis).Click(25, 28);  // Next Game
  ASSERT_EQ(run.Analyse(false), -1);
  EXPECT_TRUE(run.FlashSeen(25, 27, 29, kKeyPressed));
  // A second run is needed because the first has already left the screen. Column 72 lies inside
  // the F10 label, columns 71 to 73, so the click has to quit with 0 just as the key does.
  AnalysisRun quit(true);
  quit.con.Type(kToAnalysis).Click(25, 72);
  EXPECT_EQ(quit.Analyse(false), 0);
}

TEST(AnalysisScreen, MenuZonesComeBackAfterTheKeypadAndTheHistoryBox) {
  AnalysisRun run(true);
  // A bet typed on the keypad (5, then its Enter), the history box closed by
  // a key, then a click on Next Game.
  run.con.Type(kToAnalysis).Type("b1").Click(14, 73).Click(20, 75);
  run.con.Type("h").Type(" ").Click(25, 28);
  // The keypad and the history box each put their own click areas in place of the menu's. Had the
  // menu's not been restored after either one, the last click would find no Next Game and the run
  // could not end with -1.
  ASSERT_EQ(run.Analyse(false), -1);
  EXPECT_FLOAT_EQ(run.p.analysis.games[1].betAmount, 5);
  EXPECT_EQ(run.p.analysis.games[1].pickBetCode, kHomePick + 1);
  EXPECT_EQ(run.handedOn, GoTo(Place::GameSelection, 2));  // the next game
}

TEST(AnalysisScreen, TheWeeksLastGameGoesOnToThePlaysSummary) {
  AnalysisRun run(false, 22);  // one game in the final week
  run.Game(1, kChicago, kDallas, 21, 21);
  run.con.Type(kToAnalysis).Type("b2").Type("30\r").Type("n").Type("c");
  ASSERT_EQ(run.Analyse(false), 0);
  EXPECT_EQ(run.Text(2, 25, 25), "That's The Last Game ... ");
  const SlateRecord r = run.SlateOnDisk(1);
  EXPECT_EQ(r.homeTeam, kDallas);
  EXPECT_EQ(r.visitorTeam, kChicago);
  EXPECT_EQ(r.betAmount, 30);
  EXPECT_EQ(BetOnOf(static_cast<int>(r.pickBetCode)), BetOn::Visitor);
  EXPECT_EQ(r.reviewMark, "N   ");
}

// In run mode a bare Enter keeps the stored spread (here -7.5, a home pick).
TEST(AnalysisScreen, RunModeBareEnterShowsTheStoredSpread) {
  AnalysisRun run;
  // The arguments are the spread, the advantage, the amount bet, the pick and bet code and the
  // week's total. Here a pick is stored without a bet, so both money values are 0.
  run.Stored(-7.5f, 3, 0, kHomePick, 0);
  run.con.Type("\r\r\r\r").Key(kF10);
  ASSERT_EQ(run.Analyse(true), 0);
  EXPECT_EQ(run.Beeps(), 0);
  EXPECT_EQ(run.Line(3), Placed({{27, "Chicago    AT    DALLAS  -7.5 "}}));
}

TEST(AnalysisScreen, RunAgainAsksTheSpreadAgain) {
  AnalysisRun run;
  run.con.Type(kToAnalysis).Type("r").Key(kF10);
  ASSERT_EQ(run.Analyse(false), 0);
  EXPECT_TRUE(run.FlashSeen(25, 55, 57, kKeyPressed));
  EXPECT_EQ(run.Text(2, 19, 39), " * * * *       GAME # 1        * * * * ");
  EXPECT_EQ(run.Text(22, 19, 7), "Chicago");
  EXPECT_EQ(run.Text(22, 54, 6), "DALLAS");
  EXPECT_EQ(run.Text(8, 15, 31), "What Is The Spread For DALLAS? ");
  EXPECT_EQ(run.Line(12), std::string(80, ' '));
  EXPECT_EQ(run.Line(25), std::string(80, ' '));  // the analysis menu is gone
  // Asked again, the question goes straight onto the cleared screen: its
  // working areas are not blanked a second time (that would leave them in
  // attribute 0, as the first question does).
  EXPECT_EQ(run.Attr(12, 10), kNormal);
  EXPECT_EQ(run.Attr(24, 30), kNormal);
  AnalysisRun first;
  first.con.Key(kF10);
  ASSERT_EQ(first.Analyse(false), 0);
  EXPECT_EQ(first.Attr(12, 10), kBlank);

  AnalysisRun again;
  // The 7 typed the second time has to replace the -3 of the first pass. A spread kept from before
  // Run Again would show in row 3.
  again.con.Type(kToAnalysis).Type("r").Type("7\r\r\r\r").Key(kF10);
  ASSERT_EQ(again.Analyse(false), 0);
  EXPECT_EQ(again.Line(3), Placed({{28, "Chicago    AT    DALLAS  + 7 "}}));
}

// ---- bets ------------------------------------------------------------------

TEST(AnalysisBets, NoCurrentBetHasTwoLinesAndRefusesC) {
  AnalysisRun run;
  // With no bet on the game there is nothing to cancel, so c is refused with the one beep and the
  // box stays open. F10 then quits straight from the box, which leaves it on the screen to be
  // read.
  run.con.Type(kToAnalysis).Type("bc").Key(kF10);
  ASSERT_EQ(run.Analyse(false), 0);
  EXPECT_EQ(run.Beeps(), 1);
  EXPECT_EQ(run.Text(16, 6, 32), "╔══════════════════════════════╗");
  EXPECT_EQ(run.Text(17, 7, 20), " Bet On:   1) DALLAS");
  EXPECT_EQ(run.Text(18, 7, 21), "           2) Chicago");
  EXPECT_EQ(run.Text(19, 7, 30), std::string(30, ' '));
  EXPECT_EQ(run.Attr(19, 9), kFrame);
}

TEST(AnalysisBets, ZeroDollarBetOnTheHomeTeam) {
  AnalysisRun run;
  run.con.Type(kToAnalysis).Type("b1\r").Type("\r");
  ASSERT_EQ(run.Analyse(false), -1);
  const AnalysedGame& g = run.p.analysis.games[1];
  EXPECT_EQ(g.pickBetCode, kHomePick + 1);
  EXPECT_FLOAT_EQ(g.betAmount, 0);
  EXPECT_EQ(run.Text(17, 1, 30), " Bet:  $ 0      Team: DALLAS  ");
}

TEST(AnalysisBets, BetOnTheVisitorShowsItsSpread) {
  AnalysisRun run;
  // The spread is typed for the home team, so the visitor gets it with the sign turned: DALLAS -3
  // becomes Chicago + 3. F10 arrives while the amount is still being asked, which keeps the box on
  // the screen. In the second run the 7 is already the first digit of the amount.
  run.con.Type(kToAnalysis).Type("b2").Key(kF10);
  ASSERT_EQ(run.Analyse(false), 0);
  EXPECT_EQ(run.Text(17, 8, 22), "Bet On: Chicago + 3   ");
  EXPECT_EQ(run.Text(19, 8, 16), "Amount Bet:  $ 0");
  AnalysisRun typed;
  typed.con.Type(kToAnalysis).Type("b27").Key(kF10);
  ASSERT_EQ(typed.Analyse(false), 0);
  EXPECT_EQ(typed.Text(19, 8, 16), "Amount Bet:  $ 7");
}

TEST(AnalysisBets, SelectionModeBetLine) {
  AnalysisRun run;
  run.p.matchup.gameNumber = 2;
  // The first figure is the week's total before this game and the one in brackets includes the new
  // bet: 100 + 125 = 225. The first stays at 100 because the game has not been recorded yet.
  run.p.analysis.weekBetTotal = 100;
  run.con.Type(kToAnalysis).Type("b2125\r").Key(kF10);
  ASSERT_EQ(run.Analyse(false), 0);
  EXPECT_EQ(run.Text(17, 1, 32), " Bet:  $ 125    Team: Chicago   ");
  EXPECT_EQ(run.Text(19, 1, 40), " $ Bet This Week:   $ 100    ( 225 )    ");
}

// In selection mode Run Again drops the bet: the game starts over with none.
TEST(AnalysisBets, RunAgainInSelectionModeDropsTheBet) {
  AnalysisRun run;
  run.p.analysis.weekBetTotal = 100;
  run.p.matchup.gameNumber = 2;
  run.con.Type(kToAnalysis).Type("b280\r").Type("r").Type(kToAnalysis);
  run.con.Type("\r");
  ASSERT_EQ(run.Analyse(false), -1);
  const AnalysedGame& g = run.p.analysis.games[2];
  EXPECT_EQ(g.pickBetCode, kHomePick);
  EXPECT_FLOAT_EQ(g.betAmount, 0);
  EXPECT_FLOAT_EQ(run.p.analysis.weekBetTotal, 100);
}

// The $120 already contains the stored $50, so a changed bet must take the old amount out before
// the new one goes in: 120 - 50 + 80 = 150 for a new bet of $80, 120 - 50 = 70 for a cancelled
// one. Adding without subtracting would count the game twice.
struct AnalysisStoredBet : ::testing::Test {
  AnalysisRun run;
  void SetUp() override {
    // $50 stored on the home team of a home pick (code 5); $120 bet this week.
    run.Stored(-3, 3, 50, 5, 120);
  }
};

TEST_F(AnalysisStoredBet, ReBetAsEightyShowsTheTotalPlusThirty) {
  run.con.Type(kToAnalysis).Type("b180\r").Key(kF10);
  ASSERT_EQ(run.Analyse(true), 0);
  EXPECT_EQ(run.Text(17, 1, 30), " Bet:  $ 80     Team: DALLAS  ");
  EXPECT_EQ(run.Text(19, 1, 38), " $ Bet This Week:   $ 120   ( 150 )   ");
}

TEST_F(AnalysisStoredBet, CancelShowsTheTotalMinusFifty) {
  run.con.Type(kToAnalysis);
  // The stored bet is shown first.
  run.con.Type("bc").Type("\r");
  ASSERT_EQ(run.Analyse(true), -1);
  EXPECT_EQ(run.Text(19, 1, 36), " $ Bet This Week:   $ 120   ( 70 )  ");
  const AnalysedGame& g = run.p.analysis.games[1];
  EXPECT_EQ(g.pickBetCode, kHomePick);
  EXPECT_FLOAT_EQ(g.betAmount, 0);
  EXPECT_FLOAT_EQ(run.p.analysis.weekBetTotal, 70);
}

TEST_F(AnalysisStoredBet, EscKeepsTheStoredBet) {
  run.con.Type(kToAnalysis).Type("b").Key(kEsc).Type("\r");
  ASSERT_EQ(run.Analyse(true), -1);
  const AnalysedGame& g = run.p.analysis.games[1];
  EXPECT_EQ(g.pickBetCode, kHomePick + 1);
  EXPECT_FLOAT_EQ(g.betAmount, 50);
  EXPECT_FLOAT_EQ(run.p.analysis.weekBetTotal, 120);
}

TEST_F(AnalysisStoredBet, RunAgainGivesTheGameItsStoredBetBack) {
  // $80 on the visitor, then Run Again, then Next Game.
  run.con.Type(kToAnalysis).Type("b280\r").Type("r").Type(kToAnalysis);
  run.con.Type("\r");
  ASSERT_EQ(run.Analyse(true), -1);
  const AnalysedGame& g = run.p.analysis.games[1];
  EXPECT_EQ(g.pickBetCode, kHomePick + 1);
  EXPECT_FLOAT_EQ(g.betAmount, 50);
  EXPECT_FLOAT_EQ(run.p.analysis.weekBetTotal, 120);
}

TEST(AnalysisBets, CloseMarkActsAsEsc) {
  AnalysisRun run(true);
  // The click hits the box's top left corner, row 16 and column 6, where the close mark stands
  // when the mouse is on. F10 after it goes to the menu.
  run.con.Type(kToAnalysis).Type("b").Click(16, 6).Key(kF10);
  ASSERT_EQ(run.Analyse(false), 0);
  EXPECT_TRUE(run.FlashSeen(16, 6, 6, Attribute(kBrightWhite, kBlue)));
  // The box is gone, the analysis screen is back underneath.
  EXPECT_EQ(run.Text(17, 1, 30), " Bet:  $ 0      Team:         ");
  EXPECT_EQ(run.Text(18, 7, 20), std::string(20, ' '));
}

// ---- printing ----------------------------------------------------------------

TEST(AnalysisPrint, ScreenCopyAfterEightEmptyLines) {
  AnalysisRun run;
  run.con.SetPrinterReady(true);
  run.con.Type(kToAnalysis).Type("p").Key(kF10);
  ASSERT_EQ(run.Analyse(false), 0);
  const std::string& out = run.con.Printed();
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(PrintedLine(out, i), "") << i;
  // The diamond is below code 32 and goes to paper as a blank.
  EXPECT_EQ(PrintedLine(out, 8), Placed({{23, "For Sunday 10/03/93       Week # 5"}}));
  EXPECT_EQ(PrintedLine(out, 10), Placed({{28, "Chicago    AT    DALLAS  -3"}}));
  // Calling back() on an empty string is undefined, so the test must stop here if nothing was
  // printed.
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.back(), '\f');
}

TEST(AnalysisPrint, PrinterNotReadyCancelledWithEsc) {
  AnalysisRun run;
  run.con.Type(kToAnalysis).Type("p").Key(kEsc).Key(kF10);
  ASSERT_EQ(run.Analyse(false), 0);
  EXPECT_EQ(run.con.Printed(), "");
  EXPECT_TRUE(run.TextSeen(22, 45, "     Print Cancelled...    "));
  EXPECT_EQ(run.Line(23), Placed({{1, "Please Enter Your Choice..."}}));
}

// A printer failing in the middle of the page stops the copy and shows the
// printer dialog at once; Esc gives the copy up, and Enter goes on to the
// next game.
TEST(AnalysisPrint, PrinterFailingMidPageIsReportedAtOnce) {
  AnalysisRun run;
  run.con.SetPrinterReady(true);
  run.con.SetPrinterFailAfter(300);
  run.con.Type(kToAnalysis).Type("p").Key(kEsc).Type("\r");
  ASSERT_EQ(run.Analyse(false), -1);
  EXPECT_EQ(run.con.Printed().size(), 300u);
  EXPECT_TRUE(run.TextSeen(22, 45, "     Print Cancelled...    "));  // the dialog's answer
  EXPECT_EQ(run.Line(23), Placed({{1, "Please Enter Your Choice..."}}));
  EXPECT_EQ(run.handedOn, GoTo(Place::GameSelection, 2));  // the next game
}

}  // namespace
}  // namespace q::test

namespace q::test {
namespace {

TEST(AnalysisMatchup, BannerAndCentredNames) {
  AnalysisRun run;
  DrawGameBanner(run.p, 7);
  run.Show();
  EXPECT_EQ(run.Text(2, 19, 39), " * * * *       GAME # 7        * * * * ");
  // The one-digit and the two-digit number fill the same 39 columns, so the stars on the right do
  // not move between games.
  DrawGameBanner(run.p, 12);
  run.Show();
  EXPECT_EQ(run.Text(2, 19, 39), " * * * *       GAME # 12       * * * * ");
  EXPECT_EQ(run.Attr(2, 19), kHighlight);
  EXPECT_EQ(run.Text(1, 17, 1), "┌");
  EXPECT_EQ(run.Attr(1, 17), kBanner);
  DrawMatchupBoxes(run.p);
  ShowMatchupTeam(run.p, 1, false);
  ShowMatchupTeam(run.p, 1, true);
  run.Show();
  EXPECT_EQ(run.Text(22, 16, 13), "San Francisco");
  EXPECT_EQ(run.Text(22, 51, 13), "SAN FRANCISCO");
  EXPECT_EQ(run.Attr(22, 16), kHighlight);
  EXPECT_EQ(run.Text(23, 37, 6), "- AT -");
  EXPECT_EQ(run.Text(21, 13, 1), "┌");
  // San Francisco's 13 letters fill columns 16 to 28, and the highlight runs one column past them.
  // Column 30 must be back in the normal colour.
  EXPECT_EQ(run.Attr(22, 29), kHighlight);
  EXPECT_EQ(run.Attr(22, 30), kNormal);
}

}  // namespace
}  // namespace q::test
