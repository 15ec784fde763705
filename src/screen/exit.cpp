// The two ways a run ends: the quit sequence and the error exit.
#include "screen/colours.h"
#include "screen/internal.h"
#include "screen/screen.h"

namespace q {

namespace {

void Restore(Screen& s) {
  PrintScreenKey(s, true);
  for (int i = 0; i < 3; ++i) HidePointer(s);
  SetColours(s, kWhite, kBlack);
  MoveCursor(s, 24, 1);
  Present(s);
}

}  // namespace

void QuitSequence(Screen& s) {
  Clock(s, 23, 68, kClock, 0);
  Restore(s);
}

void QuitProgram(Screen& s) {
  QuitSequence(s);
  throw ProgramExit{0};
}

void AbortProgram(Screen& s) {
  Restore(s);
  throw ProgramExit{1};
}

}  // namespace q
