// The team picker on the headless console: the grid, its keys in either case,
// the hidden teams, the mouse zones and the exit label.
#include <gtest/gtest.h>

#include "entry/data_entry.h"
#include "screen/colours.h"
#include "screens/entry_fixture.h"
#include "widgets/team_grid.h"

namespace q::test {
namespace {

TEST(EntryPicker, StatisticsGridPromptAndClock) {
  EntryRun run(1);
  run.con.Type("a");
  int team = 0;
  ASSERT_EQ(run.Run([&] { team = PickTeam(run.p, 6, PickContext::Statistics); }), -1);
  EXPECT_EQ(team, 1);
  EXPECT_EQ(run.Text(6, 6, 17), " A  San Francisco");
  EXPECT_EQ(run.Attr(6, 6), kHighlight);
  EXPECT_EQ(run.Attr(6, 10), kCue);
  EXPECT_EQ(run.Text(6, 24, 11), " B  Chicago");
  EXPECT_EQ(run.Text(6, 60, 10), " D  Denver");
  // The last team row is 18, the exit label on row 20.
  EXPECT_EQ(run.Text(18, 6, 14), " Y  Pittsburgh");
  EXPECT_EQ(run.Text(18, 42, 15), " 1  New Orleans");
  EXPECT_EQ(run.Text(18, 60, 15), " 2  Kansas City");
  EXPECT_EQ(run.Text(20, 6, 12), "F10 Exit QNT");
  EXPECT_EQ(run.Attr(20, 6), kHighlight);
  EXPECT_EQ(run.Attr(20, 10), kCue);
  EXPECT_EQ(run.Text(23, 17, 44), "Press The Corresponding Key To Choose A Team");
  EXPECT_EQ(run.Attr(23, 17), kPrompt);
  EXPECT_EQ(run.Text(22, 15, 1), "┌");
  EXPECT_EQ(run.Text(24, 62, 1), "┘");
  EXPECT_EQ(run.Text(22, 66, 15), "┌─────────────┐");
  EXPECT_EQ(run.Text(23, 68, 11), "12:00:00 pm");
  EXPECT_EQ(run.Beeps(), 0);
}

TEST(EntryPicker, KeysInEitherCase) {
  const struct {
    const char* key;
    int team;
  } cases[] = {{"b", 2}, {"B", 2}, {"z", 26}, {"Z", 26}, {"1", 27}, {"2", 28}, {"q", 17}};
  for (const auto& c : cases) {
    EntryRun run(1);
    run.con.Type(c.key);
    int team = 0;
    ASSERT_EQ(run.Run([&] { team = PickTeam(run.p, 6, PickContext::Statistics); }), -1);
    EXPECT_EQ(team, c.team) << c.key;
    EXPECT_EQ(run.p.pickState[static_cast<size_t>(c.team)], PickState::Taken) << c.key;
  }
}

TEST(EntryPicker, KeysThatNameNoTeamBeepAndChangeNothing) {
  EntryRun run(1);
  run.con.Type("3[0@ ").Key(kUp).Key(kF1).Type("b");
  int team = 0;
  ASSERT_EQ(run.Run([&] { team = PickTeam(run.p, 6, PickContext::Statistics); }), -1);
  EXPECT_EQ(team, 2);
  EXPECT_EQ(run.Beeps(), 7);
  int free = 0;
  for (int t = 1; t <= 28; ++t) free += run.p.pickState[static_cast<size_t>(t)] == PickState::Free;
  EXPECT_EQ(free, 27);
}

TEST(EntryPicker, AChosenTeamIsHiddenAndRefusedUntilTheStatesReset) {
  EntryRun run(1);
  run.con.Type("B");
  run.con.Type("Bb").Type("c");
  int first = 0, second = 0;
  ASSERT_EQ(run.Run([&] {
    first = PickTeam(run.p, 6, PickContext::Statistics);
    second = PickTeam(run.p, 6, PickContext::Statistics);
  }),
            -1);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 3);
  EXPECT_EQ(run.Beeps(), 2);
  // Chicago's name is there but black on black.
  EXPECT_EQ(run.Text(6, 28, 7), "Chicago");
  EXPECT_EQ(run.Attr(6, 28), kBlank);
  EXPECT_EQ(run.Attr(6, 24), kHighlight);  // its label stays

  run.p.pickState.fill(PickState::Free);
  run.con.Type("B");
  int again = 0;
  ASSERT_EQ(run.Run([&] { again = PickTeam(run.p, 6, PickContext::Statistics); }), -1);
  EXPECT_EQ(again, 2);
}

TEST(EntryPicker, GameSelectionContextsFromRowFour) {
  EntryRun run(19);
  run.con.Type("x").Type("n");
  int visitor = 0, home = 0;
  ASSERT_EQ(run.Run([&] {
    visitor = PickTeam(run.p, 4, PickContext::FirstPick);
    home = PickTeam(run.p, 4, PickContext::SecondPick);
    PickTeam(run.p, 4, PickContext::AfterBoth);
  }),
            -1);
  EXPECT_EQ(visitor, 24);
  EXPECT_EQ(home, 14);
  EXPECT_EQ(run.Text(4, 6, 17), " A  San Francisco");
  EXPECT_EQ(run.Text(16, 42, 15), " 1  New Orleans");
  EXPECT_EQ(run.Text(18, 6, 12), "F10 Exit QNT");
  // The matchup boxes instead of the prompt, and no clock.
  EXPECT_EQ(run.Text(23, 37, 6), "- AT -");
  EXPECT_EQ(run.Text(21, 13, 1), "┌");
  EXPECT_EQ(run.Text(23, 32, 5), "     ");
  EXPECT_FALSE(run.p.screen.clock.on);
  // Both teams hidden in the last drawing, which the question after it shows.
  run.Show();
  EXPECT_EQ(run.Attr(14, 64), kBlank);  // Buffalo
  EXPECT_EQ(run.Attr(10, 28), kBlank);  // New England
  EXPECT_EQ(run.Attr(10, 10), kCue);    // Miami
}

TEST(EntryPicker, GridZonesForBothStartRows) {
  const auto& six = TeamGridZones(6);
  const auto& four = TeamGridZones(4);
  ASSERT_EQ(six.size(), 29u);
  ASSERT_EQ(four.size(), 29u);
  // Chicago, team 2: the label " B " of row 6 (or 4), columns 24-26.
  EXPECT_EQ(six[1].top, 6);
  EXPECT_EQ(six[1].left, 24);
  EXPECT_EQ(six[1].right, 26);
  EXPECT_EQ(six[1].code, 2);
  EXPECT_EQ(four[1].top, 4);
  // Kansas City, team 28: row 18 (16), columns 60-62.
  EXPECT_EQ(six[27].top, 18);
  EXPECT_EQ(six[27].left, 60);
  EXPECT_EQ(four[27].bottom, 16);
  // The exit label.
  EXPECT_EQ(six[28].top, 20);
  EXPECT_EQ(six[28].left, 6);
  EXPECT_EQ(six[28].right, 8);
  EXPECT_EQ(six[28].code, 29);
  EXPECT_EQ(four[28].top, 18);
}

TEST(EntryPicker, ClickingALabelChoosesTheTeam) {
  EntryRun run(1, /*mouse=*/true);
  SetZones(run.p.screen, Slot::Grid, TeamGridZones(6));
  run.con.Click(8, 61);  // " H " Phoenix
  int team = 0;
  ASSERT_EQ(run.Run([&] { team = PickTeam(run.p, 6, PickContext::Statistics); }), -1);
  EXPECT_EQ(team, 8);
  EXPECT_EQ(Zones(run.p.screen, Slot::Grid)[7].code, 0);

  // A second click on Phoenix finds its code gone: nothing happens.
  run.con.Click(8, 61).Type("1");
  ASSERT_EQ(run.Run([&] { team = PickTeam(run.p, 6, PickContext::Statistics); }), -1);
  EXPECT_EQ(team, 27);
  EXPECT_EQ(run.Beeps(), 0);
}

// A console that notes whether a presented frame had Phoenix's name (row 8,
// columns 64-71) lit.
class LitNameWatch : public HeadlessConsole {
 public:
  bool lit = false;
  void Present(const Frame& frame) override {
    HeadlessConsole::Present(frame);
    bool all = true;
    for (int c = 64; c <= 71; ++c) all = all && Attr(8, c) == kClickedName;
    lit = lit || all;
  }
};

// The picker lights a clicked team's name, but the statistics form clears
// the screen before anything presents it: the user never sees it lit.
// Enabled once the lit name is shown.
TEST(EntryPicker, DISABLED_AClickedTeamsNameIsShownLitBeforeTheForm) {
  ScreenRunOn<LitNameWatch> run(/*mouse=*/true);
  run.p.calendar.currentWeek = 1;
  DeriveWeekFigures(run.p.calendar);
  run.p.pickState.fill(PickState::Free);
  run.con.Type("\r").Click(8, 61);  // weekly data, then " H " Phoenix
  try {
    RunDataEntry(run.p);
  } catch (const HeadlessExhausted&) {
  }
  EXPECT_EQ(run.Text(2, 37, 7), "Phoenix") << run.Dump();
  EXPECT_TRUE(run.con.lit);
}

TEST(EntryPicker, ClickingTheExitLabelEndsTheRun) {
  EntryRun run(1, /*mouse=*/true);
  SetZones(run.p.screen, Slot::Grid, TeamGridZones(6));
  run.con.Click(20, 7);
  EXPECT_EQ(run.Run([&] { PickTeam(run.p, 6, PickContext::Statistics); }), 0);
}

TEST(EntryPicker, F10EndsTheRun) {
  EntryRun run(1);
  run.con.Key(kF10);
  EXPECT_EQ(run.Run([&] { PickTeam(run.p, 6, PickContext::Statistics); }), 0);
  EXPECT_FALSE(run.p.screen.clock.on);
}

}  // namespace
}  // namespace q::test
