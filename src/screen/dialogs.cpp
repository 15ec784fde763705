// The shared dialogs: the yes/no selector, the printer-not-ready dialog and
// the report of a failed data-file write.
#include <algorithm>
#include <string>

#include "screen/colours.h"
#include "screen/internal.h"
#include "screen/screen.h"

namespace q {

namespace {

constexpr Zone kYesNoZones[2] = {{19, 37, 19, 42, 1}, {21, 37, 21, 42, 2}};
constexpr int kYesNoFrame = Attribute(kMagenta, kBlack);

void Write(Screen& s, int row, int col, std::string_view text, int attr) {
  MoveCursor(s, row, col);
  WriteAttr(s, text, attr);
}

void HighlightYes(Screen& s, int& answer) {
  answer = -1;
  Write(s, 19, 37, "  YES ", kHighlight);
  Write(s, 21, 37, "  NO  ", kNormal);
  ShowPointer(s);
}

}  // namespace

void AskYesNo(Screen& s, int& answer) {
  if (s.mousePresent) {
    LoadZones(s, Slot::Dialog, kYesNoZones, 2);
    HidePointer(s);
  }
  DrawBox(s, 18, 36, 22, 43, 2, kYesNoFrame);
  Write(s, 20, 36, "╠══════╣", kYesNoFrame);
  Write(s, 24, 24, "Use (↑ ↓) To Change  Yes / No", kKeyHelp);
  Write(s, 25, 24, "      ( ◄─┘ ) To Select", kKeyHelp);
  HighlightYes(s, answer);

  int row = 0, col = 0, button = 0, code = 0;
  for (;;) {
    Key key = ReadKey(s);
    if (s.mousePresent) {
      code = 0;
      PollMouse(s, Slot::Dialog, 2, row, col, button, code);
      if (code == 1 || code == 2) {
        answer = code - 2;
        key = kEnter;
        const Zone& yes = kYesNoZones[0];
        const Zone& hit = kYesNoZones[code - 1];
        Recolour(s, yes.top, yes.left, yes.bottom, yes.right, kNormal);
        Recolour(s, hit.top, hit.left, hit.bottom, hit.right, kPressed);
        code = 0;
      }
    }
    if (key.empty()) continue;
    if (key == kF10) {
      s.quitRequest = true;
      return;
    }
    if (key == kUp || key == kDown) {
      if (answer == 0) {
        HighlightYes(s, answer);
      } else {
        answer = 0;
        Write(s, 19, 37, "  YES ", kNormal);
        Write(s, 21, 37, "  NO  ", kHighlight);
      }
      continue;
    }
    if (key == kEnter) return;
    Refuse(s);
  }
}

void WaitForPrinter(Screen& s, int& result, int rowOffset) {
  const int r = rowOffset;
  for (;;) {
    if (PrinterReady(s, 1) == -1) {
      result = 1;
      return;
    }
    s.printerMissed = true;
    HidePointer(s);
    SaveBox(s, r + 21, 43, r + 24, 76, 0);
    const float start = SecondsSinceMidnight(s);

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
    DrawBox(s, r + 21, 43, r + 23, 74, 2, kAlert);
    Recolour(s, r + 22, 75, r + 23, 76, kShadowOver);
    Recolour(s, r + 24, 45, r + 24, 76, kShadowOver);
    MoveCursor(s, r + 22, 47, 0);
    WriteAttr(s, "  Printer Not Ready...  ", kAlertBlinking);
    ShowPointer(s);

    bool cancel = false;
    for (;;) {
      // The printer is looked at once a tick while the message stands.
      const Key key = detail::ReadKeyBy(s, Ticks(s) + 1);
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
        const Key key = ReadKey(s);
        if (key == kEsc) {
          cancel = true;
          break;
        }
        if (key == kEnter) break;
      }
    }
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

void ReportWriteFailure(Screen& s, std::string_view file, std::string_view reason) {
  Clock(s, 23, 68, kClock, 0);
  HidePointer(s);
  auto fit = [](std::string text) {
    if (text.size() > 48) text.resize(48);
    return text;
  };
  const std::string title = fit("ERROR: Cannot Save " + std::string(file));
  const std::string why = fit(std::string(reason));
  const std::string prompt = "Press Any Key To End";
  FillBox(s, 10, 14, 15, 67, kAlert);
  DrawBox(s, 10, 14, 15, 67, 2, kAlert);
  FillBox(s, 11, 68, 16, 69, kShadow);
  FillBox(s, 16, 16, 16, 69, kShadow);
  auto centred = [&](int row, const std::string& text, int attr) {
    const int col = 15 + std::max(0, (52 - static_cast<int>(text.size())) / 2);
    MoveCursor(s, row, col);
    WriteAttr(s, text, attr);
  };
  centred(11, title, 79);
  centred(12, why, 79);
  centred(14, prompt, 207);
  MoveCursor(s, 24, 1, 0);
  s.stderrLines.push_back(
      "cannot save " + std::string(file) + " in " + FolderShown(s) + ": " + std::string(reason) +
      " (the change was not saved; make room or mend the folder, then start again)");
  FlushKeys(s);
  while (ReadKey(s).empty()) {
  }
  AbortProgram(s);
}

}  // namespace q
