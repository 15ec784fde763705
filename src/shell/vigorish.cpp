#include "shell/vigorish.h"

#include <cmath>

#include "common/basic.h"
#include "screen/colours.h"
#include "screen/layout.h"
#include "screen/modal.h"

namespace q {

namespace {

// The "  OK  " and "Change" buttons.
const Zone kVigorishZones[2] = {{16, 56, 16, 63, 1}, {16, 68, 16, 75, 2}};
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
  for (int i = 0; i < 7; ++i) {
    WriteAt(s, 14 + i, 4, help[i], kHighlight);
  }
}

void DrawButtons(Screen& s) {
  LoadZones(s, Slot::Screen, kVigorishZones, 2);
  HidePointer(s);
  DrawBox(s, 14, 53, 18, 78, 2, kHighlight);
  FillBox(s, 15, 54, 17, 77, kHighlight);
  WriteAt(s, 16, 57, "  OK  ", kHighlight);
  DrawBox(s, 15, 55, 17, 64, 1, kHighlight);
  WriteAt(s, 16, 69, "Change", kHighlight);
  DrawBox(s, 15, 67, 17, 76, 1, kHighlight);
  ShowPointer(s);
}

// The vigorish in percent, 0 or 10, as the user confirmed it.
float AskVigorish(Program& p) {
  Screen& s = p.screen;
  DrawVigorishScreen(s);
  // Open on the vigorish stored with the last slate.
  if (p.week.storedVigorish == 0.1f) StuffKeys(s, kTab.Console());
  if (s.mousePresent) DrawButtons(s);

  float percent = 0;
  ClickZones clicks;
  clicks.slot = Slot::Screen;
  clicks.count = 2;
  clicks.keyOf = [](int code) { return code == 1 ? kEnter : code == 2 ? kTab : Key(); };
  clicks.pressedAttr = kButtonPressed;
  clicks.normalAttr = kHighlight;
  clicks.flashTicks = 5;
  return RunModal<float>(s, clicks, [&](const Input& in) -> Verdict<float> {
    if (in.key == kEnter) return Done(percent);
    if (in.key != kTab) return kRefused;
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
  if (AskYesNo(s) == YesNo::Yes) {
    p.week.previousSeasonFlag = 1;
    p.week.previousSeasonGames = 30;
  }
}

}  // namespace q
