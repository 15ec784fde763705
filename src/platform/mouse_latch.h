// The mouse as the consoles keep it for the program: where the pointer is
// (8 units a cell, as the mouse driver counts), which buttons are down, and
// a press that is kept until the program has looked, so that a click quicker
// than the program's look is never lost.
#pragma once

#include "platform/console.h"

namespace q {

// A button held down is reported again on every poll, so a wait that began
// at `now` with a button down ends at the next timer tick at the latest,
// however far off `deadline` is; with every button up it ends at `deadline`.
int64_t HeldButtonDeadline(const MouseState& mouse, int64_t now, int64_t deadline);

class MouseLatch {
 public:
  // The pointer to a cell (1-based, clamped to the screen). True when it moved.
  bool MoveToCell(int row, int col);
  // The pointer to a position in the mouse's units, clamped to the screen.
  void MoveTo(int x, int y);
  // Button 1 (left) or 2 (right) down or up; `latch`: a press to keep until
  // the program looks.
  void Button(int button, bool down, bool latch);
  void ReleaseAll() { state_.left = state_.right = false; }

  // Something happened that a wait is to tell.
  void Notice() { news_ = true; }
  // Whether something happened since the last look; the news is told once.
  bool TakeNews();

  // The state with the kept presses, which are then let go, and the news.
  MouseState Take();
  // Where the pointer is, no button told.
  MouseState Position() const { return MouseState{state_.x, state_.y, false, false}; }
  // The end of a wait that began at `now`: HeldButtonDeadline of the buttons
  // down now.
  int64_t WaitDeadline(int64_t now, int64_t deadline) const {
    return HeldButtonDeadline(state_, now, deadline);
  }

 private:
  MouseState state_;
  bool leftLatch_ = false, rightLatch_ = false;
  bool news_ = false;
};

}  // namespace q
