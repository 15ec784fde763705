// The shared dialogs: the yes/no selector and the printer-not-ready dialog.
#include <string>

#include "screen/colours.h"
#include "screen/internal.h"
#include "screen/layout.h"
#include "screen/modal.h"
#include "screen/screen.h"

namespace q {

namespace {

// ClickedAnswer uses a zone's code less one as its index here, so the codes must stay 1 and 2 in
// this order.
constexpr Zone kYesNoZones[2] = {{19, 37, 19, 42, 1}, {21, 37, 21, 42, 2}};
constexpr int kYesNoFrame = Attribute(kMagenta, kBlack);

void Write(Screen& s, int row, int col, std::string_view text, int attr) {
  MoveCursor(s, row, col);
  WriteAttr(s, text, attr);
}

void HighlightYes(Screen& s, YesNo& answer) {
  answer = YesNo::Yes;
  Write(s, 19, 37, "  YES ", kHighlight);
  Write(s, 21, 37, "  NO  ", kNormal);
  ShowPointer(s);
}

void HighlightNo(Screen& s, YesNo& answer) {
  answer = YesNo::No;
  Write(s, 19, 37, "  YES ", kNormal);
  Write(s, 21, 37, "  NO  ", kHighlight);
}

// A click on YES or NO answers at once: the choice shows pressed.
void ClickedAnswer(Screen& s, const Input& in, YesNo& answer) {
  // YES goes back to plain first and the hit zone is coloured after it; the other way round, a
  // click on YES would lose its pressed look.
  answer = in.zone == 1 ? YesNo::Yes : YesNo::No;
  const Zone& yes = kYesNoZones[0];
  const Zone& hit = kYesNoZones[in.zone - 1];
  Recolour(s, yes.top, yes.left, yes.bottom, yes.right, kNormal);
  Recolour(s, hit.top, hit.left, hit.bottom, hit.right, kPressed);
}

}  // namespace

// The selector starts on YES, so Enter alone answers Yes. Keys other than the arrows and Enter are
// refused, which means Esc does not leave the dialog.
YesNo AskYesNo(Screen& s) {
  if (s.mousePresent) {
    LoadZones(s, Slot::Dialog, kYesNoZones, 2);
    HidePointer(s);
  }
  DrawBox(s, 18, 36, 22, 43, 2, kYesNoFrame);
  Write(s, 20, 36, "╠══════╣", kYesNoFrame);
  Write(s, 24, 24, "Use (↑ ↓) To Change  Yes / No", kKeyHelp);
  Write(s, 25, 24, "      ( ◄─┘ ) To Select", kKeyHelp);
  YesNo answer = YesNo::Yes;
  HighlightYes(s, answer);

  ClickZones clicks;
  clicks.slot = Slot::Dialog;
  clicks.count = 2;
  // A click is passed on as Enter and so ends the dialog through the same Done(answer) as the
  // keyboard; ClickedAnswer must have set the answer by then.
  clicks.keyOf = [](int code) { return code == 1 || code == 2 ? kEnter : Key(); };
  clicks.onClick = [&](const Input& in) { ClickedAnswer(s, in, answer); };
  return RunModal<YesNo>(s, clicks, [&](const Input& in) -> Verdict<YesNo> {
    // With two choices, either arrow simply swaps them.
    if (in.key == kUp || in.key == kDown) {
      if (answer == YesNo::No) {
        HighlightYes(s, answer);
      } else {
        HighlightNo(s, answer);
      }
      return kHandled;
    }
    if (in.key == kEnter) return Done(answer);
    return kRefused;
  });
}

namespace {

// The dialog's box grown from its middle, the blip, and its message.
void ShowNotReady(Screen& s, int r) {
  struct Step {
    int fillLeft, fillRight, frameLeft, frameRight;
  };
  constexpr Step kGrow[4] = {
      {57, 59, 56, 60}, {53, 63, 52, 64}, {49, 68, 48, 69}, {44, 73, 43, 74}};
  for (const Step& g : kGrow) {
    FillBox(s, r + 22, g.fillLeft, r + 22, g.fillRight, kAlert);
    DrawBox(s, r + 21, g.frameLeft, r + 23, g.frameRight, 2, kAlert);
    Pause(s, 1);
  }
  PlayMusic(s, "MFT250L64o0A");
  DrawShadowedBox(s, {r + 21, 43, r + 23, 74}, 2, kAlert, Shadow::Over);
  MoveCursor(s, r + 22, 47, 0);
  WriteAttr(s, "  Printer Not Ready...  ", kAlertBlinking);
  ShowPointer(s);
}

}  // namespace

void WaitForPrinter(Screen& s, int& result, int rowOffset) {
  const int r = rowOffset;
  // The wait takes keys only: F10 does not end it, the mouse is not read.
  ClickZones keys;
  keys.f10 = F10Rule::IsKey;
  keys.mouse = false;
  for (;;) {
    if (PrinterReady(s, 1) == -1) {
      result = 1;
      return;
    }
    s.printerMissed = true;
    HidePointer(s);
    SaveBox(s, r + 21, 43, r + 24, 76, 0);
    const float start = SecondsSinceMidnight(s);
    ShowNotReady(s, r);

    bool cancel = false;
    for (;;) {
      // The printer is looked at once a tick while the message stands.
      const Key key = ReadInputBy(s, keys, Ticks(s) + 1).key;
      if (key == kEsc) {
        cancel = true;
        break;
      }
      // Seconds since midnight wrap at midnight; the wait counts across it.
      float elapsed = SecondsSinceMidnight(s) - start;
      if (elapsed < 0) elapsed += 86400.0f;
      if (elapsed > 8.0f) break;
      if (PrinterReady(s, 1) == -1) {
        result = 1;
        RestoreBox(s, r + 21, 43, r + 24, 76, 0);
        return;
      }
    }
    if (!cancel) {
      MoveCursor(s, r + 22, 46);
      HidePointer(s);
      WriteAttr(s, "(Esc = Abort  ◄─┘ = Print)", kAlert);
      ShowPointer(s);
      for (;;) {
        const Key key = ReadInput(s, keys).key;
        if (key == kEsc) {
          cancel = true;
          break;
        }
        if (key == kEnter) break;
      }
    }
    // The answer is given: a printout that failed counts no more.
    s.printerFailed = false;
    if (cancel) {
      result = 0;
      MoveCursor(s, r + 22, 45);
      HidePointer(s);
      WriteAttr(s, "     Print Cancelled...    ", kAlert);
      Pause(s, 10);
      ShowPointer(s);
      RestoreBox(s, r + 21, 43, r + 24, 76, 0);
      return;
    }
    RestoreBox(s, r + 21, 43, r + 24, 76, 0);
  }
}

}  // namespace q
