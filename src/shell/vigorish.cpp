/*
 * Asks the last two questions of start-up and leaves the answers in p.week. SeasonQuestions first
 * has AskVigorish toggle a percentage between 0 and 10 until Enter confirms it, stores that as a
 * fraction, and up to week 18 goes on to last year's figures. It reads storedVigorish and
 * currentWeek, so both must be set before the call, as StartUp does.
 */
#include "shell/vigorish.h"

#include <cmath>
#include <string>

#include "common/basic.h"
#include "screen/colours.h"
#include "screen/layout.h"
#include "screen/modal.h"

namespace q {

namespace {

constexpr int kButtonPressed = kNormal;  // the white button goes dark while pressed

void DrawVigorishScreen(Screen& s) {
  HidePointer(s);
  SetColours(s, kWhite, kBlack);
  ClearScreen(s);
  MoveCursor(s, 10, 20, 0);
  PrintText(s, " Enter Vigorish % :     0", true);
  DrawBox(s, 9, 40, 11, 47, 1, kNormal);
  WriteAt(s, 24, 24, "Use (Tab) To Change  0% / 10%", kKeyHelp);
  WriteAt(s, 25, 24, "      ( ◄─┘ ) To Select", kKeyHelp);

  DrawBox(s, 13, 2, 21, 47, 1, kHighlight);
  FillBox(s, 14, 3, 20, 46, kHighlight);
  const char* help[7] = {
      "Vigorish: Professional Oddsmakers who take", "bets in Las Vegas charge a 10% Vigorish",
      "(or Fee) for losing bets.  [Ex. Bet $11 To", "Win $10]  If you want QUENTARO",
      "to track bets with Oddsmakers, enter 10%.",  "If your bets are with friends, enter 0%.",
      "MORE: See QUENTAR5.DOC file - Page 5."};
  // The seven lines take rows 14 to 20, the whole inside of the box; an eighth would land on its
  // bottom border.
  for (int i = 0; i < 7; ++i) {
    WriteAt(s, 14 + i, 4, help[i], kHighlight);
  }
}

// Expects a box three rows high: the label goes on the middle row and the click zone leaves out
// the border. {15, 55, 17, 64} gives row 16, columns 56 to 63.
LayoutItem Button(Key key, const Rect& box, int col, const std::string& label) {
  LayoutItem item;
  item.key = key;
  item.zone = {box.top + 1, box.left + 1, box.bottom - 1, box.right - 1};
  item.boxes = {{box, 1, kHighlight}};
  item.texts = {{box.top + 1, col, label, kHighlight}};
  return item;
}

}  // namespace

Layout VigorishButtonsLayout() {
  Layout l;
  l.boxes = {{{14, 53, 18, 78}, 2, kHighlight, kHighlight}};
  l.items = {Button(kEnter, {15, 55, 17, 64}, 57, "  OK  "),
             Button(kTab, {15, 67, 17, 76}, 69, "Change")};
  l.clicks.slot = Slot::Screen;
  l.clicks.Flashes(kButtonPressed, kHighlight, 5);
  return l;
}

namespace {

// The vigorish in percent, 0 or 10, as the user confirmed it.
float AskVigorish(Program& p) {
  Screen& s = p.screen;
  DrawVigorishScreen(s);
  // Open on the vigorish stored with the last slate.
  if (p.week.storedVigorish == 0.1f) StuffKeys(s, kTab.Console());
  const Layout buttons = VigorishButtonsLayout();
  if (s.mousePresent) {
    HidePointer(s);
    DrawLayout(s, buttons);
    ShowPointer(s);
  }

  // Matches the 0 already drawn; a stored 0.1 becomes 10 through the Tab stuffed above.
  float percent = 0;
  const ClickZones clicks = LayoutClicks(buttons);
  return RunModal<float>(s, clicks, [&](const Input& in) -> Verdict<float> {
    if (in.key == kEnter) return Done(percent);
    if (in.key != kTab) return kRefused;
    // From 0 this gives 10, and from 10 it gives 0, so each Tab flips the answer.
    percent = std::fabs(percent - 10);
    MoveCursor(s, 10, 43);
    PrintText(s, Right(NumberText(static_cast<double>(percent)), 2), true);
    return kHandled;
  });
}

}  // namespace

void SeasonQuestions(Program& p) {
  Screen& s = p.screen;
  float percent = AskVigorish(p);
  // 10 / 100 in float is exactly 0.1f, the value AskVigorish compares with.
  p.week.chosenVigorish = percent / 100;
  if (p.calendar.currentWeek == 1 && p.week.chosenVigorish == 0) p.week.storedVigorish = 0;
  if (p.calendar.currentWeek >= 19) return;

  HidePointer(s);
  FillBox(s, 9, 2, 21, 78, kBlank);
  SetColours(s, kWhite, kBlack);
  MoveCursor(s, 8, 36);
  PrintText(s, "Include", true);
  MoveCursor(s, 11, 32);
  PrintText(s, "Previous Year's", true);
  MoveCursor(s, 14, 37);
  PrintText(s, "Data ?");
  if (p.calendar.currentWeek >= 6) StuffKeys(s, kUp.Console());
  ShowPointer(s);
  // Any other answer leaves the flag and the game count as they were.
  if (AskYesNo(s) == YesNo::Yes) {
    p.week.previousSeasonFlag = 1;
    p.week.previousSeasonGames = 30;
  }
}

}  // namespace q
