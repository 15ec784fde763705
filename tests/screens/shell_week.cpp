// The week choice: the proposal from the date, the screen, the refusal below
// the last week run, the confirmation and the redraw after "no".
#include "screen/colours.h"
#include "screen/screen.h"
#include "season/schedule.h"
#include "shell/week_select.h"
#include "shell_fixture.h"

namespace q::test {
namespace {

Calendar SeasonCalendar(float today) {
  ScheduleFile f;
  EXPECT_TRUE(OpenScheduleFile(f, SeasonDataDir() + "/SCHEDULE.93"));
  std::array<float, 22> dates = ReadWeekDates(f);
  Calendar c;
  for (int w = 1; w <= 22; ++w)
    c.weekDate[static_cast<size_t>(w)] = dates[static_cast<size_t>(w - 1)];
  c.weekDate[23] = today;
  return c;
}

TEST(ShellWeekRules, Proposal) {
  struct Case {
    float today;
    int week, highest;
    bool monday;
  } cases[] = {{930509, 1, 22, false},  {930905, 1, 22, false},  {930912, 2, 22, false},
               {930913, 2, 22, true},   {930914, 3, 22, false},  {931101, 9, 22, true},
               {931102, 10, 22, false}, {1261220, 23, 23, false}};
  for (const Case& k : cases) {
    WeekProposal w = ProposeWeek(SeasonCalendar(k.today));
    EXPECT_EQ(w.week, k.week) << k.today;
    EXPECT_EQ(w.highest, k.highest) << k.today;
    EXPECT_EQ(w.monday, k.monday) << k.today;
  }
  // After the season: the day after week 22's Sunday proposes week 22.
  Calendar c = SeasonCalendar(0);
  c.weekDate[23] = c.weekDate[22] + 1;
  WeekProposal w = ProposeWeek(c);
  EXPECT_EQ(w.week, 22);
  EXPECT_EQ(w.highest, 23);
  EXPECT_TRUE(w.monday);
  c.weekDate[23] = c.weekDate[22] + 2;
  EXPECT_EQ(ProposeWeek(c).week, 23);
}

TEST(ShellWeek, MondayScreen) {
  ShellRun r;
  r.con.SetDate("09-13-1993");
  r.con.Key(kF10);
  EXPECT_EQ(r.Run(), 0);
  // The blinking Monday, week 2 proposed, and the arrow buttons with a mouse.
  ExpectScreen(r, "week_prompt_monday");
}

TEST(ShellWeek, ThisWeekWithoutAMouse) {
  ShellRun r;
  r.con.SetMousePresent(false);
  r.con.SetDate("09-14-1993");
  r.con.Key(kF10);
  EXPECT_EQ(r.Run(), 0);
  EXPECT_EQ(r.Text(5, 20, 38), "Please Enter This Sunday's Week Number");
  EXPECT_EQ(r.Text(11, 20, 6), "      ");
  EXPECT_EQ(r.Text(11, 32, 2), " 3");
  EXPECT_EQ(r.Text(9, 54, 3), "   ");  // no arrow buttons
}

TEST(ShellWeek, ConfirmationLine) {
  struct Case {
    const char* date;
    const char* line;
  } cases[] = {{"10-04-1993", "Is Week # 5 (10/03/93) Correct ?"},
               {"12-20-2026", "Is Week # 23 (12/20/26) Correct ?"},
               {"03-07-2005", "Is Week # 23 (03/07/05) Correct ?"}};
  for (const Case& c : cases) {
    ShellRun r;
    r.con.SetDate(c.date);
    r.con.Type("\r").Key(kF10);
    EXPECT_EQ(r.Run(), 0);
    EXPECT_EQ(r.Text(15, 19, 41), "The Correct Week Number Is VERY Important");
    std::string line = c.line;
    EXPECT_EQ(r.Text(16, 23, static_cast<int>(line.size())), line) << r.Dump();
    EXPECT_EQ(r.Attr(21, 30), kBlank);  // the keys box is gone
    EXPECT_EQ(r.Text(19, 37, 6), "  YES ");
  }
}

TEST(ShellWeek, ArrowsStopAtTheEnds) {
  ShellRun r;
  r.con.SetDate("09-05-1993");
  r.con.Key(kDown).Key(kDown).Key(kUp).Key(kF10);
  EXPECT_EQ(r.Run(), 0);
  EXPECT_EQ(r.Text(11, 32, 2), " 2");
  EXPECT_EQ(r.con.Tones().size(), 6u);  // the tune only: no beep at week 1

  ShellRun after;
  after.con.SetDate("12-20-2026");
  after.con.Key(kUp).Key(kDown).Key(kF10);
  EXPECT_EQ(after.Run(), 0);
  EXPECT_EQ(after.Text(11, 32, 2), "22");
  EXPECT_EQ(after.Text(11, 39, 8), "01/30/94");
}

TEST(ShellWeek, EnterBelowTheLastWeekRunIsRefused) {
  ShellRun r;
  r.Store("0 70");
  r.con.SetDate("10-09-1993");  // week 6 proposed
  r.con.Type("\r");
  r.con.Key(kUp).Type("\r");    // week 7: accepted
  r.con.Key(kDown).Type("\r");  // no
  r.con.Key(kF10);
  EXPECT_EQ(r.Run(), 0) << r.Dump();
  // The refusal: a beep and the last-week box flashed black on white.
  bool flashed = false;
  for (const auto& snap : r.con.PauseLog())
    if (snap.cells[(22 - 1) * 80 + (60 - 1)].attr == kPressed) flashed = true;
  EXPECT_TRUE(flashed);
  EXPECT_EQ(r.Beeps(), 1);
  // After "no": the screen again, with week 7, and the last-week box normal.
  EXPECT_EQ(r.Text(11, 32, 2), " 7");
  EXPECT_EQ(r.Text(11, 39, 8), "10/17/93");
  EXPECT_EQ(r.Attr(22, 60), kFrame);
  EXPECT_EQ(r.Text(15, 19, 10), "          ");
  EXPECT_EQ(r.Text(22, 56, 22), " Last Week Run Was  7 ");
}

TEST(ShellWeek, ALastWeekRunBeyondTheSeasonRefusesNothing) {
  // Characters 2-3 of a damaged settings text read 99: the week is still
  // chosen at the first Enter instead of never.
  ShellRun r;
  r.Store("0990");
  r.con.SetDate("10-09-1993");  // week 6 proposed
  r.con.Type("\r");
  r.con.Key(kF10);
  EXPECT_EQ(r.Run(), 0) << r.Dump();
  EXPECT_EQ(r.Text(16, 23, 34), "Is Week # 6 (10/10/93) Correct ?  ");
}

TEST(ShellWeek, MouseButtonsAndBadKeys) {
  ShellRun r;
  r.con.SetDate("09-05-1993");
  r.con.Click(9, 55).Click(9, 55).Click(11, 55).Type("x").Click(11, 30);
  r.con.Key(kF10);
  EXPECT_EQ(r.Run(), 0) << r.Dump();
  EXPECT_EQ(r.Text(16, 23, 32), "Is Week # 2 (09/12/93) Correct ?");
  // Each click flashed its zone black on cyan.
  int flashes = 0;
  for (const auto& snap : r.con.PauseLog())
    if (snap.cells[(9 - 1) * 80 + (55 - 1)].attr == Attribute(kBlack, kCyan) ||
        snap.cells[(11 - 1) * 80 + (30 - 1)].attr == Attribute(kBlack, kCyan))
      ++flashes;
  EXPECT_GE(flashes, 3);
}

// A button held down is seen on every poll: held on ↑ for 2.5 seconds (45
// ticks) it steps the week at the loop's pace, each step the button's flash
// of four ticks and the next tick's look, nine steps in all.
TEST(ShellWeek, AHeldArrowButtonStepsTheWeekAtTheLoopsPace) {
  ShellRun r;
  r.con.SetDate("09-05-1993");
  r.con.Hold(9, 55, 45).Type("\r").Key(kF10);
  EXPECT_EQ(r.Run("/S"), 0) << r.Dump();
  EXPECT_EQ(r.Text(16, 23, 33), "Is Week # 10 (11/07/93) Correct ?");
}

// Keys the week selection has no use for are ignored without a sound.
TEST(ShellWeek, OtherKeysAreIgnoredSilently) {
  ShellRun r;
  r.con.SetDate("09-05-1993");
  r.con.Type("x").Key(kF1).Key(kEsc).Type(" 7").Key(kF10);
  EXPECT_EQ(r.Run("/S"), 0) << r.Dump();
  EXPECT_TRUE(r.con.Tones().empty());
  EXPECT_EQ(r.Text(11, 32, 2), " 1");
  EXPECT_EQ(r.Text(5, 20, 35), "Please Enter This Sunday's Week Num");
}

}  // namespace
}  // namespace q::test
