/*
 * Builds the section menu, the introduction and the week warning as Layout values, then draws them
 * and waits in RunModal for a key the screen accepts. The layout functions draw nothing;
 * SectionMenu, SectionIntro and WeekWarning do that. The introduction and the warning share one
 * click zone in the dialog slot: SectionIntro loads it and WeekWarning answers on it without
 * loading its own, so an introduction must come first.
 */
#include "widgets/section_menu.h"

#include <array>

#include "screen/colours.h"

namespace q {

namespace {

// The last row a menu's body may take: its shadow lies on row 24, above the
// key line.
constexpr int kMenuLastRow = 23;

// The body's bottom row: the last item's three-row box, one row for its shadow, then the border.
// Three items from row 8 at pitch 5 give 8 + 10 + 4 = 22.
int BodyBottom(int firstRow, int pitch, int count) { return firstRow + pitch * (count - 1) + 4; }

}  // namespace

// Takes the widest pitch whose body ends by kMenuLastRow. From row 8, four items would end on row
// 27 at pitch 5 and on 24 at pitch 4, so they get 3.
int MenuPitch(int firstRow, int count) {
  for (int pitch : {5, 4})
    if (BodyBottom(firstRow, pitch, count) <= kMenuLastRow) return pitch;
  // Not tested against the last row, so the caller must keep the count small: from row 8 four
  // items end on row 21, a fifth would end on 24.
  return 3;
}

LayoutItem MenuItem(int top, int n, const std::string& label) {
  const std::string name = " F" + std::to_string(n) + "  ";
  LayoutItem item;
  // Counts on from F1, so the scan codes must follow one another: n = 3 gives F3.
  item.key = Key(static_cast<Scan>(static_cast<int>(Scan::F1) + n - 1));
  // For F1 to F9 the name is five cells, just the inside of the key box (columns 20 to 24). The
  // label box takes no click.
  item.zone = TextRect(top + 1, 20, name);
  item.boxes = {{{top, 19, top + 2, 25}, 2, kFrame, -1, Shadow::Blank},
                {{top, 30, top + 2, 56}, 2, kFrame, -1, Shadow::Blank}};
  item.texts = {{top + 1, 20, name, kFrame}, {top + 1, 31, label, kFrame}};
  return item;
}

Layout MenuLayout(int firstRow, const std::vector<std::string>& labels, bool rightIsEsc) {
  const int count = static_cast<int>(labels.size());
  const int pitch = MenuPitch(firstRow, count);
  Layout l;
  l.boxes = {
      {{firstRow - 1, 16, BodyBottom(firstRow, pitch, count), 61}, 1, kBody, kBody, Shadow::Blank}};
  for (int n = 1; n <= count; ++n)
    l.items.push_back(MenuItem(firstRow + pitch * (n - 1), n, labels[static_cast<size_t>(n - 1)]));
  l.clicks.slot = Slot::Screen;
  l.clicks.right = rightIsEsc ? RightButton::EscAfterPause : RightButton::Ignored;
  l.clicks.Flashes(kPressed, kFrame, 5);
  return l;
}

// The title is written from column 28 as given, neither centred nor cut to the 22 cells inside its
// box.
Layout SectionMenuLayout(const std::string& title, const std::vector<std::string>& labels) {
  Layout l = MenuLayout(8, labels, true);
  l.boxes.push_back({{2, 27, 4, 50}, 2, kTitleBar, -1, Shadow::Blank});
  l.texts = {{3, 28, title, kTitleBar}};
  return l;
}

Key SectionMenu(Program& p, const std::string& title, const std::vector<std::string>& labels) {
  Screen& s = p.screen;
  StartScreen(s, kWhite, kBlue, kFrame);
  const Layout layout = SectionMenuLayout(title, labels);
  const ClickZones clicks = DrawLayout(s, layout);
  SetColours(s, kWhite, kBlack);
  return RunModal<Key>(s, clicks, [&layout](const Input& in) -> Verdict<Key> {
    // An F-key without an item is refused, and the menu stays up.
    if (in.key == kEsc || ItemOfKey(layout, in.key) != nullptr) return Done(in.key);
    return kRefused;
  });
}

// Both the introduction and the warning use this item, which keeps the warning's idea of the box
// equal to the zone already loaded. Code 13 is Enter as a character.
LayoutItem PressBoxItem() {
  LayoutItem item;
  item.key = kEnter;
  item.code = 13;
  item.zone = {20, 48, 22, 61};
  item.boxes = {{item.zone, 1, kBody, -1, Shadow::Blank}};
  item.texts = {{21, 49, " Press  ◄─┘ ", kBody}};
  return item;
}

Layout IntroLayout(const std::string& title, const std::array<std::string, 3>& lines) {
  Layout l;
  l.boxes = {{{4, 16, 17, 61}, 1, kBody, kBody, Shadow::Blank},
             {{6, 22, 8, 55}, 2, kFrame, -1, Shadow::Blank}};
  l.texts = {{7, 23, title, kFrame}};
  for (size_t i = 0; i < lines.size(); ++i)  // rows 11, 13 and 15
    l.texts.push_back({11 + 2 * static_cast<int>(i), 17, lines[i], kBody});
  l.items = {PressBoxItem()};
  l.clicks.slot = Slot::Dialog;
  l.clicks.right = RightButton::EscAfterPause;
  l.load = ZoneLoad::Quiet;
  return l;
}

Key SectionIntro(Program& p, IntroEnd end, const std::string& title, const std::string& line1,
                 const std::string& line2, const std::string& line3) {
  Screen& s = p.screen;
  StartScreen(s, kWhite, kBlue, kFrame);
  SetColours(s, kWhite, kBlack);
  const Layout layout = IntroLayout(title, {line1, line2, line3});
  if (end == IntroEnd::DrawOnly) {
    // The frame of the screen that follows: the Press box is not drawn, but
    // its zone stands (the week warning over it answers there).
    DrawLayoutFrame(s, layout);
    LoadLayoutZones(s, layout);
    return Key();
  }
  const ClickZones clicks = DrawLayout(s, layout);
  ShowPointer(s);
  const Rect press = layout.items[0].zone;
  return RunModal<Key>(s, clicks, [&s, press](const Input& in) -> Verdict<Key> {
    // The flash is done here and not in the layout's click rules, so Enter from the keyboard
    // flashes the box as a click does. Esc leaves without it.
    if (in.key == kEnter) {
      Recolour(s, press.top, press.left, press.bottom, press.right, kPressed);
      Pause(s, 5);
      Recolour(s, press.top, press.left, press.bottom, press.right, kBody);
    }
    if (in.key == kEnter || in.key == kEsc) return Done(in.key);
    return kRefused;
  });
}

// Only variant 1 reads the calendar; a value other than 1 or 2 gets the last text.
Layout WeekWarningLayout(const Program& p, int variant) {
  Layout l;
  l.boxes = {{{8, 19, 14, 57}, 2, kHeading, kFrame, Shadow::Over}};
  // Written in two pieces so that only the first word blinks. The rest starts where that word
  // ends: after "WARNING:" at column 21, on column 29.
  auto heading = [&l](const std::string& head, const std::string& rest) {
    l.texts.push_back({9, 21, head, kHeading + kBlinkAttr});
    l.texts.push_back({9, 21 + static_cast<int>(head.size()), rest, kHeading});
  };
  auto line = [&l](int row, int col, const std::string& text) {
    l.texts.push_back({row, col, text, kHeading});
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
  line(13, 22, "◄─┘ = Continue    Esc = Main Menu ");
  // It answers on the introduction's Press box below it, whose zone stands.
  l.items = {PressBoxItem()};
  l.clicks.slot = Slot::Dialog;
  // A right click on the Press box is therefore not Enter but falls to the rule below, Esc at
  // once.
  l.clicks.leftOnly = true;
  l.clicks.right = RightButton::Esc;
  l.clicks.Flashes(kPressed, kBody, 5);
  return l;
}

Key WeekWarning(Program& p, int variant) {
  Screen& s = p.screen;
  HidePointer(s);
  MoveCursor(s, 9, 21, 0);
  const Layout layout = WeekWarningLayout(p, variant);
  DrawLayoutFrame(s, layout);
  SetColours(s, kWhite, kBlack);
  ShowPointer(s);
  Effect(s, 3);
  Effect(s, 1);
  return RunModal<Key>(s, LayoutClicks(layout), [](const Input& in) -> Verdict<Key> {
    if (in.key == kEnter || in.key == kEsc) return Done(in.key);
    return kRefused;
  });
}

}  // namespace q
