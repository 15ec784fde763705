/*
 * Holds the mouse position and buttons between polls. Moves by cell or by unit end in one clamp to
 * the screen, while Button can latch a press, which Take merges into the state it returns and then
 * clears.
 */
#include "platform/mouse_latch.h"

#include <algorithm>

namespace q {

int64_t HeldButtonDeadline(const MouseState& mouse, int64_t now, int64_t deadline) {
  if (!mouse.left && !mouse.right) return deadline;
  return std::min(deadline, TickStartMicros(TickOf(now) + 1));
}

bool MouseLatch::MoveToCell(int row, int col) {
  const int x = state_.x, y = state_.y;
  MoveTo((col - 1) * 8, (row - 1) * 8);
  return x != state_.x || y != state_.y;
}

void MouseLatch::MoveTo(int x, int y) {
  state_.x = std::clamp(x, 0, kCols * 8 - 1);
  state_.y = std::clamp(y, 0, kRows * 8 - 1);
}

void MouseLatch::Button(int button, bool down, bool latch) {
  if (button == 1) {
    state_.left = down;
    leftLatch_ = leftLatch_ || latch;
  } else if (button == 2) {
    state_.right = down;
    rightLatch_ = rightLatch_ || latch;
  }
}

bool MouseLatch::TakeNews() {
  const bool news = news_;
  news_ = false;
  return news;
}

MouseState MouseLatch::Take() {
  news_ = false;
  MouseState m = state_;
  // A latched press already released still shows as down in one Take.
  m.left = m.left || leftLatch_;
  m.right = m.right || rightLatch_;
  leftLatch_ = rightLatch_ = false;
  return m;
}

}  // namespace q
