// The season questions: the vigorish screen and the previous-year question.
#include "screen/colours.h"
#include "screen/screen.h"
#include "shell/vigorish.h"
#include "shell_fixture.h"

namespace q::test {
namespace {

// Runs the questions for a week; returns the exit status (-1: returned).
int Ask(ShellRun& r, int week, float stored) {
  // Both values must be in place before SeasonQuestions runs: the week decides the second question
  // and its default, and the stored vigorish decides which percent is shown first.
  r.p.calendar.currentWeek = week;
  r.p.week.storedVigorish = stored;
  int status = r.Until([&r] { SeasonQuestions(r.p); });
  // Only for a normal return; when F10 ended the run, the tests read the screen as the exit left
  // it.
  if (status == -1) r.Show();
  return status;
}

TEST(ShellVigorish, Screen) {
  ShellRun r;
  // F10 as the only key ends the run at the vigorish screen, so that screen is what remains to be
  // checked.
  r.con.Key(kF10);
  EXPECT_EQ(Ask(r, 5, 0), 0);
  EXPECT_EQ(r.Text(10, 20, 25), " Enter Vigorish % : │   0");  // the number's box
  EXPECT_EQ(r.Text(9, 40, 8), "┌──────┐");
  EXPECT_EQ(r.Text(24, 24, 29), "Use (Tab) To Change  0% / 10%");
  EXPECT_EQ(r.Attr(24, 24), kKeyHelp);
  EXPECT_EQ(r.Text(25, 24, 23), "      ( ◄─┘ ) To Select");
  EXPECT_EQ(r.Text(14, 4, 42), "Vigorish: Professional Oddsmakers who take");
  EXPECT_EQ(r.Text(20, 4, 37), "MORE: See QUENTAR5.DOC file - Page 5.");
  EXPECT_EQ(r.Attr(20, 46), kHighlight);
  EXPECT_EQ(r.Text(16, 57, 6), "  OK  ");
  EXPECT_EQ(r.Text(16, 69, 6), "Change");
  EXPECT_EQ(r.Text(15, 55, 10), "┌────────┐");
  EXPECT_EQ(r.Text(14, 53, 1), "╔");
}

TEST(ShellVigorish, Choices) {
  // chosen is the answer for this run and storedAfter what is left of the saved value. Choosing 0
  // clears a stored 0.1 in week 1 but leaves it alone in week 2.
  struct Case {
    const char* name;
    int week;
    float stored;
    std::string keys;
    float chosen, storedAfter;
    const char* shown;
  } cases[] = {
      {"stored 10 % opens on 10", 5, 0.1f, "\r\r", 0.1f, 0.1f, "10"},
      {"two tabs return to 0", 5, 0, "\t\t\r\r", 0, 0, " 0"},
      {"week 1 choosing 0 clears the stored", 1, 0.1f, "\t\r\r", 0, 0, " 0"},
      {"week 2 keeps the stored", 2, 0.1f, "\t\r\r", 0, 0.1f, " 0"},
      {"bad keys change nothing", 5, 0, "a5 \x1b\r\r", 0, 0, " 0"},
  };
  for (const Case& c : cases) {
    ShellRun r;
    // Tab switches between 0 and 10, so two of them cancel out. The first Enter takes the
    // vigorish, the second answers the previous-year question.
    r.con.Type(c.keys);
    EXPECT_EQ(Ask(r, c.week, c.stored), -1) << c.name << "\n" << r.Dump();
    EXPECT_FLOAT_EQ(r.p.week.chosenVigorish, c.chosen) << c.name;
    EXPECT_FLOAT_EQ(r.p.week.storedVigorish, c.storedAfter) << c.name;
  }
  // The percent shown before Enter.
  ShellRun r;
  r.con.Key(kF10);
  Ask(r, 5, 0.1f);
  EXPECT_EQ(r.Text(10, 43, 2), "10");
}

TEST(ShellVigorish, PreviousYearQuestion) {
  // Weeks 5 and 6 lie on either side of the change of default from YES to NO; weeks 18 and 19 on
  // either side of the question being asked at all.
  struct Case {
    int week;
    bool asked;
    bool yesFirst;
  } cases[] = {
      {1, true, true}, {5, true, true}, {6, true, false}, {18, true, false}, {19, false, false}};
  for (const Case& c : cases) {
    ShellRun r;
    r.con.Type("\r\r");
    int status = Ask(r, c.week, 0);
    EXPECT_EQ(status, -1) << c.week;
    EXPECT_EQ(r.Text(8, 36, 7) == "Include", c.asked) << c.week;
    if (c.asked) {
      EXPECT_EQ(r.Text(11, 32, 15), "Previous Year's");
      EXPECT_EQ(r.Text(14, 37, 6), "Data ?");
      EXPECT_EQ(r.Attr(15, 10), kBlank);  // the help panel is gone
    }
    // Enter takes the default, so YES sets the flag and 30 games. NO and a question not asked both
    // leave zeros.
    EXPECT_EQ(r.p.week.previousSeasonFlag, c.yesFirst ? 1 : 0) << c.week;
    EXPECT_EQ(r.p.week.previousSeasonGames, c.yesFirst ? 30 : 0) << c.week;
  }
  // Week 6: Up moves from NO to YES.
  ShellRun r;
  r.con.Type("\r").Key(kUp).Type("\r");
  Ask(r, 6, 0);
  EXPECT_EQ(r.p.week.previousSeasonFlag, 1);
}

TEST(ShellVigorish, ChangeButtonAndF10) {
  ShellRun r;
  // The first click lands on Change and turns 0 into 10, the second on OK takes it. F10 then ends
  // the run at the previous-year question.
  r.con.Click(16, 70).Click(16, 58).Key(kF10);
  EXPECT_EQ(Ask(r, 3, 0), 0);
  EXPECT_FLOAT_EQ(r.p.week.chosenVigorish, 0.1f);
  // This button flashes in kNormal, not in kPressed. Row 16, column 70 is cell 15 * 80 + 69 = 1269
  // of the snapshot.
  bool flashed = false;
  for (const auto& snap : r.con.PauseLog())
    if (snap.cells[(16 - 1) * 80 + (70 - 1)].attr == kNormal) flashed = true;
  EXPECT_TRUE(flashed);
  EXPECT_TRUE(r.con.ScriptDone());  // F10 ended the run
}

}  // namespace
}  // namespace q::test
