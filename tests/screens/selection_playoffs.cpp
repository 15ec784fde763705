// The playoff weeks: the statistics entry of the teams still playing, then
// the game selection that offers only those teams, visitor first.
#include <gtest/gtest.h>

#include "entry/data_entry.h"
#include "screen/colours.h"
#include "screens/entry_fixture.h"
#include "selection/game_selection.h"
#include "widgets/team_grid.h"

namespace q::test {
namespace {

// Weekly data for each team, every figure left empty, confirmed.
void EnterTeams(HeadlessConsole& con, const std::string& keys) {
  for (char k : keys) {
    con.Type(std::string(1, k));
    TypeForm(con, {"", "", "", "", "", ""});
  }
}

TEST(SelectionPlayoffs, WeekNineteenOffersOnlyTheEightTeamsEntered) {
  EntryRun run(19);
  run.con.Key(kEnter);  // weekly data
  run.con.Key(kEnter);  // past the warning
  EnterTeams(run.con, "abcdefgh");
  run.con.Key(kEnter);             // the game selection's introduction
  run.con.Type("x");               // Buffalo was not entered: refused
  run.con.Type("a").Type("a");     // San Francisco visits; chosen already: refused
  run.con.Type("h");               // Phoenix at home
  run.con.Key(kDown).Key(kEnter);  // no: both free again
  run.con.Type("h").Type("A");     // Phoenix at San Francisco
  run.con.Key(kEnter);             // yes
  run.con.Key(kF10);               // the analysis' first question
  ASSERT_EQ(run.Run([&] { return RunDataEntry(run.p); }), 0);
  EXPECT_EQ(run.Beeps(), 2);
  EXPECT_EQ(run.p.entry.teamsEntered, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(run.p.matchup.visitor, 8);
  EXPECT_EQ(run.p.matchup.home, 1);
  EXPECT_EQ(run.p.matchup.visitorPlayed, 18);
  EXPECT_EQ(run.p.matchup.homePlayed, 18);
  EXPECT_EQ(run.p.matchup.gameNumber, 1);
  EXPECT_EQ(run.p.calendar.gamesThisWeek, 4);
  for (int t = 1; t <= 28; ++t) {
    const PickState want = (t == 1 || t == 8 || t > 8) ? PickState::Taken : PickState::Free;
    EXPECT_EQ(run.p.pickState[static_cast<size_t>(t)], want) << t;
  }
}

TEST(SelectionPlayoffs, GridOfTheGameSelection) {
  EntryRun run(21);
  run.con.Key(kEnter).Key(kEnter);
  EnterTeams(run.con, "xm12");  // Buffalo, Miami, New Orleans, Kansas City
  run.con.Key(kEnter);
  run.con.Type("m");  // Miami visits
  run.con.Key(kF10);  // at the home team
  ASSERT_EQ(run.Run([&] { return RunDataEntry(run.p); }), 0);
  EXPECT_EQ(run.Text(2, 19, 39), " * * * *       GAME # 1        * * * * ");
  EXPECT_EQ(run.Text(4, 6, 17), " A  San Francisco");
  EXPECT_EQ(run.Attr(4, 10), kBlank);   // not entered: hidden
  EXPECT_EQ(run.Attr(14, 64), kCue);    // Buffalo, row 14
  EXPECT_EQ(run.Attr(10, 10), kBlank);  // Miami, chosen
  EXPECT_EQ(run.Attr(16, 46), kCue);    // New Orleans
  EXPECT_EQ(run.Text(18, 6, 12), "F10 Exit QNT");
  EXPECT_EQ(run.Text(22, 20, 5), "Miami");  // centred on column 22
  EXPECT_EQ(run.Text(23, 37, 6), "- AT -");
}

TEST(SelectionPlayoffs, EscAtTheWarningGoesToTheMainMenu) {
  EntryRun run(21);
  run.con.Key(kEnter).Key(kEsc);
  Next end;
  ASSERT_EQ(run.Run([&] { end = RunDataEntry(run.p); }), -1);
  EXPECT_EQ(end.place, Place::MainMenu);
  EXPECT_EQ(run.Text(10, 36, 16), "NOT Recommended.");
}

TEST(SelectionPlayoffs, WithAMouseOnlyTheEnteredTeamsCanBeClicked) {
  EntryRun run(22, /*mouse=*/true);
  run.con.Key(kEnter).Key(kEnter);
  EnterTeams(run.con, "bq");  // Chicago, Dallas
  run.con.Key(kEnter);
  run.con.Click(4, 7);   // San Francisco's label: its zone reports nothing
  run.con.Click(4, 25);  // Chicago visits
  run.con.Click(12, 7);  // Dallas, on row 12 of the grid from row 4
  run.con.Key(kF10);     // at the yes/no question
  ASSERT_EQ(run.Run([&] { return RunDataEntry(run.p); }), 0);
  EXPECT_EQ(run.Beeps(), 0);
  const auto& zones = Zones(run.p.screen, Slot::Grid);
  ASSERT_EQ(zones.size(), 29u);
  EXPECT_EQ(zones[0].code, 0);
  EXPECT_EQ(zones[1].code, 0);   // chosen
  EXPECT_EQ(zones[16].code, 0);  // chosen
  EXPECT_EQ(zones[16].top, 12);
  EXPECT_EQ(zones[28].top, 18);
  EXPECT_EQ(zones[28].code, 29);
  EXPECT_EQ(run.Text(22, 54, 6), "DALLAS");
  EXPECT_EQ(run.Text(22, 19, 7), "Chicago");
}

TEST(SelectionPlayoffs, ASelectionNotStraightAfterTheEntryFreesEveryTeam) {
  EntryRun run(20);
  run.p.pickState.fill(PickState::Taken);
  run.p.pickState[5] = PickState::Free;
  run.con.Key(kEnter).Type("a").Type("b").Key(kEnter).Key(kF10);
  ASSERT_EQ(run.Run([&] { return RunGameSelection(run.p); }), 0);
  EXPECT_EQ(run.Beeps(), 0);
  EXPECT_EQ(run.p.matchup.visitor, 1);
  EXPECT_EQ(run.p.matchup.home, 2);
  EXPECT_EQ(run.p.matchup.visitorPlayed, 19);
}

}  // namespace
}  // namespace q::test
