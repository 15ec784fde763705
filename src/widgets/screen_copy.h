// A screen sent to the printer as one page: the plain copy the analysis and
// the week in review print, and the charts' page with its message.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "screen/key_line.h"
#include "screen/screen.h"

namespace q {

// Asks for the printer (the printer-not-ready dialog when it is not ready;
// nothing is printed when the user cancels), then sends eight empty lines,
// the screen as it stands and a form feed. A printer error stops the copy
// where it happened and shows the printer-not-ready dialog at once: Enter
// there prints the copy again, Esc gives it up.
void PrintScreenCopy(Screen& s);

// Asks for the printer (the printer-not-ready dialog when it is not ready);
// false when the user cancelled, and nothing is printed. Otherwise sends
// eight empty lines, blanks row 25 from column `keysLeft` to `keysRight` (the
// key line is not wanted on paper), copies the screen, shows `message` at
// row 24 column 47, ends the page with a line holding a form feed, and after
// two seconds removes the message. A printer error stops the copy and,
// without the message, goes back to the printer-not-ready dialog, as
// PrintScreenCopy does. The caller redraws its keys.
bool PrintScreenPage(Screen& s, int keysLeft, int keysRight, std::string_view message);

// The look of the key line's print, continue and quit keys that both charts
// end with: " P " and the print caption at column 34 or 37, " C " at 54,
// "F10" at 72, keys black on white, captions bright white on black; each
// shows pressed for a tick (print for printTicks) and stays so.
struct ChartKeyCells {
  KeyCell print, next, quit;
};
ChartKeyCells PrintContinueQuitCells(int printColumn, const std::string& printCaption,
                                     int printTicks, std::array<int, 3> zones);

}  // namespace q
