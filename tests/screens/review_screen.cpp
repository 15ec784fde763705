// The review screen on the headless console: the frame and a game's lines,
// the score entry and its confirmation, the two menus and the results panel.
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>

#include "screen/colours.h"
#include "screens/review_fixture.h"
#include "support/printed.h"

namespace q::test {
namespace {

std::string Pad(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

TEST(ReviewScreen, FrameGameAndPanelAfterASettledGame) {
  ReviewRun run;
  run.SaveSlate(
      5, {SavedGame(kDallas, kNyGiants, -3, 5, 100), SavedGame(kSanFrancisco, 2, 2.5f, 7)}, 0.1f);
  run.Start(6);
  run.con.Type("24\r17\rY");
  run.RunToEnd();
  ExpectScreen(run, "review_settled_game");
}

// Bet and Play lines (row 10 from column 13 and from column 53) for every
// code, with Dallas at home giving 3 points to the Giants.
TEST(ReviewScreen, FrameBlanksRowTwentyFive) {
  ReviewRun run;
  run.SaveSlate(5, {SavedGame(kDallas, kNyGiants, -3, 5, 100)});
  run.Start(6);
  MoveCursor(run.p.screen, 25, 24);
  WriteAttr(run.p.screen, "      ( ◄─┘ ) To Select", kKeyHelp);
  run.RunToEnd();  // at the first score
  EXPECT_EQ(run.Text(25, 1, 80), std::string(80, ' '));
  EXPECT_EQ(run.Attr(25, 30), kFrame);
}

TEST(ReviewScreen, BetAndPlayLinesForEveryCode) {
  struct Case {
    int code;
    float homeSpread;
    const char* bet;
    const char* play;
  } cases[] = {
      {1, -3, "None  {DALLAS  -3 }", " None"},
      {2, -3, "$ 100 on DALLAS  -3 ", "None"},
      {3, -3, "$ 100 on NY Gnts  + 3 ", "None"},
      {4, -3, "None", "DALLAS  -3 "},
      {5, -3, "$ 100 on DALLAS  -3 ", "DALLAS  -3 "},
      {6, -3, "$ 100 on NY Gnts  + 3 ", "DALLAS  -3 "},
      {7, -3, "None", "NY Gnts  + 3 "},
      {8, -3, "$ 100 on DALLAS  -3 ", "NY Gnts  + 3 "},
      {9, -3, "$ 100 on NY Gnts  + 3 ", "NY Gnts  + 3 "},
      {1, 0, "None  {DALLAS  Pick 'em}", " None"},
      {9, 6.5f, "$ 100 on NY Gnts  -6.5 ", "NY Gnts  -6.5 "},
      {2, 0, "$ 100 on DALLAS  Pick 'em", "None"},
  };
  for (const Case& c : cases) {
    ReviewRun run;
    float amount = c.code == 1 || c.code == 4 || c.code == 7 ? 0 : 100;
    run.SaveSlate(5, {SavedGame(kDallas, kNyGiants, c.homeSpread, c.code, amount)});
    run.Start(6);
    run.con.Key(kF10);
    EXPECT_EQ(run.Run(), 0);
    SCOPED_TRACE("code " + std::to_string(c.code));
    EXPECT_EQ(run.Text(10, 13, 34), Pad(c.bet, 34));
    EXPECT_EQ(run.Text(10, 53, 27), Pad(c.play, 27));
    EXPECT_EQ(run.Text(7, 31, 2), "0 ");
    EXPECT_EQ(run.Text(7, 70, 2), "0 ");
  }
}

TEST(ReviewScreen, ScoresAreTypedAtABlockCursor) {
  ReviewRun run;
  run.SaveSlate(5, {SavedGame(kDallas, kNyGiants, -3, 2, 100)});
  run.Start(6);
  run.con.Type("24\r1");
  run.RunToEnd();
  EXPECT_TRUE(run.p.screen.cursorVisible);
  EXPECT_TRUE(run.p.screen.cursorBlock);
  EXPECT_EQ(run.p.screen.row, 7);
  EXPECT_EQ(run.p.screen.col, 71);
}

TEST(ReviewScreen, EscInTheConfirmationAsksForBothScoresAgain) {
  auto make = [] {
    auto run = std::make_unique<ReviewRun>();
    run->SaveSlate(5, {SavedGame(kDallas, kNyGiants, -3, 2, 100)}, 0.1f);
    run->Start(6);
    return run;
  };
  auto box = make();
  box->con.Type("24\r17\r");
  box->RunToEnd();
  EXPECT_EQ(box->Text(14, 25, 31), "Scores Correct ?  (Yes/No/Skip)");
  EXPECT_EQ(box->Attr(14, 44), kAlert);
  EXPECT_EQ(box->Attr(14, 45), kBody);
  EXPECT_EQ(box->Attr(16, 40), kShadowOver);  // shadow
  EXPECT_EQ(box->Text(13, 22, 1), "╔");

  for (const char* answer : {"\x1b", "n", "N"}) {
    auto again = make();
    const std::string before = again->Bytes();
    again->con.Type("24\r17\r").Key(answer);
    again->RunToEnd();
    EXPECT_EQ(again->Text(7, 31, 2), "0 ");
    EXPECT_EQ(again->Text(7, 70, 2), "0 ");
    // The box is gone and the screen under it is back.
    EXPECT_EQ(again->Text(14, 22, 39), "┐" + std::string(11, ' ') + "└───────────┘" +
                                           std::string(4, ' ') + "┌────┐" + std::string(4, ' '));
    EXPECT_EQ(again->Text(13, 36, 9), "▒▒▒▒▒▒▒▒▒");
    EXPECT_EQ(again->Bytes(), before);
  }

  // The scores typed after Esc are the ones settled: 20 - 3 against 17.
  auto run = make();
  run->con
      .Type(
          "24\r17\r\x1b"
          "20\r17\ry")
      .Key(kF10);
  EXPECT_EQ(run->Run(), 0);
  EXPECT_EQ(run->Text(13, 36, 9), "   Tie   ");
  FootballFile f = run->File();
  EXPECT_EQ(ReadSlateRecord(f, 1).reviewMark, "T   ");
  EXPECT_EQ(ReadTeamRecord(f, kDallas).stats[4], 20);
}

TEST(ReviewScreen, RefusedKeysBeepAndChangeNothing) {
  ReviewRun run;
  run.SaveSlate(5, {SavedGame(kDallas, kNyGiants, -3, 2, 100)}, 0.1f);
  run.Start(6);
  // A letter and a minus in the score, a third digit (the field starts
  // again), a wrong answer, then P and an arrow in the menu.
  run.con.Type("x-123\r17\rqY").Key(kUp).Type("P");
  run.RunToEnd();
  EXPECT_EQ(run.Beeps(), 5);
  EXPECT_EQ(run.Text(7, 31, 2), "  ");
  EXPECT_EQ(run.Text(13, 36, 9), " You Lost");  // 0 - 3 against 17
  EXPECT_EQ(run.Text(23, 26, 28), "Please enter your choice  N ");
}

TEST(ReviewScreen, EnterAloneSettlesNilNil) {
  ReviewRun run;
  run.SaveSlate(5, {SavedGame(kDallas, kNyGiants, 0, 5, 20)});
  run.Start(6);
  run.con.Type("\r\rY").Key(kF10);
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(run.Text(13, 36, 9), "   Tie   ");
  EXPECT_EQ(run.Text(24, 1, 20), "   * Plus 1 Tie(s)  ");
  EXPECT_EQ(run.Text(25, 1, 20), "  ** Plus 1 Tie(s)  ");
  EXPECT_EQ(run.Text(16, 41, 1), "*");
  EXPECT_EQ(run.Attr(16, 41), kHeading + kBlinkAttr);
  EXPECT_EQ(run.Text(16, 79, 2), "**");
  EXPECT_EQ(run.Attr(16, 80), kHeading + kBlinkAttr);
  EXPECT_EQ(ReadSlateRecord(run.File(), 1).reviewMark, "T   ");
}

TEST(ReviewScreen, TabSwitchesThePlayerArea) {
  auto make = [](const std::string& keys) {
    auto run = std::make_unique<ReviewRun>();
    run->SaveSlate(5, {SavedGame(kDallas, kNyGiants, -3.5f, 2, 100)}, 0.1f);
    run->Edit([](FootballFile& f) {
      WeekRecord w = ReadWeekRecord(f);
      w.plBefore = 250;
      WriteWeekRecord(f, w);
    });
    run->Start(6);
    run->con.Type(keys);
    return run;
  };
  auto once = make("24\r21\rY\t");
  once->RunToEnd();
  EXPECT_EQ(once->Text(13, 36, 9), " You Lost");
  EXPECT_EQ(once->Text(19, 6, 31), "P/L Last Week:     -$110.00    ");
  EXPECT_EQ(once->Text(21, 6, 32), "P/L YTD:     +$140.00           ");
  EXPECT_EQ(once->Text(25, 32, 19), " Tab  % Statistics ");
  EXPECT_EQ(once->p.week.resultsMode, 0);

  auto twice = make("24\r21\rY\t\t");
  twice->RunToEnd();
  EXPECT_EQ(twice->Text(19, 6, 31), "Player Last Week % :   0.0 %   ");
  EXPECT_EQ(twice->Text(21, 6, 32), "Player Year To Date % :   0.0 % ");
  EXPECT_EQ(twice->Text(25, 32, 19), " Tab  $ Statistics ");
  EXPECT_EQ(twice->p.week.resultsMode, 1);

  // The mode is written with the next reviewed game, and the refresh
  // prints the dollar view.
  auto thrice = make("24\r21\rY\t\t\tN\r\rY");
  thrice->con.Key(kF10);
  EXPECT_EQ(thrice->Run(), 0);
  EXPECT_EQ(ReadWeekRecord(thrice->File()).settingsText, "1 50");
  EXPECT_EQ(thrice->Text(21, 6, 32), "P/L YTD:     +$140.00           ");
}

// Figures too wide for the dollar pattern come out longer; the blanks of the
// dollar view still follow them instead of cutting into them.
TEST(ReviewScreen, WideDollarFiguresKeepTheirBlanksBehind) {
  ReviewRun run;
  run.SaveSlate(5, {SavedGame(kDallas, kNyGiants, -3, 2, 100)}, 0.1f, 0);
  run.Edit([](FootballFile& f) {
    WeekRecord w = ReadWeekRecord(f);
    w.plWeek = 1500000;
    w.plBefore = 600000;
    WriteWeekRecord(f, w);
  });
  run.Start(6);
  run.con.Key(kF10);
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(run.Text(19, 6, 34), "P/L Last Week: %+$1,500,000.00    ");
  EXPECT_EQ(run.Text(21, 6, 35), "P/L YTD: %+$2,100,000.00           ");
}

TEST(ReviewScreen, QuitDuringAGameKeepsTheGamesBefore) {
  ReviewRun run;
  run.SaveSlate(5,
                {SavedGame(kDallas, kNyGiants, -3, 5, 100), SavedGame(kSanFrancisco, 2, 1, 3, 40)});
  run.Start(6);
  run.con.Type("24\r17\rYN2").Key(kF10);
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(run.last.place, Place::Quit);
  FootballFile f = run.File();
  EXPECT_EQ(ReadSlateRecord(f, 1).reviewMark, "W   ");
  EXPECT_EQ(ReadSlateRecord(f, 2).reviewMark, "N   ");
  EXPECT_EQ(ReadTeamRecord(f, kDallas).stats[4], 24);
  EXPECT_EQ(ReadTeamRecord(f, kSanFrancisco).stats[4], 0);
  EXPECT_EQ(ReadTeamRecord(f, kSanFrancisco).atsText, "0-0-0   ");
  EXPECT_EQ(ReadWeekRecord(f).weekTally, " 1 1 1 1");
  EXPECT_EQ(ReadWeekRecord(f).plWeek, 100);

  // F10 in the confirmation box leaves the box on the screen.
  ReviewRun box;
  box.SaveSlate(5, {SavedGame(kDallas, kNyGiants, -3, 5, 100)});
  box.Start(6);
  const std::string before = box.Bytes();
  box.con.Type("24\r17\r").Key(kF10);
  EXPECT_EQ(box.Run(), 0);
  EXPECT_EQ(box.Text(14, 25, 16), "Scores Correct ?");
  EXPECT_EQ(box.Bytes(), before);
}

TEST(ReviewScreen, EndMenuPrintCopiesTheScreen) {
  ReviewRun run;
  run.con.SetPrinterReady(true);
  run.SaveSlate(22, {SavedGame(kDallas, kNyGiants, -3, 1)});
  run.Start(23);  // the season is over; the Super Bowl is reviewed
  run.con.Type("30\r13\rY");
  run.con.Type("p");
  run.RunToEnd();
  // The P is acknowledged in black on white before the copy.
  bool acknowledged = false;
  for (const auto& snap : run.con.PauseLog()) {
    const Cell& p = snap.cells[22 * 80 + 41];
    if (p.ch == 'P' && p.attr == kPressed) acknowledged = true;
  }
  EXPECT_TRUE(acknowledged);
  // Eight empty lines, the screen with its end menu, a form feed.
  const std::string& out = run.con.Printed();
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(PrintedLine(out, i), "") << i;
  EXPECT_EQ(PrintedLine(out, 8 + 2), run.Text(3, 1, 80));
  EXPECT_EQ(PrintedLine(out, 8 + 6), run.Text(7, 1, 80));
  EXPECT_EQ(PrintedLine(out, 8 + 22), run.Text(23, 1, 80));
  EXPECT_EQ(run.Text(23, 16, 28), "Please enter your choice  P ");
  EXPECT_EQ(PrintedLine(out, 8 + 24),
            "                     P  Print   Tab  $ Statistics   M  Main Menu  F10 Quit      ");
  EXPECT_EQ(out.substr(out.size() - 3), "\r\n\f");
  EXPECT_EQ(std::count(out.begin(), out.end(), '\f'), 1);
  // The end menu stands again.
  EXPECT_EQ(run.Text(23, 16, 28), "Please enter your choice  P ");
  EXPECT_EQ(run.Attr(23, 42), kChoiceBlinking);
  EXPECT_EQ(run.Text(25, 1, 80),
            "                     P  Print   Tab  $ Statistics   M  Main Menu  F10 Quit      ");

  // Enter is the menu's default, Print; other keys beep; Tab, then M.
  ReviewRun end;
  end.con.SetPrinterReady(true);
  end.SaveSlate(22, {SavedGame(kDallas, kNyGiants, -3, 1)});
  end.Start(23);
  end.con.Type("30\r13\rY\rx\tm");
  EXPECT_EQ(end.Run(), 1);
  EXPECT_EQ(end.Beeps(), 1);
  EXPECT_EQ(std::count(end.con.Printed().begin(), end.con.Printed().end(), '\f'), 1);
  EXPECT_EQ(end.p.week.resultsMode, 0);
  EXPECT_EQ(end.p.week.slateState, 0);
  EXPECT_EQ(end.p.week.gamesReviewed, 1);
}

// No printer ready: the printer dialog; Esc cancels, nothing is printed and
// the end menu stands again.
TEST(ReviewScreen, EndMenuPrintWithoutAPrinter) {
  ReviewRun run;
  run.SaveSlate(22, {SavedGame(kDallas, kNyGiants, -3, 1)});
  run.Start(23);
  run.con.Type("30\r13\rY").Type("p").Key(kEsc);
  run.RunToEnd();
  EXPECT_EQ(run.con.Printed(), "");
  bool cancelled = false;
  for (const auto& snap : run.con.PauseLog()) {
    std::string text;
    for (int c = 45; c < 45 + 27; ++c) text += static_cast<char>(snap.cells[21 * 80 + c - 1].ch);
    if (text == "     Print Cancelled...    ") cancelled = true;
  }
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(run.Text(22, 44, 30).find("Print"), std::string::npos);  // the dialog is gone
  EXPECT_EQ(run.Text(23, 16, 28), "Please enter your choice  P ");
  EXPECT_EQ(run.Text(25, 1, 80),
            "                     P  Print   Tab  $ Statistics   M  Main Menu  F10 Quit      ");

  // A printer failing in the middle of the page stops the copy and shows
  // the printer dialog at once; Esc there, and the menu goes on.
  ReviewRun failing;
  failing.con.SetPrinterReady(true);
  failing.con.SetPrinterFailAfter(300);
  failing.SaveSlate(22, {SavedGame(kDallas, kNyGiants, -3, 1)});
  failing.Start(23);
  failing.con.Type("30\r13\rYp").Key(kEsc).Type("m");
  EXPECT_EQ(failing.Run(), 1);
  EXPECT_EQ(failing.con.Printed().size(), 300u);
  EXPECT_TRUE(failing.TextSeen(22, 45, "     Print Cancelled...    "));  // the dialog's answer
  EXPECT_EQ(failing.p.screen.printerFaults, std::vector<std::string>{kHeadlessPrinterFault});
}

TEST(ReviewScreen, MouseClicksStandForKeys) {
  auto make = [] {
    auto run = std::make_unique<ReviewRun>(true);
    run->SaveSlate(
        5, {SavedGame(kDallas, kNyGiants, -3, 5, 100), SavedGame(kSanFrancisco, 2, 1, 3, 40)});
    run->Start(6);
    // Keypad 2, 4, Enter; 1, 7, Enter.
    run->con.Click(12, 73).Click(14, 69).Click(20, 75).Click(12, 69).Click(16, 69).Click(20, 75);
    return run;
  };
  auto scores = make();
  scores->RunToEnd();
  EXPECT_EQ(scores->Text(7, 31, 2), "24");
  EXPECT_EQ(scores->Text(7, 70, 2), "17");
  EXPECT_EQ(scores->Text(11, 67, 13), std::string(13, ' '));  // keypad put away
  EXPECT_EQ(scores->Text(14, 25, 16), "Scores Correct ?");

  // Yes in the box; Tab and Next Game on the menu line; the keypad again.
  auto next = make();
  next->con.Click(14, 45).Click(25, 34).Click(25, 53);
  next->RunToEnd();
  EXPECT_EQ(next->p.week.resultsMode, 0);
  EXPECT_EQ(next->Text(25, 38, 1), " ");  // the menu line is cleared
  EXPECT_EQ(next->Text(19, 6, 14), "P/L Last Week:");
  EXPECT_EQ(next->Text(2, 64, 9), "Game # 2 ");
  EXPECT_EQ(next->Text(11, 67, 13), "╔═══╤═══╤═══╗");
  EXPECT_EQ(ReadSlateRecord(next->File(), 1).reviewMark, "W   ");

  // Skip the second game by its zone, review the third, then F10 on the
  // menu line.
  auto end = make();
  end->con.Click(14, 45).Click(25, 53).Type("\r\r").Click(14, 52);
  end->con.Type("\r\r").Click(14, 45).Click(25, 68);
  EXPECT_EQ(end->Run(), 0);
  EXPECT_EQ(end->Text(2, 64, 9), "Game # 3 ");
  EXPECT_EQ(ReadSlateRecord(end->File(), 2).reviewMark, "N   ");
  EXPECT_EQ(ReadSlateRecord(end->File(), 3).reviewMark, "Y   ");
  // Each click flashed its zone: the F10 zone in bright white on blue.
  bool flashed = false;
  for (const auto& snap : end->con.PauseLog())
    flashed = flashed ||
              (snap.cells[24 * 80 + 66].attr == kKeyPressed && snap.cells[24 * 80 + 66].ch == 'F');
  EXPECT_TRUE(flashed);
}

// A click on row 25 answers only where a key is drawn: the menu after a
// game shows no Print, and the last menu no Main Menu while this week's
// review is done, so a click there neither beeps nor paints the cells.
TEST(ReviewScreen, MenuClicksAnswerOnlyOnTheKeysShown) {
  ReviewRun game(true);
  game.SaveSlate(5, {SavedGame(kDallas, kNyGiants, -3, 2, 100), SavedGame(kSanFrancisco, 2, 1, 3)});
  game.Start(6);
  game.con.Type("17\r3\rY").Click(25, 22).Click(25, 10);
  game.RunToEnd();
  EXPECT_EQ(game.Text(25, 52, 14), " N  Next Game ");
  EXPECT_EQ(game.Beeps(), 0);
  EXPECT_TRUE(game.AttrIs(25, 21, 23, kFrame));

  ReviewRun end(true);
  end.SaveSlate(22, {SavedGame(kDallas, kNyGiants, -3, 2, 100)});
  end.Start(22);  // the Super Bowl's week, its one game reviewed now
  end.con.Type("17\r3\rY").Click(25, 53).Type("m");
  end.RunToEnd();
  EXPECT_EQ(end.Text(25, 21, 10), " P  Print ");
  EXPECT_EQ(end.Text(25, 52, 14), std::string(14, ' ')) << "no Main Menu";
  EXPECT_EQ(end.Beeps(), 1) << "the click gives nothing; M typed beeps once";
  EXPECT_TRUE(end.AttrIs(25, 52, 54, kFrame));
}

}  // namespace
}  // namespace q::test
