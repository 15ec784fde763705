/*
 * Builds the review screen's frame, score confirmation box and two bottom menus as Layout values;
 * nothing is drawn here, the callers pass them to the layout drawing functions. One helper
 * assembles both menus from a prompt position and a list of items. The week, the vigorish and the
 * Tab caption are read from the program state while a layout is built.
 */
#include "review/review_menus.h"

#include <string>

#include "screen/colours.h"

namespace q {

namespace {

// A name in black on white, its caption in the frame's blue.
LayoutItem MenuItem(Key key, int col, const std::string& name, const std::string& caption) {
  return RowItem(key, col, name, caption, kKeyName, kFrame);
}

LayoutItem TabItem(const Program& p) {
  return MenuItem(kTab, 32, " Tab ", p.week.resultsMode == 1 ? " $ Statistics " : " % Statistics ");
}

// Row 25's menus: a clicked name flashes bright on blue.
Layout RowMenu(int promptCol, const std::string& promptKey, std::vector<LayoutItem> items) {
  Layout l;
  // The prompt is 25 characters long, so the key follows it directly: from column 16, " P " starts
  // at 41 and its letter stands at 42, where the end menu writes its pressed P.
  l.texts = {{23, promptCol, "Please enter your choice ", kHeading},
             {23, promptCol + 25, promptKey, kChoiceBlinking}};
  l.items = std::move(items);
  l.clicks.slot = Slot::Dialog;
  l.clicks.Flashes(kKeyPressed, kKeyName, 4);
  return l;
}

}  // namespace

Layout ReviewFrameLayout(const Program& p) {
  Layout l;
  l.boxes = {{{2, 27, 4, 54}, 1, kBody, -1, Shadow::Blank},
             // rows 6-8: each team's name box, then its score box
             {{6, 7, 8, 25}, 1, kFrame},
             {{6, 28, 8, 35}, 1, kFrame},
             {{6, 46, 8, 64}, 1, kFrame},
             {{6, 67, 8, 74}, 1, kFrame},
             {{7, 9, 7, 23}, 0, kHighlight},
             {{7, 48, 7, 62}, 0, kHighlight},
             {{12, 34, 14, 46}, 1, kFrame}};
  const std::string week = NumberText(p.calendar.lastWeekRun) + " ";
  // A fraction shown as a percentage: 0.1 gives "10 %". The product is rounded as a float before
  // it is widened.
  const std::string vig = NumberText(static_cast<double>(p.week.storedVigorish * 100.0f)) + " %";
  l.texts = {{3, 28, "    The Week In Review    ", kBody},
             {7, 38, "- VS -", kFrame},
             {2, 6, "Week #", kFrame},
             {2, 12, week, kHeading},
             {2, 64, "Game #", kFrame},
             {10, 8, "Bet:  ", kFrame},
             {10, 47, "Play:  ", kFrame},
             {13, 6, "Vig:", kFrame},
             {13, 10, vig, kHeading},
             {13, 36, "▒▒▒▒▒▒▒▒▒", kFrame}};
  return l;
}

Layout ScoresConfirmLayout() {
  Layout l;
  l.boxes = {{{13, 22, 15, 58}, 2, kBody, kBody, Shadow::Over}};
  // The lit letters below fill the blanks in this text. It starts at column 43, so they fall on
  // 44, 48 and 51; moving it means moving the three rectangles too.
  l.texts = {{14, 25, "Scores Correct ?", kAlert}, {14, 43, "( es/ o/ kip)", kBody}};
  const struct {
    char key;
    Rect word;  // the answer's word; its first letter is lit
  } answers[] = {{'Y', {14, 44, 14, 46}}, {'N', {14, 48, 14, 49}}, {'S', {14, 51, 14, 54}}};
  for (const auto& a : answers) {
    LayoutItem item;
    item.key = Key(a.key);
    item.zone = a.word;
    item.texts = {{a.word.top, a.word.left, std::string(1, a.key), kAlert}};
    l.items.push_back(item);
  }
  l.clicks.slot = Slot::Dialog;
  l.clicks.Flashes(kHighlight, kBody, 4);
  return l;
}

Layout GameMenuLayout(const Program& p) {
  return RowMenu(26, " N ",
                 {TabItem(p), MenuItem(Key('N'), 52, " N ", " Next Game "),
                  MenuItem(kF10, 67, "F10", " Quit ")});
}

Layout EndMenuLayout(const Program& p, bool mainMenu) {
  LayoutItem main = MenuItem(Key('M'), 52, " M ", " Main Menu ");
  // Captured by value, because the layout outlives this call's parameter.
  main.offered = [mainMenu] { return mainMenu; };
  main.refused = WhenRefused::Hidden;
  return RowMenu(16, " P ",
                 {MenuItem(Key('P'), 21, " P ", " Print "), TabItem(p), main,
                  MenuItem(kF10, 67, "F10", " Quit ")});
}

}  // namespace q
