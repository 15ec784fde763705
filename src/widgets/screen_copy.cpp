#include "screen/colours.h"
#include "screen/layout.h"
#include "screen/screen.h"

#include "widgets/screen_copy.h"

namespace q {

void PrintScreenCopy(Screen& s) {
  int ready = 0;
  WaitForPrinter(s, ready, 0);
  if (ready != 1) return;
  for (int i = 0; i < 8; ++i)
    if (!PrinterText(s, "", true)) return;
  int port = 1;
  PrintScreen(s, port);
  if (port == -1) return;  // the printer failed: the copy stops there
  PrinterText(s, "\f");
}

bool PrintScreenPage(Screen& s, int keysLeft, int keysRight, std::string_view message) {
  int ready = 0;
  WaitForPrinter(s, ready, 0);
  if (ready == 0) return false;

  for (int i = 0; i < 8; ++i) PrinterText(s, "", true);
  HidePointer(s);
  FillBox(s, 25, keysLeft, 25, keysRight, kBlank);
  int port = 1;
  PrintScreen(s, port);  // a printer error ends the copy early (port -1)
  WriteAt(s, 24, 47, message, kPrompt);
  PrinterText(s, "\f", true);
  Pause(s, 36);
  int right = 47 + static_cast<int>(message.size()) + 1;
  FillBox(s, 24, 47, 24, right > 80 ? 80 : right, kBlank);
  ShowPointer(s);
  return true;
}

ChartKeyCells PrintContinueQuitCells(int printColumn, const std::string& printCaption,
                                     int printTicks, std::array<int, 3> zones) {
  return {{" P ", printCaption, printColumn, zones[0], printTicks, false, kKeyName, kPrompt},
          {" C ", " Continue QNT ", 54, zones[1], 1, false, kKeyName, kPrompt},
          {"F10", " Quit", 72, zones[2], 1, false, kKeyName, kPrompt}};
}

}  // namespace q
