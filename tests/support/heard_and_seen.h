// What a run on the headless console let the user hear and see on the way:
// the error beeps among its tones, and what its pauses showed (the
// snapshots of flashes and passing messages).
#pragma once

#include <array>
#include <string>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/headless.h"

namespace q::test {

// The error beeps heard so far: effect 6, the tones 659, 523, 659, 523 Hz in
// a row. A tune's notes of the same pitch do not count.
inline int ErrorBeeps(const HeadlessConsole& con) {
  constexpr std::array<int, 4> kBeep = {659, 523, 659, 523};
  const auto& tones = con.Tones();
  int n = 0;
  for (size_t i = 0; i + kBeep.size() <= tones.size();) {
    bool beep = true;
    for (size_t k = 0; k < kBeep.size(); ++k) beep = beep && tones[i + k].hz == kBeep[k];
    if (beep) {
      ++n;
      i += kBeep.size();
    } else {
      ++i;
    }
  }
  return n;
}

// Whether a pause saw the text at a place.
inline bool TextSeen(const HeadlessConsole& con, int row, int col, const std::string& utf8) {
  const std::string want = Utf8ToCp437(utf8);
  for (const auto& snap : con.PauseLog()) {
    std::string got;
    for (size_t i = 0; i < want.size(); ++i)
      got += static_cast<char>(snap.cells[static_cast<size_t>((row - 1) * kCols + col - 1) + i].ch);
    if (got == want) return true;
  }
  return false;
}

// Whether a pause saw the cells of row `row`, columns left to right, all in
// the attribute.
inline bool FlashSeen(const HeadlessConsole& con, int row, int left, int right, int attr) {
  for (const auto& snap : con.PauseLog()) {
    bool all = true;
    for (int c = left; c <= right; ++c)
      if (snap.cells[static_cast<size_t>((row - 1) * kCols + c - 1)].attr != attr) all = false;
    if (all) return true;
  }
  return false;
}

}  // namespace q::test
