#include "screen/colours.h"
#include "screen/layout.h"
#include "screen/screen.h"

#include "widgets/screen_copy.h"

namespace q {

namespace {

// Eight empty lines, the screen as it stands and a form feed; false when
// the printer failed (the copy stops there).
bool SendCopy(Screen& s) {
  for (int i = 0; i < 8; ++i)
    if (!PrinterText(s, "", true)) return false;
  int port = 1;
  PrintScreen(s, port);
  return port != -1 && PrinterText(s, "\f");
}

// The page's copy with its message; false when the printer failed, and the
// message is not shown (or taken away again at once).
bool SendPage(Screen& s, int keysLeft, int keysRight, std::string_view message) {
  bool whole = true;
  for (int i = 0; i < 8 && whole; ++i) whole = PrinterText(s, "", true);
  HidePointer(s);
  FillBox(s, 25, keysLeft, 25, keysRight, kBlank);
  int port = 1;
  if (whole) PrintScreen(s, port);
  if (whole && port != -1) {
    WriteAt(s, 24, 47, message, kPrompt);
    whole = PrinterText(s, "\f", true);
    if (whole) Pause(s, 36);
    int right = 47 + static_cast<int>(message.size()) + 1;
    FillBox(s, 24, 47, 24, right > 80 ? 80 : right, kBlank);
  } else {
    whole = false;
  }
  ShowPointer(s);
  return whole;
}

}  // namespace

// A copy the printer did not take whole goes back to the printer dialog,
// which says so: Enter prints it again from its start, Esc gives it up.
void PrintScreenCopy(Screen& s) {
  for (;;) {
    int ready = 0;
    WaitForPrinter(s, ready, 0);
    if (ready != 1 || SendCopy(s)) return;
  }
}

bool PrintScreenPage(Screen& s, int keysLeft, int keysRight, std::string_view message) {
  for (;;) {
    int ready = 0;
    WaitForPrinter(s, ready, 0);
    if (ready == 0) return false;
    if (SendPage(s, keysLeft, keysRight, message)) return true;
  }
}

// The zone codes are taken in the order print, continue, quit.
ChartKeyCells PrintContinueQuitCells(int printColumn, const std::string& printCaption,
                                     int printTicks, std::array<int, 3> zones) {
  return {{" P ", printCaption, printColumn, zones[0], printTicks, false, kKeyName, kPrompt},
          {" C ", " Continue QNT ", 54, zones[1], 1, false, kKeyName, kPrompt},
          {"F10", " Quit", 72, zones[2], 1, false, kKeyName, kPrompt}};
}

}  // namespace q
