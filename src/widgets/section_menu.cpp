#include "widgets/section_menu.h"

#include "screen/colours.h"

namespace q {

LayoutItem MenuItem(int firstRow, int n, const std::string& label) {
  const int top = firstRow + 5 * (n - 1);
  const std::string name = " F" + std::to_string(n) + "  ";
  LayoutItem item;
  item.key = Key(static_cast<Scan>(static_cast<int>(Scan::F1) + n - 1));
  item.zone = TextRect(top + 1, 20, name);
  item.boxes = {{{top, 19, top + 2, 25}, 2, kFrame, -1, Shadow::Blank},
                {{top, 30, top + 2, 56}, 2, kFrame, -1, Shadow::Blank}};
  item.texts = {{top + 1, 20, name, kFrame}, {top + 1, 31, label, kFrame}};
  return item;
}

Layout MenuLayout(int firstRow, std::vector<LayoutItem> items, bool rightIsEsc) {
  Layout l;
  const int bottom = firstRow + 5 * static_cast<int>(items.size()) - 1;
  l.boxes = {{{firstRow - 1, 16, bottom, 61}, 1, kBody, kBody, Shadow::Blank}};
  l.items = std::move(items);
  l.clicks.slot = Slot::Screen;
  l.clicks.right = rightIsEsc ? RightButton::EscAfterPause : RightButton::Ignored;
  l.clicks.pressedAttr = kPressed;
  l.clicks.normalAttr = kFrame;
  l.clicks.flashTicks = 5;
  return l;
}

Layout SectionMenuLayout(const std::string& title, const std::vector<std::string>& labels) {
  std::vector<LayoutItem> items;
  for (size_t i = 0; i < labels.size(); ++i)
    items.push_back(MenuItem(8, static_cast<int>(i) + 1, labels[i]));
  Layout l = MenuLayout(8, std::move(items), true);
  l.boxes.push_back({{2, 27, 4, 50}, 2, kTitleBar, -1, Shadow::Blank});
  l.texts = {{3, 28, title, kTitleBar}};
  return l;
}

Key SectionMenu(Program& p, const std::string& title, const std::vector<std::string>& labels) {
  Screen& s = p.screen;
  HidePointer(s);
  SetColours(s, kWhite, kBlue);
  ClearScreen(s);
  ClearKeyRow(s, kFrame);
  const Layout layout = SectionMenuLayout(title, labels);
  const ClickZones clicks = DrawLayout(s, layout);
  SetColours(s, kWhite, kBlack);
  return RunModal<Key>(s, clicks, [&layout](const Input& in) -> Verdict<Key> {
    if (in.key == kEsc || ItemOfKey(layout, in.key) != nullptr) return Done(in.key);
    return kRefused;
  });
}

Key SectionIntro(Program& p, IntroEnd end, const std::string& title, const std::string& line1,
                 const std::string& line2, const std::string& line3) {
  Screen& s = p.screen;
  HidePointer(s);
  SetColours(s, kWhite, kBlue);
  ClearScreen(s);
  ClearKeyRow(s, kFrame);
  SetColours(s, kWhite, kBlack);
  FillBox(s, 5, 17, 16, 60, kBody);
  DrawBox(s, 6, 22, 8, 55, 2, kFrame);
  MoveCursor(s, 7, 23);
  WriteAttr(s, title, kFrame);
  FillBox(s, 7, 56, 8, 57, kShadow);
  FillBox(s, 9, 24, 9, 57, kShadow);
  DrawBox(s, 4, 16, 17, 61, 1, kBody);
  const std::string* lines[3] = {&line1, &line2, &line3};  // rows 11, 13 and 15
  for (int i = 0; i < 3; ++i) {
    MoveCursor(s, 11 + 2 * i, 17);
    WriteAttr(s, *lines[i], kBody);
  }
  FillBox(s, 5, 62, 17, 63, kShadow);
  FillBox(s, 18, 18, 18, 63, kShadow);
  if (s.mousePresent) SetZones(s, Slot::Dialog, {{20, 48, 22, 61, 13}});
  if (end == IntroEnd::DrawOnly) return Key();

  DrawBox(s, 20, 48, 22, 61, 1, kBody);
  MoveCursor(s, 21, 49);
  WriteAttr(s, " Press  ◄─┘ ", kBody);
  FillBox(s, 21, 62, 22, 63, kShadow);
  FillBox(s, 23, 50, 23, 63, kShadow);
  ShowPointer(s);

  ClickZones clicks;
  clicks.slot = Slot::Dialog;
  clicks.count = 1;
  clicks.keyOf = [](int) { return kEnter; };
  clicks.right = RightButton::EscAfterPause;
  return RunModal<Key>(s, clicks, [&s](const Input& in) -> Verdict<Key> {
    if (in.key == kEnter) {
      Recolour(s, 20, 48, 22, 61, kPressed);
      Pause(s, 5);
      Recolour(s, 20, 48, 22, 61, kBody);
    }
    if (in.key == kEnter || in.key == kEsc) return Done(in.key);
    return kRefused;
  });
}

Key WeekWarning(Program& p, int variant) {
  Screen& s = p.screen;
  HidePointer(s);
  FillBox(s, 8, 19, 14, 57, kFrame);
  Recolour(s, 9, 58, 14, 59, kShadowOver);
  Recolour(s, 15, 21, 15, 59, kShadowOver);
  DrawBox(s, 8, 19, 14, 57, 2, kHeading);
  MoveCursor(s, 9, 21, 0);

  auto heading = [&s](const std::string& head, const std::string& rest) {
    SetColours(s, kBlinking + kBrightWhite, kBlue);
    PrintText(s, head);
    SetColours(s, kBrightWhite, kBlue);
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
  SetColours(s, kWhite, kBlack);
  ShowPointer(s);
  Effect(s, 3);
  Effect(s, 1);

  ClickZones clicks;
  clicks.slot = Slot::Dialog;
  clicks.count = 1;
  clicks.keyOf = [](int) { return kEnter; };
  clicks.leftOnly = true;
  clicks.right = RightButton::Esc;
  clicks.pressedAttr = kPressed;
  clicks.normalAttr = kBody;
  clicks.flashTicks = 5;
  return RunModal<Key>(s, clicks, [](const Input& in) -> Verdict<Key> {
    if (in.key == kEnter || in.key == kEsc) return Done(in.key);
    return kRefused;
  });
}

}  // namespace q
