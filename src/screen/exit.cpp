// The two ways a run ends: the quit sequence and the error exit.
#include "screen/internal.h"
#include "screen/screen.h"

namespace q {

namespace {

[[noreturn]] void RestoreAndEnd(Screen& s, int code) {
  PrintScreenKey(s, true);
  for (int i = 0; i < 3; ++i) HidePointer(s);
  SetColours(s, 7, 0);
  MoveCursor(s, 24, 1);
  Present(s);
  throw ProgramExit{code};
}

}  // namespace

void QuitProgram(Screen& s) {
  Clock(s, 23, 68, 15, 0);
  RestoreAndEnd(s, 0);
}

void AbortProgram(Screen& s) { RestoreAndEnd(s, 1); }

}  // namespace q
