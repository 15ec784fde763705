// Helpers the toolkit's own files share; screens use screen.h only.
#pragma once

#include "screen/screen.h"

namespace q {

// The console's form of an extended key, as the type-ahead buffer holds it.
inline std::string ExtKey(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

}  // namespace q

namespace q::detail {

inline bool OnScreen(int row, int col) {
  return row >= 1 && row <= kRows && col >= 1 && col <= kCols;
}

// Writes one cell when it is on the screen; attribute 255 keeps the colours.
void PutCell(Screen& s, int row, int col, uint8_t ch, int attr);

// The attribute of the print colours.
uint8_t PrintAttr(const Screen& s);

// Presents the frame when anything changed since the last time.
void PresentIfChanged(Screen& s);

// Redraws the on-screen clock when a redraw is due.
void ServiceClock(Screen& s);

// ReadKey that also returns "" once the given tick has begun (-1: no such
// limit), for a wait that looks at something else as time passes.
Key ReadKeyBy(Screen& s, int64_t tick);

// Waits until the tick count has changed n times, keeping the clock's
// schedule (the body of Pause, also used while a tone sounds).
void WaitTicks(Screen& s, int ticks);

// Length of one timer tick in microseconds.
inline constexpr double kTickMicros = 1e6 / kTicksPerSecond;

}  // namespace q::detail
