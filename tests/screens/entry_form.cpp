// The Data Entry Section on the headless console: the data-type choice, the
// form with its figures, the confirmation and the corrections, and the team
// record written at once.
#include <gtest/gtest.h>

#include <filesystem>

#include "entry/data_entry.h"
#include "screen/colours.h"
#include "screens/entry_fixture.h"

namespace q::test {
namespace {

// Chicago: 87.5 and 86.5 round to 88 and 86 (halves to the even neighbour).
const std::array<float, 6> kChicago = {120, 87.5f, 86.5f, 0, 14, 120};

struct EntryForm : ::testing::Test {
  EntryRun run{1};
  void SetUp() override { run.SetStats(2, kChicago); }
  int Enter() {
    return run.Run([&] { return RunDataEntry(run.p); });
  }
};

TEST_F(EntryForm, DataTypeChoiceTabAndEsc) {
  run.con.Type("x").Key(kTab).Key(kEsc);
  Next end;
  ASSERT_EQ(run.Run([&] { end = RunDataEntry(run.p); }), -1);
  EXPECT_EQ(end.place, Place::DataSection);
  EXPECT_EQ(run.Beeps(), 1);
  EXPECT_EQ(run.Text(7, 23, 32), "       Data Entry Section       ");
  EXPECT_EQ(run.Text(11, 17, 44), "       Select Data Type To Be Entered       ");
  EXPECT_EQ(run.Text(14, 20, 15), "  Weekly Data  ");
  EXPECT_EQ(run.Text(14, 39, 19), " Year To Date Data ");
  EXPECT_EQ(run.Attr(14, 20), kHighlight);
  // After Tab the year-to-date frame blinks and the weekly one is plain.
  EXPECT_EQ(run.Attr(13, 38), kChoiceBlinking);
  EXPECT_EQ(run.Attr(15, 58), kChoiceBlinking);
  EXPECT_EQ(run.Attr(13, 19), kHighlight);
  EXPECT_EQ(run.Text(13, 19, 1), "┌");
  EXPECT_EQ(run.Attr(16, 20), kBlank);
  EXPECT_EQ(run.Attr(14, 59), kBlank);
  EXPECT_EQ(run.Text(25, 57, 22), " Tab  Change Selection");
  EXPECT_EQ(run.Attr(25, 57), kKeyName);
  EXPECT_EQ(run.Attr(25, 63), kKeyPressed);
}

// The introduction's Tab help does not stay under the team picker or the
// statistics form.
TEST_F(EntryForm, RowTwentyFiveIsBlankOnThePickerAndTheForm) {
  run.con.Key(kEnter).Key(kF10);
  ASSERT_EQ(Enter(), 0);
  EXPECT_EQ(run.Text(2, 19, 39), " * * * *  D A T A   E N T R Y  * * * * ");
  EXPECT_EQ(run.Text(25, 1, 80), std::string(80, ' '));

  EntryRun form(1);
  form.con.Key(kEnter).Type("b").Key(kF10);
  ASSERT_EQ(form.Run([&] { RunDataEntry(form.p); }), 0);
  EXPECT_EQ(form.Text(5, 42, 21), "Weekly   Year To Date");
  EXPECT_EQ(form.Text(25, 1, 80), std::string(80, ' '));
}

TEST_F(EntryForm, WeeklyFiguresAreAddedToTheTotals) {
  run.con.Key(kEnter).Type("b");
  run.con.Type("85\r\r\r\r\r\r");
  run.con.Key(kF10);  // at the question: nothing written
  ASSERT_EQ(Enter(), 0);
  // The initial frame blinked black on white, Enter flashed the weekly box.
  EXPECT_EQ(run.Text(2, 37, 7), "Chicago");
  EXPECT_EQ(run.Attr(2, 37), kHighlight);
  EXPECT_TRUE(run.AttrIs(2, 33, 47, kHighlight));
  EXPECT_EQ(run.Text(5, 42, 21), "Weekly   Year To Date");
  EXPECT_EQ(run.Text(6, 42, 21), "──────   ────────────");
  EXPECT_EQ(run.Text(7, 10, 50), "Yards Rushing Offense [ 120 ]?     85         205 ");
  EXPECT_EQ(run.Text(8, 10, 50), "Yards Passing Offense [ 88 ]?       0          88 ");
  EXPECT_EQ(run.Text(9, 10, 50), "Yards Rushing Defense [ 86 ]?       0          86 ");
  EXPECT_EQ(run.Text(11, 10, 50), "Points Scored For     [ 14 ]?       0          14 ");
  EXPECT_EQ(run.Text(12, 10, 50), "Points Scored Against [ 120 ]?      0         120 ");
  EXPECT_EQ(run.Attr(7, 10), kCue);
  EXPECT_EQ(run.Attr(7, 46), kNormal);  // the weekly figure's last digit
  EXPECT_EQ(run.Attr(7, 58), kNormal);  // the total's
  EXPECT_EQ(run.Attr(7, 42), kBlank);   // the marker is gone
  EXPECT_EQ(run.Text(15, 15, 35), "Is All Of The Above Data Correct ? ");
  EXPECT_EQ(run.Team(2).stats, kChicago);
}

TEST_F(EntryForm, ConfirmedTeamIsWrittenAndKeptWhenTheRunEnds) {
  run.con.Key(kEnter).Type("B");
  TypeForm(run.con, {"85", "", "", "9999", "7", "0"});
  run.con.Type("b");  // Chicago is done: refused
  run.con.Key(kF10);
  ASSERT_EQ(Enter(), 0);
  EXPECT_EQ(run.Beeps(), 1);
  const std::array<float, 6> want = {205, 88, 86, 9999, 21, 120};
  EXPECT_EQ(run.Team(2).stats, want);
  EXPECT_EQ(run.Team(2).atsText, "0-0-0   ");
  EXPECT_EQ(run.Team(1).stats, (std::array<float, 6>{}));
  EXPECT_EQ(run.p.entry.teamsEntered, std::vector<int>{2});
}

TEST_F(EntryForm, YearToDateFiguresAndTheEmptyEntryOnBothPasses) {
  ToYearToDateForm(run.con, "b");
  run.con.Type("205\r\r\r\r\r\r");
  run.con.Key(kDown).Key(kEnter);  // NO
  run.con.Key(kUp);                // from row 7 to row 12
  run.con.Key(kEnter);             // correct row 12
  run.con.Type("\r");              // nothing typed: the total becomes 0
  run.con.Key(kF10);
  ASSERT_EQ(Enter(), 0);
  EXPECT_EQ(run.Text(7, 10, 50), "Yards Rushing Offense [ 120 ]?     85         205 ");
  EXPECT_EQ(run.Text(8, 10, 50), "Yards Passing Offense [ 88 ]?       0          88 ");
  EXPECT_EQ(run.Text(12, 10, 50), "Points Scored Against [ 120 ]?   -120           0 ");
  EXPECT_EQ(run.Attr(12, 46), kNormal);
  EXPECT_EQ(run.Attr(12, 58), kNormal);
}

TEST_F(EntryForm, CorrectionScreen) {
  ToYearToDateForm(run.con, "b");
  run.con.Type("205\r\r\r\r\r\r");
  run.con.Key(kDown).Key(kEnter).Key(kUp).Key(kEnter);
  run.con.Type("4").Key(kF10);  // in the middle of the correction
  ASSERT_EQ(Enter(), 0);
  EXPECT_EQ(run.Text(24, 24, 27), "     Enter Correct Data    ");
  EXPECT_EQ(run.Attr(24, 28), kKeyHelp);
  EXPECT_TRUE(run.AttrIs(25, 30, 46, kBlank));
  EXPECT_EQ(run.Text(25, 30, 17), std::string(17, ' '));
  EXPECT_EQ(run.Text(12, 54, 6), "►4   ◄");
  EXPECT_EQ(run.Attr(12, 54), kCue);
  EXPECT_EQ(run.Attr(12, 59), kCue);
}

TEST_F(EntryForm, YearToDateCorrectionIsWritten) {
  ToYearToDateForm(run.con, "b");
  run.con.Type("205\r\r\r\r\r\r");
  run.con.Key(kDown).Key(kEnter).Key(kUp).Key(kEnter).Type("\r");
  run.con.Key(kEnter);  // YES
  run.con.Key(kF10);
  ASSERT_EQ(Enter(), 0);
  const std::array<float, 6> want = {205, 88, 86, 0, 14, 0};
  EXPECT_EQ(run.Team(2).stats, want);
}

TEST_F(EntryForm, CorrectionPointerWrapsAndEscReturnsToTheQuestion) {
  run.con.Key(kEnter).Type("b");
  run.con.Type("85\r\r\r\r\r\r");
  run.con.Key(kDown).Key(kEnter);  // NO: the pointer on row 7
  run.con.Type("x");               // refused
  run.con.Key(kUp);                // row 12
  run.con.Key(kDown);              // row 7 again
  run.con.Key(kUp).Key(kUp);       // row 11
  run.con.Key(kF10);
  ASSERT_EQ(Enter(), 0);
  EXPECT_EQ(run.Beeps(), 1);
  EXPECT_EQ(run.Text(11, 42, 1), "►");
  EXPECT_EQ(run.Text(11, 47, 1), "◄");
  EXPECT_EQ(run.Attr(11, 42), kCue);
  EXPECT_EQ(run.Attr(11, 47), kCue);
  for (int row : {7, 8, 9, 10, 12}) {
    EXPECT_EQ(run.Attr(row, 42), kBlank) << row;
    EXPECT_EQ(run.Text(row, 42, 1), " ") << row;
  }
  EXPECT_EQ(run.Text(24, 24, 29), "  Use (↑ ↓) To Move Pointer  ");
  EXPECT_EQ(run.Text(15, 15, 34), std::string(34, ' '));  // the question is cleared
}

TEST_F(EntryForm, WeeklyCorrectionEndsInTheSameColumn) {
  run.con.Key(kEnter).Type("b");
  run.con.Type("85\r\r\r\r\r\r");
  run.con.Key(kDown).Key(kEnter);    // NO
  run.con.Key(kEsc);                 // back to the question
  run.con.Key(kDown).Key(kEnter);    // NO again
  run.con.Key(kEnter).Type("15\r");  // correct row 7
  run.con.Key(kEnter);               // YES
  run.con.Key(kF10);
  ASSERT_EQ(Enter(), 0);
  EXPECT_EQ(run.Team(2).stats[0], 135);
}

TEST_F(EntryForm, WeeklyCorrectionShownInPlace) {
  run.con.Key(kEnter).Type("b");
  run.con.Type("1234\r\r\r\r\r\r");
  run.con.Key(kDown).Key(kEnter).Key(kEnter).Type("15\r");
  run.con.Key(kF10);  // at the question
  ASSERT_EQ(Enter(), 0);
  EXPECT_EQ(run.Text(7, 42, 18), "   15         135 ");
  EXPECT_EQ(run.Attr(7, 46), kNormal);
}

TEST_F(EntryForm, FifthDigitClearsTheField) {
  run.con.Key(kEnter).Type("b");
  run.con.Type("12345").Type("7\r\r\r\r\r\r");
  run.con.Key(kF10);
  ASSERT_EQ(Enter(), 0);
  EXPECT_EQ(run.Beeps(), 1);
  EXPECT_EQ(run.Text(7, 42, 18), "    7         127 ");
}

TEST(EntryFormMouse, ClickedTypeRowAndKeypad) {
  EntryRun run(1, /*mouse=*/true);
  run.SetStats(2, kChicago);
  run.con.Click(14, 45);  // the year-to-date box
  run.con.Click(6, 25);   // Chicago's label
  // The keypad: 2, 0, 5, then its Enter; five more Enters from the keyboard.
  run.con.Click(12, 73).Click(18, 73).Click(14, 73).Click(20, 75).Type("\r\r\r\r\r");
  run.con.Key(kDown).Key(kEnter);  // NO
  run.con.Click(9, 56);            // the pointer zone of row 9: correct it
  run.con.Type("90\r");
  run.con.Key(kEnter);  // YES
  run.con.Key(kF10);
  ASSERT_EQ(run.Run([&] { return RunDataEntry(run.p); }), 0);
  EXPECT_EQ(run.p.entry.dataType, 2);
  const std::array<float, 6> want = {205, 88, 90, 0, 14, 120};
  EXPECT_EQ(run.Team(2).stats, want);
}

// The form shows the clock, whose redraw wakes the wait once a second; a
// keypad button held down types at the loop's pace all the same: each digit
// the button's flash of five ticks and the next tick's look, three digits
// in a second (18 ticks).
TEST(EntryFormMouse, AHeldKeypadButtonTypesAtTheLoopsPace) {
  EntryRun run(1, /*mouse=*/true);
  run.SetStats(2, kChicago);
  run.con.Key(kEnter).Type("b");  // weekly figures, Chicago
  run.con.Hold(12, 69, 18);       // the keypad's 1
  run.con.Type("\r0\r0\r0\r0\r0\r");
  run.con.Key(kEnter);  // YES
  run.con.Key(kF10);
  ASSERT_EQ(run.Run([&] { return RunDataEntry(run.p); }), 0);
  bool clock = false;
  for (const auto& snap : run.con.PauseLog()) clock = clock || snap.cells[22 * 80 + 69].ch == ':';
  EXPECT_TRUE(clock) << "the form shows the clock";
  EXPECT_EQ(run.Team(2).stats[0], 120 + 111);
}

TEST(EntryFormMouse, RightClickAtTheChoiceGoesBack) {
  EntryRun run(1, /*mouse=*/true);
  run.con.Click(3, 3, 2);
  Next end;
  ASSERT_EQ(run.Run([&] { end = RunDataEntry(run.p); }), -1);
  EXPECT_EQ(end.place, Place::DataSection);
}

TEST(EntryFormFailure, AFailedWriteSaysSoAndEndsTheRun) {
  EntryRun run(1);
  const std::string file = run.folder.File("FOOTBALL.DAT");
  // Once the form is up, the file gives way to a folder of the same name.
  run.con.When(5, 42, "Weekly", [&] {
    std::filesystem::rename(file, run.folder.File("FOOTBALL.OLD"));
    std::filesystem::create_directory(file);
  });
  run.con.Key(kEnter).Type("b");
  TypeForm(run.con, {"85", "", "", "", "", ""});
  run.con.Type(" ");  // the key that ends the message
  ASSERT_EQ(run.Run([&] { return RunDataEntry(run.p); }), 1);
  EXPECT_NE(run.con.Dump().find("ERROR: Cannot Save FOOTBALL.DAT"), std::string::npos)
      << run.con.Dump();
}

}  // namespace
}  // namespace q::test
