// The Game Selection Section in the regular season on the headless console:
// the week's lettered list, the refused letters, the blanking of a chosen
// game, the matchup boxes, the yes/no question and the hand-over to the
// analysis.
#include <gtest/gtest.h>

#include "screen/colours.h"
#include "screens/entry_fixture.h"
#include "selection/game_selection.h"
#include "support/paths.h"

namespace q::test {
namespace {

// One game through the analysis: spread 3, yes, the home field's 3, yes,
// Next Game.
void AnalyseOneGame(HeadlessConsole& con) {
  // Starts at the analysis' first question, so the caller must already have chosen a game and
  // answered yes to it. After the N the selection list takes the keys again, and anything queued
  // next is typed there.
  con.Type("3\r").Key(kEnter).Type("\r").Key(kEnter).Type("N");
}

// Every key must be queued before this call. The result is 0 when F10 or the exit label ends the
// run, and -1 when Esc leaves at the introduction.
int Select(EntryRun& run) {
  return run.Run([&] { return RunGameSelection(run.p); });
}

// Games fill the list in pairs, left column then right, with two rows between pairs from row 4. K,
// the eleventh, therefore stands at 4 + 2 * 5 = row 14 on the left, and the exit label takes the
// place after N, row 18 on the left.
TEST(SelectionList, WeekOneListsFourteenGames) {
  EntryRun run(1);
  run.con.Key(kEnter).Key(kF10);
  ASSERT_EQ(Select(run), 0);
  EXPECT_EQ(run.Text(2, 19, 39), " * * * *       GAME # 1        * * * * ");
  EXPECT_EQ(run.Text(4, 6, 36), " A  NY Gnts  At  CHICAGO            ");
  EXPECT_EQ(run.Text(4, 42, 32), " B  Miami  At  INDIANAPOLIS     ");
  EXPECT_EQ(run.Attr(4, 6), kHighlight);
  EXPECT_EQ(run.Attr(4, 8), kHighlight);
  // The label covers columns 6 to 8; column 10 is the first letter of the visitor's name, which
  // has its own colour.
  EXPECT_EQ(run.Attr(4, 10), kCue);
  EXPECT_EQ(run.Text(14, 6, 36), " K  San Francisco  At  PITTSBURGH   ");
  EXPECT_EQ(run.Text(16, 42, 30), " N  Dallas  At  WASHINGTON    ");
  EXPECT_EQ(run.Text(18, 6, 12), "F10 Exit QNT");
  EXPECT_EQ(run.Attr(18, 6), kHighlight);
  EXPECT_EQ(run.Attr(18, 10), kCue);
  EXPECT_EQ(run.Text(23, 37, 6), "- AT -");
  EXPECT_EQ(run.p.matchup.gameNumber, 1);
}

TEST(SelectionList, ExitLabelAndRefusedLetters) {
  const struct {
    int week;
    int lastRow, lastCol;
    const char* last;
    int exitRow, exitCol;
    // Letters past the week's last game, in both cases where the string holds both.
    const char* refused;
  } cases[] = {
      {3, 12, 42, " J  Denver  At  KANSAS CITY", 14, 6, "Kkz"},
      {5, 14, 6, " K  Washington  At  MIAMI", 14, 42, "Ll"},
      {12, 16, 6, " M  New Orleans  At  SAN FRANCISCO", 16, 42, "N"},
  };
  // The exit label moves with the number of games: ten in week 3 put it on row 14 at the left,
  // eleven in week 5 on the same row at the right.
  for (const auto& c : cases) {
    EntryRun run(c.week);
    run.con.Key(kEnter).Type(c.refused).Type("1 ").Key(kDown).Key(kF10);
    ASSERT_EQ(Select(run), 0) << c.week;
    const std::string last = c.last;
    EXPECT_EQ(run.Text(c.lastRow, c.lastCol, static_cast<int>(last.size())), last) << c.week;
    EXPECT_EQ(run.Text(c.exitRow, c.exitCol, 12), "F10 Exit QNT") << c.week;
    // The 3 are the digit, the blank and the arrow, so week 3 expects 3 + 3 = 6 beeps. The opening
    // Enter and the closing F10 add none.
    EXPECT_EQ(run.Beeps(), static_cast<int>(std::string(c.refused).size()) + 3) << c.week;
    // Nothing was chosen.
    for (int g = 1; g <= 14; ++g)
      EXPECT_EQ(run.p.pickState[static_cast<size_t>(g)], PickState::Free);
  }
}

TEST(SelectionList, AChosenGamesTextIsBlanked) {
  const struct {
    const char* key;
    int row, left, right;
    const char* visitor;
    const char* home;
  } cases[] = {
      {"e", 8, 10, 40, "Atlanta", "DETROIT"},
      {"F", 8, 46, 76, "LA Rms", "GREEN BAY"},
      {"n", 16, 46, 76, "Dallas", "WASHINGTON"},
  };
  for (const auto& c : cases) {
    EntryRun run(1);
    run.con.Key(kEnter).Type(c.key).Key(kF10);  // F10 at the yes/no question
    ASSERT_EQ(Select(run), 0) << c.key;
    EXPECT_TRUE(run.AttrIs(c.row, c.left, c.right, kBlank)) << c.key;
    EXPECT_EQ(run.Text(c.row, c.left, c.right - c.left + 1),
              std::string(c.right - c.left + 1, ' '));
    // The label starts four columns before the text: 10 - 4 = 6 in the left column, 46 - 4 = 42 in
    // the right.
    EXPECT_EQ(run.Attr(c.row, c.left - 4), kHighlight) << c.key;  // the label stays
    const std::string visitor = c.visitor, home = c.home;
    // Names are centred on columns 22 and 57, with half the length rounded down: Atlanta has 7
    // letters and starts at 22 - 3 = 19.
    EXPECT_EQ(
        run.Text(22, 22 - static_cast<int>(visitor.size()) / 2, static_cast<int>(visitor.size())),
        visitor);
    EXPECT_EQ(run.Text(22, 57 - static_cast<int>(home.size()) / 2, static_cast<int>(home.size())),
              home);
    EXPECT_EQ(run.Text(19, 37, 6), "  YES ");
    EXPECT_EQ(run.Text(21, 37, 6), "  NO  ");
  }
}

TEST(SelectionList, RefusedMatchupIsChoosableAgainAndTheChosenOneGoesToTheAnalysis) {
  EntryRun run(1);
  // The question opens on YES, so Enter alone accepts; Down moves to NO first.
  run.con.Key(kEnter).Type("c").Key(kDown).Key(kEnter);  // Phoenix at Philadelphia: no
  run.con.Key(kF10);
  ASSERT_EQ(Select(run), 0);
  EXPECT_EQ(run.Text(2, 19, 39), " * * * *       GAME # 1        * * * * ");
  EXPECT_EQ(run.Text(6, 6, 29), " C  Phoenix  At  PHILADELPHIA");
  EXPECT_EQ(run.Attr(6, 10), kCue);
  EXPECT_TRUE(run.AttrIs(22, 15, 29, kHighlight));
  EXPECT_EQ(run.Text(22, 15, 15), std::string(15, ' '));  // the names are gone
  EXPECT_EQ(run.Text(24, 24, 29), std::string(29, ' '));
  EXPECT_EQ(run.Text(19, 37, 6), "      ");
  EXPECT_EQ(run.p.pickState[3], PickState::Free);

  EntryRun again(1);
  // The same refusal, then the same game by its capital letter, this time accepted.
  again.con.Key(kEnter).Type("c").Key(kDown).Key(kEnter).Type("C").Key(kEnter);
  again.con.Key(kF10);  // the analysis' first question
  ASSERT_EQ(Select(again), 0);
  EXPECT_EQ(again.p.matchup.visitor, 8);
  EXPECT_EQ(again.p.matchup.home, 5);
  EXPECT_EQ(again.p.matchup.visitorPlayed, 0);
  EXPECT_EQ(again.p.matchup.homePlayed, 0);
  EXPECT_EQ(again.p.matchup.gameNumber, 1);
  // In the regular season the index is the game's place in the list, so C is 3.
  EXPECT_EQ(again.p.pickState[3], PickState::Taken);
  EXPECT_EQ(again.Beeps(), 0);
}

TEST(SelectionList, AGameAlreadyAnalysedIsRefused) {
  EntryRun run(3);
  run.con.Key(kEnter).Type("a").Key(kEnter);
  AnalyseOneGame(run.con);
  // Both cases of the game just analysed are refused, and k lies past week 3's last letter, J:
  // three beeps before b is accepted.
  run.con.Type("aAk").Type("b").Key(kEnter);
  run.con.Key(kF10);
  ASSERT_EQ(Select(run), 0);
  EXPECT_EQ(run.Beeps(), 3);
  EXPECT_EQ(run.p.matchup.gameNumber, 2);
  EXPECT_EQ(run.p.matchup.visitor, 23);  // Washington at Philadelphia
  EXPECT_EQ(run.p.matchup.home, 5);
  EXPECT_EQ(run.p.matchup.visitorPlayed, 2);
  EXPECT_EQ(run.p.matchup.homePlayed, 2);
}

TEST(SelectionList, GameTwoBannerAndTheFirstGameHidden) {
  EntryRun run(3);
  run.con.Key(kEnter).Type("a").Key(kEnter);
  AnalyseOneGame(run.con);
  run.con.Key(kF10);
  ASSERT_EQ(Select(run), 0);
  EXPECT_EQ(run.Text(2, 19, 39), " * * * *       GAME # 2        * * * * ");
  // Only the game's text is hidden; its label stays.
  EXPECT_EQ(run.Text(4, 6, 3), " A ");
  EXPECT_TRUE(run.AttrIs(4, 10, 30, kBlank));
  EXPECT_EQ(run.Attr(4, 46), kCue);
}

// The analysis' menu does not stay under the next game's list.
TEST(SelectionList, RowTwentyFiveIsBlankAfterAnAnalysis) {
  EntryRun run(3);
  run.con.Key(kEnter).Type("a").Key(kEnter);
  AnalyseOneGame(run.con);
  run.con.Key(kF10);
  ASSERT_EQ(Select(run), 0);
  // Makes sure the second list is up; otherwise a blank row 25 would prove nothing about it.
  ASSERT_EQ(run.Text(2, 19, 39), " * * * *       GAME # 2        * * * * ");
  EXPECT_EQ(run.Text(25, 1, 80), std::string(80, ' '));
}

TEST(SelectionList, EscAtTheIntroductionGoesBack) {
  EntryRun run(1);
  run.con.Key(kEsc);
  ASSERT_EQ(Select(run), -1);
  EXPECT_EQ(run.Text(7, 23, 32), "     Game Selection Section     ");
}

TEST(SelectionList, BadTeamNumbersInTheScheduleDoNotCrash) {
  EntryRun run(1);
  std::string bytes = ReadWholeFile(run.folder.File("SCHEDULE.93"));
  // Week 1, game 1 (record 12): visitor 99, home -5.
  bytes[132] = 99;
  bytes[133] = 0;
  bytes[134] = static_cast<char>(0xFB);
  bytes[135] = static_cast<char>(0xFF);
  WriteWholeFile(run.folder.File("SCHEDULE.93"), bytes);
  run.con.Key(kEnter).Type("a").Key(kEnter).Key(kF10);
  ASSERT_EQ(Select(run), 0);
  // Numbers outside the team range arrive as 0, yet the game can still be chosen and confirmed.
  EXPECT_EQ(run.p.matchup.visitor, 0);
  EXPECT_EQ(run.p.matchup.home, 0);
}

TEST(SelectionListMouse, ClickedGameLightsItsTextAndTheExitLabelEnds) {
  EntryRun run(3, /*mouse=*/true);
  run.con.Key(kEnter).Click(6, 43).Key(kF10);  // game D
  ASSERT_EQ(Select(run), 0);
  const auto& zones = Zones(run.p.screen, Slot::Grid);
  // Ten games and the exit label. Index 3 is game D, whose code drops to 0 once it is chosen.
  ASSERT_EQ(zones.size(), 11u);
  EXPECT_EQ(zones[3].code, 0);
  EXPECT_EQ(zones[10].top, 14);
  EXPECT_EQ(zones[10].left, 6);
  EXPECT_EQ(run.p.pickState[4], PickState::Taken);
  // The flash: the game's text bright white on black during the pause.
  bool seen = false;
  // The flash is gone from the final screen, so it is looked for in the snapshots taken at the
  // pauses. One snapshot must show all 31 cells lit; row 6 is index 5 there.
  for (const auto& snap : run.con.PauseLog()) {
    bool all = true;
    for (int c = 46; c <= 76; ++c)
      if (snap.cells[static_cast<size_t>(5 * kCols + c - 1)].attr != kClickedName) all = false;
    seen = seen || all;
  }
  EXPECT_TRUE(seen);

  EntryRun exit(3, /*mouse=*/true);
  exit.con.Key(kEnter).Click(14, 8);
  EXPECT_EQ(Select(exit), 0);
}

TEST(SelectionListMouse, RefusedMatchupGetsItsZoneBack) {
  EntryRun run(3, /*mouse=*/true);
  // The second click only counts if the refusal gave the zone its code back. F10 then comes at the
  // yes/no question, with the game still taken and its zone at 0 again.
  run.con.Key(kEnter).Click(4, 7).Key(kDown).Key(kEnter).Click(4, 7).Key(kF10);
  ASSERT_EQ(Select(run), 0);
  EXPECT_EQ(run.p.pickState[1], PickState::Taken);  // chosen again by the second click
  EXPECT_EQ(Zones(run.p.screen, Slot::Grid)[0].code, 0);
}

}  // namespace
}  // namespace q::test
