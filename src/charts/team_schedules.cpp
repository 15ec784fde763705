// The team schedules: a team chosen from the team grid, then its eighteen
// weeks, each with the date and the two teams of its game or its open week.
#include <string>
#include <vector>

#include "charts/charts.h"
#include "widgets/screen_copy.h"
#include "common/basic.h"
#include "widgets/input.h"
#include "widgets/team_grid.h"
#include "season/schedule.h"

namespace q {

namespace {

constexpr int kGridRow = 6;
constexpr int kRegularWeeks = 18;

// The menu of the schedule screen, row 25.
const Zone kMenuZones[4] = {
    {25, 10, 25, 12, 78},  // N
    {25, 34, 25, 36, 80},  // P
    {25, 54, 25, 56, 67},  // C
    {25, 72, 25, 74, 11},  // F10
};

// The Grid zones hold the team grid only while this section runs: the next
// screen that uses the slot loads its own list.
void LeaveGrid(Program& p) {
  p.matchup.gridZonesLoaded = false;
  SetZones(p.screen, Slot::Grid, {});
}

void DrawChoiceScreen(Program& p) {
  Screen& s = p.screen;
  HidePointer(s);
  SetColours(s, 7, 0);
  ClearScreen(s);
  FillBox(s, 25, 1, 25, 80, 0);  // the schedule's menu does not stay behind
  DrawBox(s, 1, 17, 3, 59, 1, 6);
  MoveCursor(s, 2, 19);
  SetColours(s, 0, 7);
  PrintText(s, " * *  T E A M   S C H E D U L E S  * * ", true);
  SetColours(s, 3, 0);
  int row = kGridRow;
  DrawTeamGrid(p, row);
  MoveCursor(s, 20, 6);
  SetColours(s, 16, 7);
  PrintText(s, "F10");
  WriteAttr(s, " Exit QNT", 3);
  MoveCursor(s, 23, 17);
  WriteAttr(s, "Press The Corresponding Key To Choose A Team", 15);
  DrawBox(s, 22, 15, 24, 62, 1, 15);
  SetColours(s, 3, 0);
  ShowPointer(s);
  if (s.mousePresent) {
    // Loaded on every visit: a list another screen left in the slot (with
    // teams switched off by a picker) would refuse teams chosen here.
    LoadZones(s, Slot::Grid, TeamGridZones(kGridRow));
    p.matchup.gridZonesLoaded = true;
  }
}

// The team chosen on the grid; 0 when the user left with Esc.
int ChooseTeam(Program& p) {
  Screen& s = p.screen;
  DrawChoiceScreen(p);
  ClickZones clicks;
  clicks.slot = Slot::Grid;
  clicks.count = 29;
  clicks.keyOf = [](int code) { return code > 29 ? kF10 : GridKeyOfZone(code); };
  clicks.right = RightButton::EscAfterPause;
  for (;;) {
    const Input in = ReadInput(s, clicks);
    if (in.zone != 0) {  // the clicked zone lights up
      const std::vector<Zone>& zones = Zones(s, Slot::Grid);
      if (in.zone >= 1 && in.zone <= static_cast<int>(zones.size())) {
        const Zone& z = zones[static_cast<size_t>(in.zone - 1)];
        Recolour(s, z.top, z.left, z.bottom, z.right, 23);
      }
      Pause(s, 4);
    }
    const std::string& key = in.key;
    if (key == kF10) QuitProgram(s);
    if (key == kEsc) return 0;
    int team = TeamOfKey(key);
    if (team != 0) return team;
    Refuse(s);
  }
}

void DrawScheduleLine(Program& p, const ScheduleFile& f, int week, int team) {
  Screen& s = p.screen;
  int row = 4 + week;
  int games = GamesInWeek(week);
  for (int g = 1; g <= games; ++g) {
    ScheduleGame game = ReadScheduleGame(f, week, g);
    if (game.visitor != team && game.home != team) continue;
    bool monday = g == games;
    float date = WeekDate(p.calendar, week);
    if (monday) date = MondayDate(date);
    SetColours(s, 7, 1);
    MoveCursor(s, row, 15);
    PrintText(s, DateText(date));
    if (monday) WriteAttr(s, "m", 31);
    MoveCursor(s, row, 26);
    WriteAttr(s, TeamName(game.visitor), game.visitor == team ? 31 : 23);
    MoveCursor(s, row, 47);
    SetColours(s, game.home == team ? 15 : 7, 1);
    PrintText(s, UCase(TeamName(game.home)), true);
    SetColours(s, 7, 1);
    return;
  }
  SetColours(s, 7, 1);
  MoveCursor(s, row, 15);
  PrintText(s, DateText(WeekDate(p.calendar, week)));
  MoveCursor(s, row, 32);
  PrintText(s, "***  Open Week  ***", true);
}

void DrawSchedule(Program& p, const ScheduleFile& f, int team) {
  Screen& s = p.screen;
  HidePointer(s);
  SetColours(s, 7, 0);
  ClearScreen(s);
  FillBox(s, 25, 1, 25, 80, 0);
  SetColours(s, 7, 1);
  DrawBox(s, 1, 12, 23, 67, 2, 31);
  FillBox(s, 2, 13, 22, 66, 23);
  const std::string& name = TeamName(team);
  MoveCursor(s, 1, 27 - static_cast<int>(name.size()) / 2);
  WriteAttr(s, "│  " + name + " 1993 Team Schedule  │", 31);
  MoveCursor(s, 3, 17);
  WriteAttr(s, "Date       Visitor     Score   Home Team   Score", 23);
  MoveCursor(s, 4, 17);
  WriteAttr(s, "----       -------     -----   ---- ----   -----", 23);
  MoveCursor(s, 5, 1);
  for (int w = 1; w <= kRegularWeeks; ++w) DrawScheduleLine(p, f, w, team);
}

void DrawMenu(Screen& s) {
  HidePointer(s);
  MoveCursor(s, 25, 10);
  SetColours(s, 16, 15);
  PrintText(s, " N ");
  WriteAttr(s, " Next Team Schedule ", 15);
  DrawPrintContinueQuitKeys(s, 34, " Print Schedule ");
  SetColours(s, 7, 0);
  ShowPointer(s);
}

enum class MenuChoice { NextTeam, Leave };

MenuChoice ScheduleMenu(Screen& s) {
  if (s.mousePresent) LoadZones(s, Slot::Screen, kMenuZones, 4);
  DrawMenu(s);
  ClickZones clicks;
  clicks.slot = Slot::Screen;
  clicks.count = 4;
  clicks.keyOf = CodeAsKey;
  for (;;) {
    const Input in = ReadInput(s, clicks);
    const std::string& key = in.key;
    if (key == kF10) {
      Recolour(s, 25, 72, 25, 74, 31);
      Pause(s, 1);
      QuitProgram(s);
    }
    if (key == kEsc) return MenuChoice::Leave;
    if (key == "C" || key == "c") {
      Recolour(s, 25, 54, 25, 56, 31);
      Pause(s, 1);
      return MenuChoice::Leave;
    }
    if (key == "P" || key == "p") {
      Recolour(s, 25, 34, 25, 36, 31);
      Pause(s, 5);
      PrintScreenPage(s, 1, 80, "  Printing Schedule...  ");
      DrawMenu(s);
    } else if (key == "N" || key == "n" || key == kEnter) {
      Recolour(s, 25, 10, 25, 12, 31);
      Pause(s, 1);
      return MenuChoice::NextTeam;
    } else {
      Refuse(s);
    }
  }
}

}  // namespace

Next ShowTeamSchedules(Program& p) {
  ScheduleFile f;
  // A schedule that cannot be read shows every week open.
  OpenScheduleFile(f, p.FilePath("SCHEDULE.93"));
  for (;;) {
    int team = ChooseTeam(p);
    if (team == 0) break;
    DrawSchedule(p, f, team);
    if (ScheduleMenu(p.screen) == MenuChoice::Leave) break;
  }
  LeaveGrid(p);
  return GoTo(Place::DataSection);
}

}  // namespace q
