// The Game Selection Section: one game at a time, the user names the week's
// matchups (from the schedule's lettered list in the regular season, with the
// team picker in the playoffs); each confirmed matchup goes on to the
// analysis, which hands back here for the next game until the week is done.
#include "selection/game_selection.h"

#include <string>

#include "common/basic.h"
#include "screen/colours.h"
#include "screen/modal.h"
#include "season/calendar.h"
#include "selection/game_list.h"
#include "widgets/matchup_boxes.h"
#include "widgets/section_menu.h"
#include "widgets/team_grid.h"

namespace q {

namespace {

// A team number from the schedule as the screens may use it: 1-28, else 0.
int TeamOrNone(int team) { return (team >= 1 && team <= kTeams) ? team : 0; }

void SetGameZoneCode(Program& p, int g, int code) {
  if (!p.screen.mousePresent) return;
  std::vector<Zone>& zones = Zones(p.screen, Slot::Grid);
  if (g >= 1 && g <= static_cast<int>(zones.size()))
    zones[static_cast<size_t>(g - 1)].code = static_cast<int16_t>(code);
}

void DrawGameList(Program& p, int week, int games) {
  Screen& s = p.screen;
  for (int g = 1; g <= games; ++g) {
    ScheduleGame sg = ReadScheduleGame(p.selection.schedule, week, g);
    ListPlace place = GamePlace(g);
    MoveCursor(s, place.row, place.col);
    SetColours(s, kBlack, kWhite);
    PrintText(s, std::string(" ") + static_cast<char>('A' + g - 1) + " ");
    SetPickColours(s, g < static_cast<int>(p.pickState.size()) ? p.pickState[static_cast<size_t>(g)]
                                                               : PickState::Free);
    PrintText(
        s, " " + TeamName(TeamOrNone(sg.visitor)) + "  At  " + UCase(TeamName(TeamOrNone(sg.home))),
        true);
  }
  ListPlace exit = GamePlace(games + 1);
  MoveCursor(s, exit.row, exit.col);
  SetColours(s, kBlack, kWhite);
  PrintText(s, "F10");
  SetColours(s, kCyan, kBlack);
  PrintText(s, " Exit QNT", true);
}

// Regular season: the game chosen from the week's list and confirmed.
void ChooseFromList(Program& p) {
  Screen& s = p.screen;
  const int week = p.calendar.currentWeek;
  const int games = p.calendar.gamesThisWeek;
  if (s.mousePresent) {
    const std::vector<Zone>& all = GameListZones();
    const std::vector<Zone> list(all.begin(), all.begin() + (games + 1));
    SetZones(s, Slot::Grid, ZonesOfPicks(list, p.pickState, games));
  }
  ShowPointer(s);

  for (;;) {
    DrawMatchupBoxes(p);
    HidePointer(s);
    DrawGameList(p, week, games);
    ShowPointer(s);

    ClickZones clicks;
    clicks.slot = Slot::Grid;
    clicks.count = games + 1;
    clicks.keyOf = [games](int code) {
      return code == games + 1 ? kF10 : Key(static_cast<char>(64 + code));
    };
    clicks.onClick = [&s](const Input& in) {  // the clicked game lights up
      const std::vector<Zone>& zones = Zones(s, Slot::Grid);
      if (in.zone <= static_cast<int>(zones.size())) {
        const Zone& z = zones[static_cast<size_t>(in.zone - 1)];
        Recolour(s, z.top, z.left + 4, z.bottom, z.right + 32, kClickedName);
      }
      Pause(s, 5);
    };
    const int g = RunModal<int>(s, clicks, [&p, games](const Input& in) -> Verdict<int> {
      const int named = GameOfKey(in.key, games);
      if (named == 0 || p.pickState[static_cast<size_t>(named)] == PickState::Taken)
        return kRefused;
      return Done(named);
    });

    ScheduleGame sg = ReadScheduleGame(p.selection.schedule, week, g);
    p.pickState[static_cast<size_t>(g)] = PickState::Taken;
    SetGameZoneCode(p, g, 0);
    FillBox(s, BlankedRow(g), TextFirstColumn(g), BlankedRow(g), TextLastColumn(g), kBlank);
    const int visitor = TeamOrNone(sg.visitor);
    const int home = TeamOrNone(sg.home);
    ShowMatchupTeam(p, visitor, false);
    ShowMatchupTeam(p, home, true);

    if (AskYesNo(s) == YesNo::Yes) {
      p.matchup.visitor = visitor;
      p.matchup.home = home;
      p.matchup.visitorPlayed = sg.visitorPlayed;
      p.matchup.homePlayed = sg.homePlayed;
      return;
    }
    p.pickState[static_cast<size_t>(g)] = PickState::Free;
    SetGameZoneCode(p, g, g);
    HidePointer(s);
    BlankMatchupWork(s);
    ShowPointer(s);
  }
}

// Playoffs: the visiting and the home team from the picker. false when the
// user refused the matchup (both teams are free again).
bool ChooseTeams(Program& p) {
  Screen& s = p.screen;
  const int visitor = PickTeam(p, 4, PickContext::FirstPick);
  ShowMatchupTeam(p, visitor, false);
  const int home = PickTeam(p, 4, PickContext::SecondPick);
  ShowMatchupTeam(p, home, true);
  PickTeam(p, 4, PickContext::AfterBoth);

  if (AskYesNo(s) == YesNo::Yes) {
    p.matchup.visitor = visitor;
    p.matchup.home = home;
    return true;
  }
  for (int t : {visitor, home}) {
    p.pickState[static_cast<size_t>(t)] = PickState::Free;
    SetGameZoneCode(p, t, t);
  }
  return false;
}

}  // namespace

namespace {

// The introduction and the section's start; false when the user left. A
// selection that comes straight from a playoff week's data entry offers the
// teams entered there alone; any other starts with every game or team free.
bool StartSelection(Program& p, bool enteredTeamsOnly) {
  if (enteredTeamsOnly) {
    p.pickState.fill(PickState::Taken);
    for (int t : p.entry.teamsEntered) p.pickState[static_cast<size_t>(t)] = PickState::Free;
  }
  Key key = SectionIntro(p, IntroEnd::WaitForEnter, "     Game Selection Section     ",
                         "   In This Section, Indicate Which Teams    ",
                         "   Are Playing Against Each Other.  Always  ",
                         "   Indicate The VISITING Team First.        ");
  if (key != kEnter) return false;

  const int week = p.calendar.currentWeek;
  if (week > kLastRegularWeek) {
    p.matchup.visitorPlayed = week - 1;
    p.matchup.homePlayed = week - 1;
  } else {
    OpenScheduleFile(p.selection.schedule, p.FilePath("SCHEDULE.93"));
  }
  p.matchup.gameNumber = 1;
  if (!enteredTeamsOnly) p.pickState.fill(PickState::Free);
  return true;
}

}  // namespace

Next RunGameSelection(Program& p, int game, bool enteredTeamsOnly) {
  Screen& s = p.screen;
  if (game == 0) {
    if (!StartSelection(p, enteredTeamsOnly)) return GoTo(Place::MainMenu);
    game = 1;
  }
  p.matchup.gameNumber = game;
  if (game > p.calendar.gamesThisWeek) return GoTo(Place::MainMenu);
  const bool playoffs = p.calendar.currentWeek > kLastRegularWeek;

  for (;;) {
    p.matchup.visitor = 0;
    HidePointer(s);
    if (playoffs && s.mousePresent)
      SetZones(s, Slot::Grid, ZonesOfPicks(TeamGridZones(4), p.pickState, kTeams));
    ClearScreen(s);
    ClearKeyRow(s, kBlank);
    DrawGameBanner(p, p.matchup.gameNumber);
    if (playoffs) {
      if (!ChooseTeams(p)) continue;
    } else {
      ChooseFromList(p);
    }
    return GoTo(Place::Analysis, game);
  }
}

}  // namespace q
