/*
 * Paints whole text screens and a warning box, then hands control to RunModal, which passes input
 * to a small verdict function until a key is accepted. A click takes the same road as a key press:
 * keyOf turns the code of the zone into a key, so the verdicts test keys alone. Zones and drawing
 * are tied only by their coordinates, so a box that moves needs its zone moved with it. The menu
 * uses Slot::Screen, the introduction and the warning use Slot::Dialog.
 */
#include "widgets/section_menu.h"

#include "screen/colours.h"

namespace q {

namespace {

// Each zone covers the five cells of an F-key caption as DrawMenuItem prints it from firstRow 8:
// item 2 has its top at 8 + 5 * 1 = 13, so its caption is on row 14, columns 20 to 24. The last
// number is the code that MenuClicks turns into a key.
const Zone kSubmenuZones[3] = {{9, 20, 9, 24, 59}, {14, 20, 14, 24, 60}, {19, 20, 19, 24, 61}};

}  // namespace

// n counts from 1. Items repeat every five rows: three for the boxes, one for the shadow, one left
// free. Item 3 from row 8 has its boxes on rows 18 to 20 and its shadow down to row 21.
void DrawMenuItem(Screen& s, int firstRow, int n, const std::string& label) {
  int top = firstRow + 5 * (n - 1);
  DrawBox(s, top, 19, top + 2, 25, 2, kFrame);
  DrawBox(s, top, 30, top + 2, 56, 2, kFrame);
  SetColours(s, kWhite, kBlue);
  MoveCursor(s, top + 1, 20);
  PrintText(s, " F" + std::to_string(n) + "  ");
  MoveCursor(s, top + 1, 31);
  PrintText(s, label);
  FillBox(s, top + 1, 26, top + 3, 27, kShadow);
  FillBox(s, top + 1, 57, top + 3, 58, kShadow);
  FillBox(s, top + 3, 21, top + 3, 27, kShadow);
  FillBox(s, top + 3, 32, top + 3, 58, kShadow);
}

ClickZones MenuClicks(int count, bool rightIsEsc) {
  ClickZones clicks;
  clicks.slot = Slot::Screen;
  clicks.count = count;
  // The zone code is itself the scan code of the key, so the zone table alone decides which key a
  // box gives.
  clicks.keyOf = [](int code) { return Key(static_cast<Scan>(code)); };
  clicks.right = rightIsEsc ? RightButton::EscAfterPause : RightButton::Ignored;
  clicks.pressedAttr = kPressed;
  clicks.normalAttr = kFrame;
  clicks.flashTicks = 5;
  return clicks;
}

Key SectionMenu(Program& p, const std::string& title, const std::string& label1,
                const std::string& label2, const std::string& label3) {
  Screen& s = p.screen;
  HidePointer(s);
  SetColours(s, kWhite, kBlue);
  ClearScreen(s);
  ClearKeyRow(s, kFrame);
  DrawBox(s, 7, 16, 22, 61, 1, kBody);
  FillBox(s, 8, 17, 21, 60, kBody);
  FillBox(s, 8, 62, 22, 63, kShadow);

  DrawBox(s, 2, 27, 4, 50, 2, kTitleBar);
  SetColours(s, kBlack, kCyan);
  MoveCursor(s, 3, 28);
  PrintText(s, title, true);
  SetColours(s, kWhite, kBlue);
  FillBox(s, 3, 51, 4, 52, kShadow);
  FillBox(s, 5, 29, 5, 52, kShadow);

  DrawMenuItem(s, 8, 1, label1);
  DrawMenuItem(s, 8, 2, label2);
  DrawMenuItem(s, 8, 3, label3);
  FillBox(s, 23, 18, 23, 63, kShadow);
  SetColours(s, kWhite, kBlack);
  if (s.mousePresent) LoadZones(s, Slot::Screen, kSubmenuZones, 3);

  // A further item would need a zone in the table, a higher count here and its key in the test
  // below.
  return RunModal<Key>(s, MenuClicks(3, true), [](const Input& in) -> Verdict<Key> {
    const Key& key = in.key;
    if (key == kEsc || key == kF1 || key == kF2 || key == kF3) return Done(key);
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
  // Stored before the draw-only return, so with a mouse present that mode replaces the zones of
  // Slot::Dialog too, although it draws no Press box and leaves the pointer hidden.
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
    // A click on the Press box arrives as Enter as well, so the flash is made here for key and
    // click alike. Esc ends the screen without it.
    if (in.key == kEnter) {
      Recolour(s, 20, 48, 22, 61, kPressed);
      Pause(s, 5);
      Recolour(s, 20, 48, 22, 61, kBody);
    }
    if (in.key == kEnter || in.key == kEsc) return Done(in.key);
    return kRefused;
  });
}

// Drawn over the screen as it stands, with no clearing first; the shadow is made by recolouring,
// so the text under it stays.
Key WeekWarning(Program& p, int variant) {
  Screen& s = p.screen;
  HidePointer(s);
  FillBox(s, 8, 19, 14, 57, kFrame);
  Recolour(s, 9, 58, 14, 59, kShadowOver);
  Recolour(s, 15, 21, 15, 59, kShadowOver);
  DrawBox(s, 8, 19, 14, 57, 2, kHeading);
  MoveCursor(s, 9, 21, 0);

  // Prints from where the cursor stands, row 9, column 21, and blinks only the first part.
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
    // Reached by every variant other than 1 and 2, not by 3 alone.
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
  // Gives Enter whatever code the zone carries; the zone is the one Slot::Dialog already holds, as
  // none is set here.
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
