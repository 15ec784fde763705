// The team schedules: a team chosen from the team grid, then its eighteen
// weeks, each with the date and the two teams of its game or its open week,
// and the final score of each game the ledger holds reviewed.
#include <string>
#include <vector>

#include "books/season_books.h"
#include "charts/charts.h"
#include "common/basic.h"
#include "screen/colours.h"
#include "screen/key_line.h"
#include "screen/layout.h"
#include "season/calendar.h"
#include "season/schedule.h"
#include "widgets/screen_copy.h"
#include "widgets/team_grid.h"

namespace q {

namespace {

constexpr int kGridRow = 6;

// The Grid zones hold the team grid only while this section runs: the next
// screen that uses the slot loads its own list.
void LeaveGrid(Program& p) { SetZones(p.screen, Slot::Grid, {}); }

void DrawChoiceScreen(Program& p) {
  Screen& s = p.screen;
  StartScreen(s, kWhite, kBlack, kBlank);  // the schedule's menu does not stay behind
  DrawBox(s, 1, 17, 3, 59, 1, kBanner);
  MoveCursor(s, 2, 19);
  SetColours(s, kBlack, kWhite);
  PrintText(s, " * *  T E A M   S C H E D U L E S  * * ", true);
  SetColours(s, kCyan, kBlack);
  int row = kGridRow;
  DrawTeamGrid(p, row);
  MoveCursor(s, 20, 6);
  SetColours(s, kBlinking + kBlack, kWhite);
  PrintText(s, "F10");
  WriteAttr(s, " Exit QNT", kKeyCaption);
  WriteAt(s, 23, 17, "Press The Corresponding Key To Choose A Team", kPrompt);
  DrawBox(s, 22, 15, 24, 62, 1, kPrompt);
  SetColours(s, kCyan, kBlack);
  ShowPointer(s);
  if (s.mousePresent) {
    // Loaded on every visit: a list another screen left in the slot (with
    // teams switched off by a picker) would refuse teams chosen here.
    LoadZones(s, Slot::Grid, TeamGridZones(kGridRow));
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
  clicks.onClick = [&s](const Input& in) {  // the clicked zone lights up
    const std::vector<Zone>& zones = Zones(s, Slot::Grid);
    if (in.zone >= 1 && in.zone <= static_cast<int>(zones.size())) {
      const Zone& z = zones[static_cast<size_t>(in.zone - 1)];
      Recolour(s, z.top, z.left, z.bottom, z.right, kFrame);
    }
    Pause(s, 4);
  };
  return RunModal<int>(s, clicks, [](const Input& in) -> Verdict<int> {
    if (in.key == kEsc) return Done(0);
    const int team = TeamOfKey(in.key);
    if (team != 0) return Done(team);
    return kRefused;
  });
}

// The game's final score, when the ledger holds it reviewed: each team's
// under its Score column, in the colour of the team's name on the line.
void DrawScores(Screen& s, int week, const ScheduleGame& game, int team,
                const std::vector<LedgerScore>& scores) {
  const int row = 4 + week;
  for (const LedgerScore& k : scores) {
    if (k.week != week || k.visitor != game.visitor || k.home != game.home) continue;
    const auto score = [](int points) {
      const std::string digits = std::to_string(points);
      return std::string(3 - digits.size(), ' ') + digits;
    };
    WriteAt(s, row, 41, score(k.visitorScore), game.visitor == team ? kHeading : kFrame);
    WriteAt(s, row, 61, score(k.homeScore), game.home == team ? kHeading : kFrame);
    return;
  }
}

void DrawScheduleLine(Program& p, const ScheduleFile& f, int week, int team,
                      const std::vector<LedgerScore>& scores) {
  Screen& s = p.screen;
  int row = 4 + week;
  int games = GamesInWeek(week);
  for (int g = 1; g <= games; ++g) {
    ScheduleGame game = ReadScheduleGame(f, week, g);
    if (game.visitor != team && game.home != team) continue;
    bool monday = g == games;
    float date = WeekDate(p.calendar, week);
    if (monday) date = MondayDate(date);
    SetColours(s, kWhite, kBlue);
    MoveCursor(s, row, 15);
    PrintText(s, DateText(date));
    if (monday) WriteAttr(s, "m", kHeading);
    WriteAt(s, row, 26, TeamName(game.visitor), game.visitor == team ? 31 : 23);
    MoveCursor(s, row, 47);
    SetColours(s, game.home == team ? 15 : 7, kBlue);
    PrintText(s, UCase(TeamName(game.home)), true);
    DrawScores(s, week, game, team, scores);
    SetColours(s, kWhite, kBlue);
    return;
  }
  SetColours(s, kWhite, kBlue);
  MoveCursor(s, row, 15);
  PrintText(s, DateText(WeekDate(p.calendar, week)));
  MoveCursor(s, row, 32);
  PrintText(s, "***  Open Week  ***", true);
}

void DrawSchedule(Program& p, const ScheduleFile& f, int team) {
  Screen& s = p.screen;
  StartScreen(s, kWhite, kBlack, kBlank);
  SetColours(s, kWhite, kBlue);
  DrawBox(s, 1, 12, 23, 67, 2, kHeading);
  FillBox(s, 2, 13, 22, 66, kFrame);
  const std::string& name = TeamName(team);
  WriteAt(s, 1, 27 - static_cast<int>(name.size()) / 2, "│  " + name + " 1993 Team Schedule  │",
          kHeading);
  WriteAt(s, 3, 17, "Date       Visitor     Score   Home Team   Score", kFrame);
  WriteAt(s, 4, 17, "----       -------     -----   ---- ----   -----", kFrame);
  MoveCursor(s, 5, 1);
  const std::vector<LedgerScore> scores = BooksTeamScores(p.books, team, p.context.stderrLines);
  for (int w = 1; w <= kLastRegularWeek; ++w) DrawScheduleLine(p, f, w, team, scores);
}

enum class MenuChoice { NextTeam, Leave };

void DrawMenu(Screen& s, const KeyLine<MenuChoice>& line) {
  HidePointer(s);
  DrawKeyLine(s, line);
  SetColours(s, kWhite, kBlack);
  ShowPointer(s);
}

MenuChoice ScheduleMenu(Screen& s) {
  const ChartKeyCells keys = PrintContinueQuitCells(34, " Print Schedule ", 5, {80, 67, 11});
  KeyLine<MenuChoice> line;
  line = {
      {Key('N'),
       {" N ", " Next Team Schedule ", 10, 78, 1, false, kChoiceBlinking, kPrompt},
       [] { return Done(MenuChoice::NextTeam); },
       kEnter},
      {Key('P'), keys.print,
       [&]() -> Verdict<MenuChoice> {
         PrintScreenPage(s, 1, 80, "  Printing Schedule...  ");
         DrawMenu(s, line);
         return kHandled;
       }},
      {Key('C'), keys.next, [] { return Done(MenuChoice::Leave); }},
      {kF10, keys.quit, nullptr},
  };
  if (s.mousePresent) LoadKeyLineZones(s, line);
  DrawMenu(s, line);
  return RunKeyLine<MenuChoice>(s, line, KeyLineClicks(s, line),
                                [](const Input& in) -> Verdict<MenuChoice> {
                                  if (in.key == kEsc) return Done(MenuChoice::Leave);
                                  return kRefused;
                                });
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
