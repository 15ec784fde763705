/*
 * Builds the main menu from one table and runs the Data Section submenu. A table row supplies a
 * choice's label, its greyed columns, its rule and its destination, and its position links it to
 * the layout item of the same index. The main menu only names the next place, while the submenu
 * calls data entry or a chart itself and passes on what that returns.
 */
#include "shell/menus.h"

#include <iterator>
#include <string>
#include <vector>

#include "charts/charts.h"
#include "entry/data_entry.h"
#include "screen/colours.h"
#include "widgets/section_menu.h"

namespace q {

namespace {

// Week 23 closes the first three choices of the main menu; the review does not ask for the week.
bool SeasonOpen(const Program& p) { return p.calendar.currentWeek != 23; }

// One choice of the main menu: its label, the columns of its label row
// greyed while it is not offered, the rule that offers it (none: always)
// and where it goes.
// Choice n is F<n>.
struct MainChoice {
  const char* label;
  int dimLeft, dimRight;
  // A plain function pointer: a rule written as a lambda can capture nothing and has to find all
  // it needs in the Program.
  bool (*offered)(const Program&);
  Place place;
};
// The order is that of the items on screen and of the keys. A slateState of 1 offers both the
// week's games and the review, a 2 the review alone.
const MainChoice kMainChoices[] = {
    {"      Data Section       ", 34, 51, SeasonOpen, Place::DataSection},
    {" Game Selection Section  ", 32, 53, SeasonOpen, Place::GameSelection},
    {"  Run This Weeks Games   ", 33, 53,
     [](const Program& p) { return SeasonOpen(p) && p.week.slateState == 1; },
     Place::RunThisWeeksGames},
    {"   The Week In Review    ", 34, 51, [](const Program& p) { return p.week.slateState > 0; },
     Place::WeekInReview},
};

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

}  // namespace

Layout MainMenuLayout(const Program& p) {
  std::vector<std::string> labels;
  for (const MainChoice& c : kMainChoices) labels.push_back(c.label);
  Layout l = MenuLayout(3, labels, false);
  for (size_t i = 0; i < std::size(kMainChoices); ++i) {
    const MainChoice& c = kMainChoices[i];
    LayoutItem& item = l.items[i];
    // The rule is asked anew at each call, through a reference to `p`, so the layout must not
    // outlive the Program. The row it also refers to is static.
    if (c.offered != nullptr) item.offered = [&p, &c] { return c.offered(p); };
    // Top and bottom are the same row, so the greying covers the label's row alone.
    item.dim = {item.zone.top, c.dimLeft, item.zone.top, c.dimRight};
  }
  return l;
}

Next DataSection(Program& p) {
  Key key = SectionMenu(
      p, "    Data   Section    ",
      {"       Data Entry        ", "  Teams vs. The Spread   ", "     Team Schedules      "});
  if (key == kEsc) return GoTo(Place::MainMenu);
  if (key == kF1) return RunDataEntry(p);
  // Esc and F1 have returned by now; a key other than F2 is taken as the third choice, the
  // schedules.
  const Intro& intro = key == kF2 ? kSpreadIntro : kSchedulesIntro;
  Key answer = ShowIntro(p, intro);
  // Leaving an introduction goes back one level, to this submenu and not to the main menu.
  if (answer != kEnter) return GoTo(Place::DataSection);
  return key == kF2 ? ShowSpreadChart(p) : ShowTeamSchedules(p);
}

Next MainMenu(Program& p) {
  Screen& s = p.screen;
  StartScreen(s, kWhite, kBlue, kFrame);
  // Has to live until RunModal returns, because the key handler refers to it.
  const Layout layout = MainMenuLayout(p);
  const ClickZones clicks = DrawLayout(s, layout);
  SetColours(s, kWhite, kBlack);
  return RunModal<Next>(s, clicks, [&layout](const Input& in) -> Verdict<Next> {
    // The item's index also picks the table row, so F2 leads to the second row's place. A key
    // without an item is refused.
    const int choice = ItemIndexOf(layout, in.key);
    if (choice < 0) return kRefused;
    return Done(GoTo(kMainChoices[choice].place));
  });
}

}  // namespace q
