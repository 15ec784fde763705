// The plays summary, the Betting Summary, team history and Run This Weeks
// Games on the headless console.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "analysis/game.h"
#include "common/basic.h"
#include "screen/colours.h"
#include "screens/analysis_fixture.h"

namespace q::test {
namespace {

// Four entries lead from the first question to the analysis screen: the spread -3 with Enter,
// Enter for Yes at its confirmation, Enter for the default home-field advantage, and a last Enter
// to go on.
const char* const kToAnalysisForHistory = "-3\r\r\r\r";

// ---- plays summary -----------------------------------------------------------

struct AnalysisSummary : ::testing::Test {
  AnalysisRun run{false, 3};  // week 3: ten games, a slate of fourteen records

  void SetUp() override {
    AnalysisState& st = run.p.analysis;
    // Game numbers index the array directly, so game 1 sits in slot 1. Codes 1 and 4 carry no bet,
    // 8 a bet on the home team, 3 and 9 one on the visitor. The spread is the home team's for
    // codes 1, 3 and 4 but the visitor's for 8 and 9, which is why the same sign can print
    // differently in the Betting Summary.
    auto set = [&](int k, int home, int visitor, float spread, int hfa, float amount, int code) {
      st.games[static_cast<size_t>(k)] = {home, visitor, spread, hfa, amount, code};
    };
    set(1, 17, 2, -3, 3, 0, 4);     // Chicago at Dallas, no bet
    set(2, 1, 6, 7, 2, 1250, 9);    // on Atlanta at San Francisco
    set(3, 7, 24, 3.5f, 3, 40, 8);  // on the NY Gnts against Buffalo
    set(4, 13, 10, -2, 4, 0, 3);    // on the NY Jts at Miami
    set(5, 5, 12, 0, 3, 0, 1);      // Detroit at Philadelphia, no bet
    // Games 6 to 10 only fill the week up to its ten games; their team numbers, 16 to 20 and 21 to
    // 25, stay inside 1-28.
    for (int k = 6; k <= 10; ++k) set(k, k + 10, k + 15, 1.5f, 3, 0, 1);
    st.plays = {
        {"DALLAS", "Chicago", -3}, {"Atlanta", "SAN FRANCISCO", 7}, {"Buffalo", "NY GNTS", 3.5f}};
    // The total is set by hand and must equal the amounts above: 1250 + 40 = 1290. Change a bet
    // and this has to change with it.
    st.weekBetTotal = 1290;
    run.p.week.chosenVigorish = 0.1f;
    run.p.week.resultsMode = 1;
    // The file starts with nonzero values throughout so that a reset can be told from a field
    // nobody wrote. The week's own counters must go to zero, while plBefore and betsWonBefore must
    // survive.
    run.Edit([](FootballFile& f) {
      WeekRecord w = ReadWeekRecord(f);
      w.weekTally = "12345678";
      w.plWeek = 55;
      w.plBefore = 123;
      w.betTiesWeek = 2;
      w.pickTiesWeek = 1;
      w.betsWonBefore = 9;
      WriteWeekRecord(f, w);
      SlateRecord old;
      old.homeTeam = 20;
      old.betAmount = 77;
      old.pickBetCode = 6;
      old.reviewMark = "W   ";
      // All fourteen slots get the same old bet, including the four past the week's ten games, so
      // stale data left in an unused slot would show.
      for (int k = 1; k <= 14; ++k) WriteSlateRecord(f, k, old);
    });
  }

  int Show() {
    return run.Run([](Program& p) { return ShowPlaysSummary(p); });
  }

  // Records are 32 bytes and count from 1, so record 31 starts at byte 960. The file is read anew
  // on each call, which makes the result what is on disk and not what the program holds in memory.
  std::string RecordBytes(int record) {
    const std::string all = ReadWholeFile(run.folder.File("FOOTBALL.DAT"));
    return all.substr(static_cast<size_t>(32 * (record - 1)), 32);
  }
};

// The length 4 is passed explicitly because the encoded number may contain zero bytes, at which a
// plain C string conversion would stop.
std::string Mbf(float v) {
  uint8_t b[4];
  SingleToMbf(v, b);
  return std::string(reinterpret_cast<const char*>(b), 4);
}

// Builds the expected record by hand, independently of WriteSlateRecord: 4 bytes for the home
// team, 4 blanks, five 4-byte numbers and the 4-character review mark, 32 in all.
std::string SlateBytes(float home, float visitor, float spread, float hfa, float amount,
                       float code) {
  return Mbf(home) + "    " + Mbf(visitor) + Mbf(spread) + Mbf(hfa) + Mbf(amount) + Mbf(code) +
         "N   ";
}

// The slate of week 3 occupies records 31 to 44, so game k is found in record 30 + k. Comparing
// raw bytes also pins the blank filler and the number format, which reading back through
// ReadSlateRecord would hide.
TEST_F(AnalysisSummary, StoresEverySlateRecordAndResetsTheWeek) {
  run.con.Type("c");
  ASSERT_EQ(Show(), 0);
  EXPECT_EQ(RecordBytes(31), SlateBytes(17, 2, -3, 3, 0, 4));
  EXPECT_EQ(RecordBytes(32), SlateBytes(1, 6, 7, 2, 1250, 9));
  EXPECT_EQ(RecordBytes(33), SlateBytes(7, 24, 3.5f, 3, 40, 8));
  EXPECT_EQ(RecordBytes(34), SlateBytes(13, 10, -2, 4, 0, 3));
  // Beyond the week's ten games: zeros, code 0, review mark "N".
  const std::string empty = std::string(4, '\0') + "    " + std::string(20, '\0') + "N   ";
  // Slots 11 to 14 held home team 20, a 77 bet and code 6 before. An unused slot gets code 0, not
  // the 1 of a real game without a play.
  for (int r = 41; r <= 44; ++r) EXPECT_EQ(RecordBytes(r), empty) << r;
  EXPECT_EQ(RecordBytes(45),
            std::string(ReadWholeFile(run.folder.File("FOOTBALL.DAT"))).substr(44 * 32, 32));

  // A fresh handle reads the week record back after the program has finished with the file.
  FootballFile f;
  ASSERT_TRUE(OpenFootballFile(f, run.folder.File("FOOTBALL.DAT")));
  WeekRecord w = ReadWeekRecord(f);
  EXPECT_EQ(w.weekTally, "00000000");
  EXPECT_EQ(w.plWeek, 0);
  EXPECT_EQ(w.plBefore, 123);
  EXPECT_EQ(w.betTiesWeek, 0);
  EXPECT_EQ(w.settingsText, "1 31");
  EXPECT_EQ(w.pickTiesWeek, 0);
  EXPECT_EQ(w.betsWonBefore, 9);
}

TEST_F(AnalysisSummary, PlaysListAndMenu) {
  run.con.Key(kF10);
  ASSERT_EQ(Show(), 0);
  const std::string stars(60, '*');
  EXPECT_EQ(run.Line(1), Placed({{10, stars}}));
  EXPECT_EQ(run.Line(2), Placed({{25, "That's The Last Game ... "}}));
  EXPECT_EQ(run.Line(4), Placed({{18, "There Are  3  Plays For Week # 3 .  They Are:"}}));
  EXPECT_EQ(run.Line(6), Placed({{20, "DALLAS"}, {36, "- 3"}, {45, "vs. Chicago"}}));
  EXPECT_EQ(run.Line(7), Placed({{20, "Atlanta"}, {36, "+ 7"}, {45, "vs. SAN FRANCISCO"}}));
  EXPECT_EQ(run.Line(8), Placed({{20, "Buffalo"}, {36, "+ 3.5"}, {45, "vs. NY GNTS"}}));
  // The closing line moves with the list: plays start on row 6, one row apiece, then one blank
  // row. Three plays put it on row 10, and none puts it on row 7.
  EXPECT_EQ(run.Line(10), Placed({{56, "GOOD LUCK!!"}}));
  EXPECT_EQ(run.Line(11), Placed({{10, stars}}));
  EXPECT_EQ(run.Attr(6, 20), kCue);
  EXPECT_EQ(run.Line(25), Placed({{4, " V  View Bets  "},
                                  {20, " B  Print Bets "},
                                  {36, " P  Print Plays "},
                                  {53, " C  Continue "},
                                  {67, "F10 Quit "}}));
  // Only the first choice blinks, marking it as the one a bare Enter takes; the other keys have
  // the steady colour.
  EXPECT_EQ(run.Attr(25, 4), kChoiceBlinking);
  EXPECT_EQ(run.Attr(25, 20), kKeyName);
  EXPECT_EQ(run.Attr(25, 23), kKeyCaption);
}

TEST_F(AnalysisSummary, NoPlaysAndPickEm) {
  run.p.analysis.plays = {{"Chicago", "DALLAS", 0}};
  run.con.Key(kF10);
  ASSERT_EQ(Show(), 0);
  // A zero spread has no sign and number to print, so words replace them, starting one column
  // further left than a signed spread.
  EXPECT_EQ(run.Line(6), Placed({{20, "Chicago"}, {35, "Pick 'em"}, {45, "vs. DALLAS"}}));
  // Show() is tied to the fixture's own run, so the empty case needs a separate one, whose play
  // list was never filled.
  AnalysisRun none{false, 3};
  none.con.Key(kF10);
  ASSERT_EQ(none.Run([](Program& p) { return ShowPlaysSummary(p); }), 0);
  EXPECT_EQ(none.Line(4), Placed({{18, "There Are  0  Plays For Week # 3 .  They Are:"}}));
  EXPECT_EQ(none.Line(7), Placed({{56, "GOOD LUCK!!"}}));
}

TEST_F(AnalysisSummary, BettingSummaryAndBack) {
  // F10 quits straight from the Betting Summary, which leaves that screen standing for the checks
  // below.
  run.con.Type("v").Key(kF10);
  ASSERT_EQ(Show(), 0);
  EXPECT_EQ(run.Line(1), Placed({{27, "Betting Summary - Week # 3"}}));
  EXPECT_EQ(run.Line(2), Placed({{27, "---------------------------"}}));
  EXPECT_EQ(run.Line(4), Placed({{11, "GAME #      BET      YOUR TEAM     SPREAD         VS."}}));
  EXPECT_EQ(run.Line(5), Placed({{11, "------      ---      ---------     ------         ---"}}));
  // Without a bet the line is told from the home team's side, with its name in capitals and its
  // own spread.
  EXPECT_EQ(run.Line(6),
            Placed({{14, "1"}, {20, "No Bet     DALLAS"}, {46, "- 3"}, {59, "Chicago"}}));
  // Code 9 is a bet on the visitor with the visitor's spread stored, so +7 prints unchanged. The
  // amount is right-aligned in eight columns from 18.
  EXPECT_EQ(
      run.Line(7),
      Placed({{14, "2"}, {18, "  $1,250"}, {31, "Atlanta"}, {46, "+ 7"}, {59, "SAN FRANCISCO"}}));
  // Code 8: the line names the home team, the stored visitor's spread turns round.
  EXPECT_EQ(run.Line(8),
            Placed({{14, "3"}, {18, "     $40"}, {31, "NY GNTS"}, {46, "- 3.5"}, {59, "Buffalo"}}));
  // Code 3: a bet on the visitor under no play.
  EXPECT_EQ(run.Line(9),
            Placed({{14, "4"}, {18, "      $0"}, {31, "NY Jts"}, {46, "+ 2"}, {59, "MIAMI"}}));
  EXPECT_EQ(
      run.Line(10),
      Placed({{14, "5"}, {20, "No Bet     PHILADELPHIA"}, {45, "Pick 'em"}, {59, "Detroit"}}));
  // Game k stands on row 5 + k, so game 10 is on row 15, its number right-aligned to end in column
  // 14. The rule, the total and the double rule follow on the next three rows.
  EXPECT_EQ(run.Text(15, 11, 4), "  10");
  EXPECT_EQ(run.Line(16), Placed({{18, "--------"}}));
  EXPECT_EQ(run.Line(17), Placed({{18, "  $1,290   Total Amount Bet"}}));
  EXPECT_EQ(run.Line(18), Placed({{18, "========"}}));
  EXPECT_EQ(run.Text(25, 7, 12), " View Picks ");
  EXPECT_TRUE(run.FlashSeen(25, 4, 6, kKeyPressed));

  // The first run has ended with F10, so the way back needs a second one with the same games.
  // Enter takes the blinking choice, which now leads back to the plays.
  AnalysisRun back{false, 3};
  back.p.analysis = run.p.analysis;
  back.con.Type("v\r").Key(kF10);
  ASSERT_EQ(back.Run([](Program& p) { return ShowPlaysSummary(p); }), 0);
  EXPECT_EQ(back.Line(4), Placed({{18, "There Are  3  Plays For Week # 3 .  They Are:"}}));
  // Row 12 held game 7 of the longer table; the shorter plays list must not leave it behind.
  EXPECT_EQ(back.Line(12), std::string(80, ' '));
  EXPECT_EQ(back.Text(25, 7, 12), " View Bets  ");
}

// Fourteen games are the most a slate holds: the last is on row 19, and the double rule three rows
// further down on 22, still clear of the menu on row 25.
TEST_F(AnalysisSummary, FourteenGamesEndOnRowTwentyTwo) {
  run.SetWeek(1);
  for (int k = 11; k <= 14; ++k)
    run.p.analysis.games[static_cast<size_t>(k)] = {k, k + 1, 1, 3, 0, 1};
  run.con.Type("V").Key(kF10);
  ASSERT_EQ(Show(), 0);
  EXPECT_EQ(run.Line(22), Placed({{18, "========"}}));
}

TEST_F(AnalysisSummary, KeysAndMouse) {
  AnalysisRun mouse{true, 3};
  mouse.p.analysis = run.p.analysis;
  // The x is refused with a beep; the click falls inside the C choice, which starts in column 53,
  // and ends the summary as the key would.
  mouse.con.Type("x").Click(25, 54);
  ASSERT_EQ(mouse.Run([](Program& p) { return ShowPlaysSummary(p); }), 0);
  EXPECT_EQ(mouse.Beeps(), 1);
  EXPECT_TRUE(mouse.FlashSeen(25, 53, 55, kKeyPressed));
}

TEST_F(AnalysisSummary, PrintPlaysAndPrintBets) {
  run.con.SetPrinterReady(true);
  run.con.Type("pb").Key(kF10);
  ASSERT_EQ(Show(), 0);
  const std::string& out = run.con.Printed();
  EXPECT_EQ(PrintedLine(out, 0), "QUENTARO  1993  Week # 3  (09/19/93)  Plays");
  EXPECT_EQ(PrintedLine(out, 1), "");
  EXPECT_EQ(PrintedLine(out, 2), "                 There Are  3  Plays For Week # 3 .  They Are:");
  // Placed pads its line with blanks, but the printed lines have none at the end, so they are cut
  // here. For a line of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, which
  // yields an empty string.
  auto plain = [](const std::vector<std::pair<int, std::string>>& pieces) {
    std::string line = Placed(pieces);
    return line.substr(0, line.find_last_not_of(' ') + 1);
  };
  EXPECT_EQ(PrintedLine(out, 4), plain({{20, "DALLAS"}, {36, "- 3"}, {45, "vs. Chicago"}}));
  EXPECT_EQ(PrintedLine(out, 6), plain({{20, "Buffalo"}, {36, "+ 3.5"}, {45, "vs. NY GNTS"}}));
  const size_t feed = out.find('\f');
  // This has to stop the test: with npos, feed + 1 would be 0 and the plays page would be taken
  // for the bets page.
  ASSERT_NE(feed, std::string::npos);
  const std::string bets = out.substr(feed + 1);
  EXPECT_EQ(PrintedLine(bets, 0), "QUENTARO  1993  Week # 3  (09/19/93)  Bets");
  EXPECT_EQ(PrintedLine(bets, 2),
            "          GAME #      BET      YOUR TEAM     SPREAD         VS.");
  EXPECT_EQ(
      PrintedLine(bets, 5),
      plain({{14, "2"}, {18, "  $1,250"}, {31, "Atlanta"}, {46, "+ 7"}, {59, "SAN FRANCISCO"}}));
  EXPECT_EQ(bets.back(), '\f');
  EXPECT_TRUE(run.FlashSeen(25, 36, 38, kKeyPressed));
  EXPECT_TRUE(run.FlashSeen(25, 20, 22, kKeyPressed));
}

TEST_F(AnalysisSummary, NoPrinterEscReturnsToTheList) {
  run.con.Type("p").Key(kEsc).Key(kF10);
  ASSERT_EQ(Show(), 0);
  EXPECT_EQ(run.con.Printed(), "");
  EXPECT_EQ(run.Line(4), Placed({{18, "There Are  3  Plays For Week # 3 .  They Are:"}}));
  // The printer dialog had covered this part of row 22; it must be blank again once Esc has closed
  // it.
  EXPECT_EQ(run.Text(22, 43, 10), std::string(10, ' '));
}

TEST_F(AnalysisSummary, APageThePrinterStopsTakingIsReportedAtOnce) {
  run.con.SetPrinterReady(true);
  // The title takes 43 characters, so the printer gives out soon after it, before the first play
  // is printed.
  run.con.SetPrinterFailAfter(50);
  run.con.Type("p").Key(kEsc).Key(kF10);
  ASSERT_EQ(Show(), 0);
  // Exactly the accepted characters are on paper: no retry and no closing form feed came after the
  // failure.
  EXPECT_EQ(run.con.Printed().size(), 50u);
  EXPECT_TRUE(run.TextSeen(22, 45, "     Print Cancelled...    "));  // the dialog's answer
  EXPECT_EQ(run.Line(4), Placed({{18, "There Are  3  Plays For Week # 3 .  They Are:"}}));
  EXPECT_EQ(run.p.screen.printerFaults, std::vector<std::string>{kHeadlessPrinterFault});
}

TEST_F(AnalysisSummary, AFailedWriteIsReported) {
  // FOOTBALL.DAT is not a file that can be written.
  std::filesystem::remove(run.folder.File("FOOTBALL.DAT"));
  // A directory of the same name makes opening the file for writing fail. The file has to be
  // removed first, since the directory cannot be created over it.
  std::filesystem::create_directory(run.folder.File("FOOTBALL.DAT"));
  // Neither C nor F10 is typed, yet the summary ends, with 1 where those two give 0.
  run.con.Type(" ");
  EXPECT_EQ(Show(), 1);
  bool named = false;
  for (int r = 1; r <= 25; ++r)
    if (run.Line(r).find("FOOTBALL.DAT") != std::string::npos) named = true;
  EXPECT_TRUE(named);
}

// ---- team history ------------------------------------------------------------

// Opens the box and stops while it waits for its key, to read what it shows.
void OpenHistory(AnalysisRun& run, int home, int visitor) {
  // No key is typed beforehand, so the wait for one throws and the drawn box stays on the screen.
  // A test that had queued a key would close the box and fail here.
  EXPECT_THROW(ShowHistory(run.p, home, visitor), HeadlessExhausted);
}

// Philadelphia (5) and Dallas (17) met twice in 1992 and again in the playoffs.
TEST(AnalysisHistory, ThreeMeetings) {
  AnalysisRun run;
  OpenHistory(run, kDallas, 5);
  // The bar is joined in a loop because the character takes several bytes in UTF-8, so the
  // count-and-char constructor of std::string cannot repeat it.
  EXPECT_EQ(
      run.Text(19, 9, 62), "╔" + [] {
        std::string e;
        for (int i = 0; i < 60; ++i) e += "═";
        return e;
      }() + "╗");
  EXPECT_EQ(run.Text(20, 13, 56), "Date       Visitor      Score   Home       Score  H.T.S.");
  // Columns count from 1 and string positions from 0, hence substr(9, 60) for column 10. The row
  // follows the venue of that game, not the order of the arguments: Dallas was passed as home team
  // but is the visitor here.
  EXPECT_EQ(
      run.Text(21, 10, 60),
      Placed({{10, " 10/04/92   Dallas            7  PHILADELPHIA   31   -3.5"}}).substr(9, 60));
  EXPECT_EQ(
      run.Text(22, 10, 60),
      Placed({{10, " 11/01/92   Philadelphia     10  DALLAS         20   -4"}}).substr(9, 60));
  EXPECT_EQ(
      run.Text(23, 10, 60),
      Placed({{10, " 01/10/93*  Philadelphia     10  DALLAS         34   -6.5"}}).substr(9, 60));
  EXPECT_EQ(run.Text(24, 42, 24), "│ * = Post Season Game │");
  EXPECT_EQ(run.Attr(21, 11), kFrame);
  EXPECT_EQ(run.Attr(23, 60), kFrame);
}

TEST(AnalysisHistory, TeamsThatDidNotMeet) {
  AnalysisRun run;
  OpenHistory(run, 1, kChicago);  // San Francisco and Chicago
  EXPECT_EQ(run.Text(21, 11, 40), "  Teams Did Not Play In 1992            ");
  EXPECT_EQ(run.Text(22, 11, 40), std::string(40, ' '));
}

TEST(AnalysisHistory, WorkingLineAndCloseMark) {
  AnalysisRun run(true);
  OpenHistory(run, 1, kChicago);
  // With a mouse the close mark takes the place of the box's top left corner.
  EXPECT_EQ(run.Text(19, 9, 1), "■");
  EXPECT_EQ(run.Attr(20, 10), kFrame);
}

TEST(AnalysisHistory, AnyKeyOrTheCloseMarkBringsTheScreenBack) {
  for (int how = 0; how < 3; ++how) {
    AnalysisRun run(true);
    run.con.Type(kToAnalysisForHistory).Type("h");
    if (how == 0) run.con.Key(kF10);
    if (how == 1) run.con.Key(kEsc);
    if (how == 2) run.con.Click(22, 30).Click(19, 9);  // only the close mark reacts
    // Whatever closed the box, this second F10 is the one that quits the analysis. For how == 0 it
    // shows that the first F10 only closed the box.
    run.con.Key(kF10);
    ASSERT_EQ(run.Analyse(false), 0) << how;
    // Rows 19, 21 and 23 lie under the box, so their old contents prove that the covered part was
    // put back.
    EXPECT_EQ(run.Line(19), Placed({{1, " $ Bet This Week:   $ 0 ( 0 )"}})) << how;
    EXPECT_EQ(run.Line(21), std::string(80, ' ')) << how;
    EXPECT_EQ(run.Line(23), Placed({{1, "Please Enter Your Choice..."}})) << how;
    EXPECT_TRUE(run.FlashSeen(25, 13, 15, kKeyPressed)) << how;
  }
}

// ---- Run This Weeks Games ------------------------------------------------------

SlateRecord Stored(float home, float visitor, float spread, float hfa, float amount, float code) {
  SlateRecord r;
  // The numbers stay floats, as in the record, so that a test can store damaged values such as
  // team 40 or code 2.5.
  r.homeTeam = home;
  r.visitorTeam = visitor;
  r.pickSpread = spread;
  r.homeFieldAdvantage = hfa;
  r.betAmount = amount;
  r.pickBetCode = code;
  return r;
}

int RunGames(AnalysisRun& run) {
  return run.Run([](Program& p) { return RunThisWeeksGames(p); });
}

TEST(AnalysisRunGames, EscAtTheIntroductionGoesBack) {
  AnalysisRun run;
  run.con.Key(kEsc);
  EXPECT_EQ(RunGames(run), -1);
  // Giving up at the introduction must leave run mode off, or later questions would offer stored
  // values.
  EXPECT_FALSE(run.p.analysis.runMode);
}

TEST(AnalysisRunGames, GamesPlayedFromTheSchedule) {
  AnalysisRun run;  // week 5
  // Minnesota at San Francisco is in week 5 (3 and 4 games played); New England has
  // no home game that week, so game 2 keeps game 1's counts.
  run.StoreSlate({Stored(1, 22, -3, 3, 0, 4), Stored(14, 6, -3, 3, 0, 4)});
  // The first Enter leaves the introduction. Game 1 is then analysed and left with n, and game 2
  // stays on screen for the checks: row 7 is the visitor, row 8 the home team.
  run.con.Type("\r").Type("-3\r\r\r\rn").Type("-3\r\r\r\r").Key(kF10);
  ASSERT_EQ(RunGames(run), 0);
  EXPECT_EQ(run.Text(7, 1, 7), "Atlanta");
  EXPECT_EQ(run.Text(7, 73, 3), " 3 ");
  EXPECT_EQ(run.Text(8, 73, 3), " 4 ");
}

TEST(AnalysisRunGames, NoHomeGameBeforeTheFirstGivesTheWeekAndZero) {
  AnalysisRun run;
  // New England comes first this time, so there are no earlier counts to keep: the visitor's row
  // shows the week number 5 and the home team's row 0.
  run.StoreSlate({Stored(14, 22, -3, 3, 0, 4)});
  run.con.Type("\r").Type("-3\r\r\r\r").Key(kF10);
  ASSERT_EQ(RunGames(run), 0);
  EXPECT_EQ(run.Text(7, 73, 3), " 5 ");
  EXPECT_EQ(run.Text(8, 73, 3), " 0 ");
}

TEST(AnalysisRunGames, DamagedSlateRecordsReadSafely) {
  AnalysisRun run;
  // A team number outside 1-28 and a code that is not a whole number 1-9.
  run.StoreSlate({Stored(40, 2, 3, 3, 0, 2.5f)});
  run.con.Type("\r").Key(kF10);
  ASSERT_EQ(RunGames(run), 0);
  // Team 40 gives an empty name instead of a read outside the table. The damaged code leaves the
  // stored 3 with its sign unturned, as a home team's spread.
  EXPECT_EQ(run.Text(8, 15, 26), "What Is The Spread For ?  ");
  EXPECT_EQ(run.Text(8, 62, 5), "{ 3 }");
}

// The fault mended: $80 on the visitor, Run Again, Next Game keeps the stored
// $50 on the home team, and the saved slate says so.
TEST(AnalysisRunGames, RunAgainKeepsTheStoredBetInTheSlate) {
  AnalysisRun run(false, 22);  // one game
  // The week's total must already contain the stored $50, because a new bet replaces the old one
  // in it: 50 - 50 + 80 = 80, and Run Again brings it back to 50.
  run.p.week.stakeTotal = 50;
  run.StoreSlate({Stored(kDallas, kChicago, -3, 3, 50, 5)});
  run.con.Type("\r");                         // the introduction
  run.con.Type("-3\r\r\r\r").Type("b280\r");  // $80 on the visitor
  run.con.Type("r").Type("-3\r\r\r\r");       // Run Again
  // C also works from the Betting Summary, which therefore remains on screen for the last two
  // checks.
  run.con.Type("n").Type("v").Type("c");      // Next Game, the bets, Continue
  ASSERT_EQ(RunGames(run), 0);
  const SlateRecord r = run.SlateOnDisk(1);
  EXPECT_EQ(r.homeTeam, kDallas);
  EXPECT_EQ(r.visitorTeam, kChicago);
  EXPECT_EQ(r.betAmount, 50);
  // Only the side of the bet is compared, since the full code also depends on the pick the
  // analysis arrives at.
  EXPECT_EQ(BetOnOf(PickBetCodeOf(r.pickBetCode)), BetOn::Home);
  EXPECT_EQ(r.reviewMark, "N   ");
  EXPECT_FLOAT_EQ(run.p.analysis.weekBetTotal, 50);
  EXPECT_EQ(run.Line(6),
            Placed({{14, "1"}, {18, "     $50"}, {31, "DALLAS"}, {46, "- 3"}, {59, "Chicago"}}));
  EXPECT_EQ(run.Line(8), Placed({{18, "     $50   Total Amount Bet"}}));
}

// Replaying a week with Enter keeps its stored lines: the saved slate still
// carries the stored spread (it used to be rewritten as Pick 'Em).
TEST(AnalysisRunGames, BareEntersKeepTheStoredSpreadInTheSlate) {
  AnalysisRun run(false, 22);  // one game
  run.StoreSlate({Stored(kDallas, kChicago, -7.5f, 3, 0, 1)});
  // After the introduction, the four Enters take the stored spread, confirm it, take the stored
  // advantage and go on to the analysis; n and c then save the slate.
  run.con.Type("\r").Type("\r\r\r\r").Type("n").Type("c");
  ASSERT_EQ(RunGames(run), 0);
  EXPECT_EQ(run.Beeps(), 0);
  const SlateRecord r = run.SlateOnDisk(1);
  EXPECT_EQ(r.homeTeam, kDallas);
  // Stored from the pick side: the home team's spread is the one kept.
  EXPECT_FLOAT_EQ(HomeSpreadOf(r.pickSpread, PickBetCodeOf(r.pickBetCode)), -7.5f);
  EXPECT_FLOAT_EQ(r.homeFieldAdvantage, 3);
}

}  // namespace
}  // namespace q::test
