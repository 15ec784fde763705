#include "shell/menus.h"

#include "analysis/analysis.h"
#include "charts/charts.h"
#include "entry/data_entry.h"
#include "review/week_in_review.h"
#include "selection/game_selection.h"

namespace q {

namespace {

const Zone kMainZones[4] = {
    {4, 20, 4, 24, 59}, {9, 20, 9, 24, 60}, {14, 20, 14, 24, 61}, {19, 20, 19, 24, 62}};
const Zone kSubmenuZones[3] = {{9, 20, 9, 24, 59}, {14, 20, 14, 24, 60}, {19, 20, 19, 24, 61}};

const char* const kDataEntryTitle = "       Data Entry Section       ";

struct Intro {
  const char* title;
  const char* line1;
  const char* line2;
  const char* line3;
};
const Intro kSpreadIntro = {"      Teams vs. The Spread      ",
                            "   In This Section, The CURRENT Statistics  ",
                            "   For All Teams vs. The Spread Will Be     ",
                            "   Displayed And Printed If Desired.        "};
const Intro kSchedulesIntro = {"         Team Schedules         ",
                               "   In This Section, The 1993 Schedule",
                               "   For Each Team Will Be Displayed And",
                               "   Can Be Printed If Desired."};
const Intro kReviewIntro = {"       The Week In Review       ",
                            "   In This Section, Review Bets and Scores  ",
                            "   Of Last Weeks Games.  Points Scored      ",
                            "   Will Be Added To Each Teams YTD Data.    "};

std::string ShowIntro(Program& p, const Intro& i) {
  return SectionIntro(p, i.title, i.line1, i.line2, i.line3);
}

// Item n of a menu: key box, label box, the shadow below and to the right.
void DrawMenuItem(Screen& s, int firstRow, int n, const std::string& label) {
  int top = firstRow + 5 * (n - 1);
  DrawBox(s, top, 19, top + 2, 25, 2, 23);
  DrawBox(s, top, 30, top + 2, 56, 2, 23);
  SetColours(s, 7, 1);
  MoveCursor(s, top + 1, 20);
  PrintText(s, " F" + std::to_string(n) + "  ");
  MoveCursor(s, top + 1, 31);
  PrintText(s, label);
  FillBox(s, top + 1, 26, top + 3, 27, 0);
  FillBox(s, top + 1, 57, top + 3, 58, 0);
  FillBox(s, top + 3, 21, top + 3, 27, 0);
  FillBox(s, top + 3, 32, top + 3, 58, 0);
}

// A click on a key box of the menu in Screen zones becomes its F-key.
std::string MenuKey(Screen& s, int count, bool rightIsEsc) {
  std::string key = ReadKey(s);
  if (!s.mousePresent) return key;
  int row = 0, col = 0, button = 0, code = 0;
  PollMouse(s, Slot::Screen, count, row, col, button, code);
  if (code != 0) {
    key = ExtKey(code);
    FlashZone(s, Slot::Screen, code - 58, 112, 23, 5);
    code = 0;
    button = 0;
  }
  if (rightIsEsc && button == 2) {
    key = kEsc;
    Pause(s, 6);
  }
  return key;
}

void DrawMainMenu(Program& p) {
  Screen& s = p.screen;
  HidePointer(s);
  SetColours(s, 7, 1);
  ClearScreen(s);
  FillBox(s, 25, 1, 25, 80, 23);  // row 25 is outside the cleared rows
  DrawBox(s, 2, 16, 22, 61, 1, 71);
  FillBox(s, 3, 17, 21, 60, 71);
  FillBox(s, 3, 62, 22, 63, 0);
  const char* labels[4] = {"      Data Section       ", " Game Selection Section  ",
                           "  Run This Weeks Games   ", "   The Week In Review    "};
  for (int n = 1; n <= 4; ++n) DrawMenuItem(s, 3, n, labels[n - 1]);

  int state = p.week.slateState;
  if (state == 2) Recolour(s, 14, 33, 14, 53, 24);
  if (state == 0) {
    Recolour(s, 19, 34, 19, 51, 24);
    Recolour(s, 14, 33, 14, 53, 24);
  }
  if (p.calendar.currentWeek == 23) {
    Recolour(s, 4, 34, 4, 51, 24);
    Recolour(s, 9, 32, 9, 53, 24);
    Recolour(s, 14, 33, 14, 53, 24);
  }
  FillBox(s, 23, 18, 23, 63, 0);
  SetColours(s, 7, 0);
  if (s.mousePresent) LoadZones(s, Slot::Screen, kMainZones, 4);
}

// The Data Section submenu and its three sections; returns to the main menu.
void DataSection(Program& p) {
  for (;;) {
    std::string key = SectionMenu(p, "    Data   Section    ", "       Data Entry        ",
                                  "  Teams vs. The Spread   ", "     Team Schedules      ");
    if (key == kF10) QuitProgram(p.screen);
    if (key == kEsc) return;
    if (key == kF1) {
      if (RunDataEntry(p) == EntryEnd::MainMenu) return;
    } else if (key == kF2 || key == kF3) {
      const Intro& intro = key == kF2 ? kSpreadIntro : kSchedulesIntro;
      std::string answer = ShowIntro(p, intro);
      if (answer == kF10) QuitProgram(p.screen);
      if (answer == kEnter) {
        if (key == kF2)
          ShowSpreadChart(p);
        else
          ShowTeamSchedules(p);
      }
    }
  }
}

void WeekInReview(Program& p) {
  std::string answer = ShowIntro(p, kReviewIntro);
  if (answer == kF10) QuitProgram(p.screen);
  if (answer != kEnter) return;
  int week = p.calendar.currentWeek;
  int last = p.calendar.lastWeekRun;
  if (week != last && week != last + 1) {
    answer = WeekWarning(p, 1);
    if (answer == kF10) QuitProgram(p.screen);
    if (answer != kEnter) return;
  }
  RunWeekInReview(p);
  if (p.week.playsCount == -1) QuitProgram(p.screen);
}

}  // namespace

void MainMenu(Program& p) {
  Screen& s = p.screen;
  for (;;) {
    DrawMainMenu(p);
    for (bool chosen = false; !chosen;) {
      std::string key = MenuKey(s, 4, false);
      if (key.empty()) continue;
      if (key == kF10) QuitProgram(s);
      bool open = p.calendar.currentWeek != 23;
      chosen = true;
      if (open && key == kF1) {
        DataSection(p);
      } else if (open && key == kF2) {
        RunGameSelection(p);
      } else if (open && key == kF3 && p.week.slateState == 1) {
        RunThisWeeksGames(p);
      } else if (key == kF4 && p.week.slateState > 0) {
        WeekInReview(p);
      } else {
        Effect(s, 6);
        chosen = false;
      }
    }
  }
}

std::string SectionMenu(Program& p, const std::string& title, const std::string& label1,
                        const std::string& label2, const std::string& label3) {
  Screen& s = p.screen;
  HidePointer(s);
  SetColours(s, 7, 1);
  ClearScreen(s);
  FillBox(s, 25, 1, 25, 80, 23);  // row 25 is outside the cleared rows
  DrawBox(s, 7, 16, 22, 61, 1, 71);
  FillBox(s, 8, 17, 21, 60, 71);
  FillBox(s, 8, 62, 22, 63, 0);

  DrawBox(s, 2, 27, 4, 50, 2, 48);
  SetColours(s, 0, 3);
  MoveCursor(s, 3, 28);
  PrintText(s, title, true);
  SetColours(s, 7, 1);
  FillBox(s, 3, 51, 4, 52, 0);
  FillBox(s, 5, 29, 5, 52, 0);

  DrawMenuItem(s, 8, 1, label1);
  DrawMenuItem(s, 8, 2, label2);
  DrawMenuItem(s, 8, 3, label3);
  FillBox(s, 23, 18, 23, 63, 0);
  SetColours(s, 7, 0);
  if (s.mousePresent) LoadZones(s, Slot::Screen, kSubmenuZones, 3);

  for (;;) {
    std::string key = MenuKey(s, 3, true);
    if (key.empty()) continue;
    if (key == kEsc) return key;
    if (key == kF10) {
      s.quitRequest = true;
      return key;
    }
    if (key == kF1 || key == kF2 || key == kF3) return key;
    Effect(s, 6);
  }
}

std::string SectionIntro(Program& p, const std::string& title, const std::string& line1,
                         const std::string& line2, const std::string& line3) {
  Screen& s = p.screen;
  HidePointer(s);
  SetColours(s, 7, 1);
  ClearScreen(s);
  FillBox(s, 25, 1, 25, 80, 23);  // row 25 is outside the cleared rows
  SetColours(s, 7, 0);
  FillBox(s, 5, 17, 16, 60, 71);
  DrawBox(s, 6, 22, 8, 55, 2, 23);
  MoveCursor(s, 7, 23);
  WriteAttr(s, title, 23);
  FillBox(s, 7, 56, 8, 57, 0);
  FillBox(s, 9, 24, 9, 57, 0);
  DrawBox(s, 4, 16, 17, 61, 1, 71);
  MoveCursor(s, 11, 17);
  WriteAttr(s, line1, 71);
  MoveCursor(s, 13, 17);
  WriteAttr(s, line2, 71);
  MoveCursor(s, 15, 17);
  WriteAttr(s, line3, 71);
  FillBox(s, 5, 62, 17, 63, 0);
  FillBox(s, 18, 18, 18, 63, 0);
  if (s.mousePresent) SetZones(s, Slot::Dialog, {{20, 48, 22, 61, 13}});
  if (title == kDataEntryTitle) return "";

  DrawBox(s, 20, 48, 22, 61, 1, 71);
  MoveCursor(s, 21, 49);
  WriteAttr(s, " Press  ◄─┘ ", 71);
  FillBox(s, 21, 62, 22, 63, 0);
  FillBox(s, 23, 50, 23, 63, 0);
  ShowPointer(s);

  for (;;) {
    std::string key = ReadKey(s);
    if (s.mousePresent) {
      int row = 0, col = 0, button = 0, code = 0;
      PollMouse(s, Slot::Dialog, 1, row, col, button, code);
      if (code != 0) {
        key = kEnter;
        code = 0;
        button = 0;
      }
      if (button == 2) {
        key = kEsc;
        Pause(s, 6);
      }
    }
    if (key.empty()) continue;
    if (key == kF10) {
      s.quitRequest = true;
      return key;
    }
    if (key == kEnter) {
      Recolour(s, 20, 48, 22, 61, 112);
      Pause(s, 5);
      Recolour(s, 20, 48, 22, 61, 71);
      return key;
    }
    if (key == kEsc) return key;
    Effect(s, 6);
  }
}

std::string WeekWarning(Program& p, int variant) {
  Screen& s = p.screen;
  HidePointer(s);
  FillBox(s, 8, 19, 14, 57, 23);
  Recolour(s, 9, 58, 14, 59, 8);
  Recolour(s, 15, 21, 15, 59, 8);
  DrawBox(s, 8, 19, 14, 57, 2, 31);
  MoveCursor(s, 9, 21, 0);

  auto heading = [&s](const std::string& head, const std::string& rest) {
    SetColours(s, 31, 1);
    PrintText(s, head);
    SetColours(s, 15, 1);
    PrintText(s, rest, true);
  };
  auto line = [&s](int row, int col, const std::string& text) {
    MoveCursor(s, row, col);
    PrintText(s, text, true);
  };
  if (variant == 1) {
    heading("WARNING:", " You Will Review Week #" + NumberText(p.calendar.lastWeekRun) + ".");
    line(11, 30, "This Is Week #" + NumberText(p.calendar.currentWeek) + ".");
  } else if (variant == 2) {
    heading("IMPORTANT:", " Enter The Regular Season");
    line(10, 23, "FINAL STATISTICS For JUST The 8");
    line(11, 23, "Teams Continuing In The Playoffs.");
  } else {
    heading("IMPORTANT:", " Entering Playoff Data Is");
    line(10, 36, "NOT Recommended.");
    line(11, 34, "(See Manual - Page 7)  ");
  }
  MoveCursor(s, 13, 22);
  PrintText(s, "◄─┘ = Continue    Esc = Main Menu ");
  SetColours(s, 7, 0);
  ShowPointer(s);
  Effect(s, 3);
  Effect(s, 1);

  for (;;) {
    std::string key = ReadKey(s);
    if (s.mousePresent) {
      int row = 0, col = 0, button = 0, code = 0;
      PollMouse(s, Slot::Dialog, 1, row, col, button, code);
      if (code != 0 && button == 1) {
        key = kEnter;
        FlashZone(s, Slot::Dialog, 1, 112, 71, 5);
      } else if (button == 2) {
        key = kEsc;
      }
    }
    if (key.empty()) continue;
    if (key == kF10) {
      s.quitRequest = true;
      return key;
    }
    if (key == kEnter || key == kEsc) return key;
    Effect(s, 6);
  }
}

}  // namespace q
