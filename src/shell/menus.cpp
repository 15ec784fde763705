/*
 * Draws the main menu and turns the keys of both menus into the next step of the program. MainMenu
 * only names a place for the caller to go to, while DataSection runs the chosen data entry or
 * chart itself and passes on what that returns. Which main menu items are open depends on the
 * current week and on slateState; DrawMainMenu greys items by these values and MainMenu tests them
 * again when a key arrives, so the two sets of conditions have to agree.
 */
#include "shell/menus.h"

#include "charts/charts.h"
#include "entry/data_entry.h"
#include "screen/colours.h"
#include "widgets/section_menu.h"

namespace q {

namespace {

const Zone kMainZones[4] = {
    {4, 20, 4, 24, 59}, {9, 20, 9, 24, 60}, {14, 20, 14, 24, 61}, {19, 20, 19, 24, 62}};

// Where each main menu item's label text stands, to grey it out.
struct LabelSpan {
  int row, left, right;
};
// Indexed by item number less one; the rows have to match those of kMainZones and of the items
// DrawMenuItem draws.
constexpr LabelSpan kMainLabels[4] = {{4, 34, 51}, {9, 32, 53}, {14, 33, 53}, {19, 34, 51}};

// Changes colours only. A greyed item keeps its mouse zone, and it is MainMenu that refuses its
// key.
void MarkUnavailable(Screen& s, int item) {
  const LabelSpan& l = kMainLabels[item - 1];
  Recolour(s, l.row, l.left, l.row, l.right, kUnavailable);
}

struct Intro {
  const char* title;
  const char* line1;
  const char* line2;
  const char* line3;
};
const Intro kSpreadIntro = {
    "      Teams vs. The Spread      ", "   In This Section, The CURRENT Statistics  ",
    "   For All Teams vs. The Spread Will Be     ", "   Displayed And Printed If Desired.        "};
const Intro kSchedulesIntro = {
    "         Team Schedules         ", "   In This Section, The 1993 Schedule",
    "   For Each Team Will Be Displayed And", "   Can Be Printed If Desired."};

Key ShowIntro(Program& p, const Intro& i) {
  return SectionIntro(p, IntroEnd::WaitForEnter, i.title, i.line1, i.line2, i.line3);
}

void DrawMainMenu(Program& p) {
  Screen& s = p.screen;
  HidePointer(s);
  SetColours(s, kWhite, kBlue);
  ClearScreen(s);
  ClearKeyRow(s, kFrame);
  DrawBox(s, 2, 16, 22, 61, 1, kBody);
  FillBox(s, 3, 17, 21, 60, kBody);
  FillBox(s, 3, 62, 22, 63, kShadow);
  const char* labels[4] = {"      Data Section       ", " Game Selection Section  ",
                           "  Run This Weeks Games   ", "   The Week In Review    "};
  // The labels come before any greying, which recolours cells already on the screen.
  for (int n = 1; n <= 4; ++n) DrawMenuItem(s, 3, n, labels[n - 1]);

  // State 0 closes items 3 and 4, state 1 closes neither, and state 2 closes item 3 alone.
  int state = p.week.slateState;
  if (state == 2) MarkUnavailable(s, 3);
  if (state == 0) {
    MarkUnavailable(s, 4);
    MarkUnavailable(s, 3);
  }
  // Week 23 closes the first three items whatever the state; item 4 still follows slateState.
  if (p.calendar.currentWeek == 23) {
    MarkUnavailable(s, 1);
    MarkUnavailable(s, 2);
    MarkUnavailable(s, 3);
  }
  FillBox(s, 23, 18, 23, 63, kShadow);
  SetColours(s, kWhite, kBlack);
  if (s.mousePresent) LoadZones(s, Slot::Screen, kMainZones, 4);
}

}  // namespace

Next DataSection(Program& p) {
  Key key = SectionMenu(p, "    Data   Section    ", "       Data Entry        ",
                        "  Teams vs. The Spread   ", "     Team Schedules      ");
  if (key == kEsc) return GoTo(Place::MainMenu);
  if (key == kF1) return RunDataEntry(p);
  // Esc and F1 are dealt with above, so a key other than F2 counts as the third item here.
  const Intro& intro = key == kF2 ? kSpreadIntro : kSchedulesIntro;
  Key answer = ShowIntro(p, intro);
  // Leaving an introduction leads back to this submenu, not to the main menu.
  if (answer != kEnter) return GoTo(Place::DataSection);
  return key == kF2 ? ShowSpreadChart(p) : ShowTeamSchedules(p);
}

Next MainMenu(Program& p) {
  Screen& s = p.screen;
  DrawMainMenu(p);
  return RunModal<Next>(s, MenuClicks(4, false), [&p](const Input& in) -> Verdict<Next> {
    const Key& key = in.key;
    // These tests mirror the greying in DrawMainMenu: F3 needs state 1, F4 a state above 0, and F1
    // to F3 a week other than 23.
    const bool open = p.calendar.currentWeek != 23;
    if (open && key == kF1) return Done(GoTo(Place::DataSection));
    if (open && key == kF2) return Done(GoTo(Place::GameSelection));
    if (open && key == kF3 && p.week.slateState == 1) return Done(GoTo(Place::RunThisWeeksGames));
    if (key == kF4 && p.week.slateState > 0) return Done(GoTo(Place::WeekInReview));
    return kRefused;
  });
}

}  // namespace q
