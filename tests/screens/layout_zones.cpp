// Every declared layout's zones against its drawing: each zone lies on cells
// the layout draws, and no two zones of one slot overlap unless meant. One
// table holds every converted screen, in the states that change its items.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "analysis/layouts.h"
#include "entry/entry_layouts.h"
#include "review/review_menus.h"
#include "shell/menus.h"
#include "shell/vigorish.h"
#include "shell/week_select.h"
#include "support/layout_check.h"
#include "support/screen_run.h"
#include "widgets/section_menu.h"

namespace q::test {
namespace {

// One row of the table. The layout is kept as a function because it needs a Program, which the
// test makes only when it reaches the row; the name is what identifies the row in a failure
// message.
struct Declared {
  std::string name;
  std::function<Layout(Program&)> layout;
};

// Builds the table without drawing anything. A layout is checked only if it has a row here, so a
// new screen, or a new state that changes its items, needs its own push_back.
std::vector<Declared> Layouts() {
  std::vector<Declared> all;
  // Three slate states by two weeks give six rows. The lambdas run after these loops have ended,
  // so they capture state and week by value; a reference would dangle.
  for (int state : {0, 1, 2})
    for (int week : {5, 23})
      all.push_back({"main menu, slate " + std::to_string(state) + ", week " + std::to_string(week),
                     [state, week](Program& p) {
                       // The state is set here, just before the layout is built from it, as no
                       // Program exists while the table is being filled. This changes the Program
                       // passed in.
                       p.week.slateState = state;
                       p.calendar.currentWeek = week;
                       return MainMenuLayout(p);
                     }});
  // The count n sets how many identical labels the menu gets: 3 gives three items reading "label".
  for (size_t n : {1, 3, 4})
    all.push_back({"section menu of " + std::to_string(n), [n](Program&) {
                     return SectionMenuLayout("T", std::vector<std::string>(n, "label"));
                   }});
  all.push_back({"menu of five from row 3", [](Program&) {
                   return MenuLayout(3, std::vector<std::string>(5, "label"), false);
                 }});
  for (bool arrows : {true, false})
    all.push_back({std::string("week choice") + (arrows ? "" : " without arrows"),
                   [arrows](Program& p) { return WeekChoiceLayout(p.calendar, 7, arrows); }});
  all.push_back({"vigorish buttons", [](Program&) { return VigorishButtonsLayout(); }});
  all.push_back({"review frame", [](Program& p) { return ReviewFrameLayout(p); }});
  all.push_back({"scores confirmation", [](Program&) { return ScoresConfirmLayout(); }});
  all.push_back({"review game menu", [](Program& p) { return GameMenuLayout(p); }});
  for (bool mainMenu : {true, false})
    all.push_back({std::string("review end menu") + (mainMenu ? "" : " without Main Menu"),
                   [mainMenu](Program& p) { return EndMenuLayout(p, mainMenu); }});
  all.push_back({"introduction", [](Program&) {
                   return IntroLayout("T", {"line one", "line two", "line three"});
                 }});
  for (int variant : {1, 2, 3})
    all.push_back({"week warning " + std::to_string(variant),
                   [variant](Program& p) { return WeekWarningLayout(p, variant); }});
  all.push_back({"data type", [](Program&) { return DataTypeLayout(); }});
  for (DataType type : {DataType::Weekly, DataType::YearToDate})
    all.push_back(
        {std::string("statistics form, ") + (type == DataType::Weekly ? "weekly" : "year to date"),
         [type](Program&) {
           // The figures run from one digit (0 and 7) to five (12345), so number fields of
           // different widths are laid out in both forms.
           return StatisticsFormLayout("Chicago", type, {0, 12, 345, 6789, 12345, 7});
         }});
  // The analysis' boxes with the longest names, which fill the bet box's lines.
  auto game = [] {
    // The rows below capture this lambda by copy, since it is a local of a function that has
    // returned by the time they run.
    CurrentGame g;
    g.homeName = "SAN FRANCISCO";
    g.visitorName = "New England";
    return g;
  };
  all.push_back({"analysis", [game](Program& p) {
                   CurrentGame g = game();
                   return AnalysisLayout(p, g);
                 }});
  // Both loops together give four rows, one for each pairing of bet and mouse.
  for (bool hasBet : {true, false})
    for (bool mouse : {true, false})
      all.push_back(
          {std::string("bet box") + (hasBet ? "" : " without a bet") +
               (mouse ? "" : " without a mouse"),
           [game, hasBet, mouse](Program&) { return BetSideLayout(game(), hasBet, mouse); }});
  for (bool mouse : {true, false})
    all.push_back({std::string("history box") + (mouse ? "" : " without a mouse"),
                   [mouse](Program&) { return HistoryLayout(mouse); }});
  for (bool bets : {false, true})
    all.push_back({std::string("plays summary keys") + (bets ? ", betting summary" : ""),
                   [bets](Program&) { return SummaryKeyLayout(bets); }});
  return all;
}

TEST(DeclaredLayouts, EveryZoneLiesOnItsDrawingAndNoneOverlap) {
  for (const Declared& d : Layouts()) {
    // A new run for each row keeps the week and slate state set by a main menu row from reaching
    // the next one.
    ScreenRun r(true);
    const Layout layout = d.layout(r.p);
    // Comparing with an empty list, rather than testing for emptiness, prints the faults
    // themselves. EXPECT lets the loop go on, so one run reports every faulty layout.
    EXPECT_EQ(ZoneFaults(layout), std::vector<std::string>{}) << d.name;
  }
}

}  // namespace
}  // namespace q::test
