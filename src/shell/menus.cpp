#include "shell/menus.h"

#include "charts/charts.h"
#include "entry/data_entry.h"
#include "widgets/section_menu.h"

namespace q {

namespace {

const Zone kMainZones[4] = {
    {4, 20, 4, 24, 59}, {9, 20, 9, 24, 60}, {14, 20, 14, 24, 61}, {19, 20, 19, 24, 62}};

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

std::string ShowIntro(Program& p, const Intro& i) {
  return SectionIntro(p, IntroEnd::WaitForEnter, i.title, i.line1, i.line2, i.line3);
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

}  // namespace

Next DataSection(Program& p) {
  std::string key = SectionMenu(p, "    Data   Section    ", "       Data Entry        ",
                                "  Teams vs. The Spread   ", "     Team Schedules      ");
  if (key == kF10) return QuitWith(0);
  if (key == kEsc) return GoTo(Place::MainMenu);
  if (key == kF1) return RunDataEntry(p);
  const Intro& intro = key == kF2 ? kSpreadIntro : kSchedulesIntro;
  std::string answer = ShowIntro(p, intro);
  if (answer == kF10) return QuitWith(0);
  if (answer != kEnter) return GoTo(Place::DataSection);
  return key == kF2 ? ShowSpreadChart(p) : ShowTeamSchedules(p);
}

Next MainMenu(Program& p) {
  Screen& s = p.screen;
  DrawMainMenu(p);
  const ClickZones clicks = MenuClicks(4, false);
  for (;;) {
    const Input in = ReadInput(s, clicks);
    const std::string& key = in.key;
    if (key == kF10) return QuitWith(0);
    const bool open = p.calendar.currentWeek != 23;
    if (open && key == kF1) return GoTo(Place::DataSection);
    if (open && key == kF2) return GoTo(Place::GameSelection);
    if (open && key == kF3 && p.week.slateState == 1) return GoTo(Place::RunThisWeeksGames);
    if (key == kF4 && p.week.slateState > 0) return GoTo(Place::WeekInReview);
    Refuse(s);
  }
}

}  // namespace q
