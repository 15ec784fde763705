/*
 * Polls the keyboard and, when there is one, the mouse until a pass yields a key, so that screens
 * can treat clicks as key presses. A click that gives a key replaces one typed in the same pass.
 */
#include "widgets/input.h"

#include <vector>

namespace q {

namespace {

// The place in the slot's list of the zone that reports `code`.
int ZoneIndexOf(Screen& s, Slot slot, int code) {
  const std::vector<Zone>& list = Zones(s, slot);
  for (size_t i = 0; i < list.size(); ++i) {
    // A zone with a negative code reports its place, counted from 1: the third such zone reports
    // 3.
    const int reported = list[i].code >= 0 ? list[i].code : static_cast<int>(i) + 1;
    if (reported == code) return static_cast<int>(i) + 1;
  }
  return 0;
}

}  // namespace

Input ReadInput(Screen& s, const ClickZones& zones) {
  for (;;) {
    Input in;
    in.key = ReadKey(s);
    if (s.mousePresent) {
      int row = 0, col = 0, button = 0, code = 0;
      PollMouse(s, zones.slot, zones.count, row, col, button, code);
      Key clicked;
      // Testing keyOf first matters, since calling an empty std::function throws.
      if (code != 0 && (!zones.leftOnly || button == 1) && zones.keyOf) clicked = zones.keyOf(code);
      if (!clicked.empty()) {
        in.key = clicked;
        in.zone = code;
        if (zones.pressedAttr >= 0)
          FlashZone(s, zones.slot, ZoneIndexOf(s, zones.slot, code), zones.pressedAttr,
                    zones.normalAttr, zones.flashTicks);
      } else if (button == 2 && zones.right != RightButton::Ignored) {
        in.key = kEsc;
        if (zones.right == RightButton::EscAfterPause) Pause(s, 6);
      }
    }
    if (!in.key.empty()) return in;
  }
}

Key CodeAsKey(int code) {
  // Tested before the cast, which would otherwise turn 11 into a control character.
  if (code == 11) return kF10;
  return Key(static_cast<char>(code));
}

}  // namespace q
