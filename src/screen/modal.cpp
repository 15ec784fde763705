#include "screen/modal.h"

#include <vector>

#include "screen/internal.h"

namespace q {

namespace {

// The place in the slot's list of the zone that reports `code`.
int ZoneIndexOf(Screen& s, Slot slot, int code) {
  const std::vector<Zone>& list = Zones(s, slot);
  for (size_t i = 0; i < list.size(); ++i) {
    const int reported = list[i].code >= 0 ? list[i].code : static_cast<int>(i) + 1;
    if (reported == code) return static_cast<int>(i) + 1;
  }
  return 0;
}

// The mouse's say on this read: a click on a zone becomes its key (and
// flashes), the right button elsewhere the screen's rule.
void ReadMouse(Screen& s, const ClickZones& zones, Input& in) {
  int row = 0, col = 0, button = 0, code = 0;
  PollMouse(s, zones.slot, zones.count, row, col, button, code);
  Key clicked;
  if (code != 0 && (!zones.leftOnly || button == 1) && zones.keyOf) clicked = zones.keyOf(code);
  if (!clicked.empty()) {
    in.key = clicked;
    in.zone = code;
    if (zones.pressedAttr >= 0)
      FlashZone(s, zones.slot, ZoneIndexOf(s, zones.slot, code), zones.pressedAttr,
                zones.normalAttr, zones.flashTicks);
    if (zones.onClick) zones.onClick(in);
  } else if (button == 2 && zones.right != RightButton::Ignored) {
    in.key = kEsc;
    if (zones.right == RightButton::EscAfterPause) Pause(s, 6);
  }
}

// One look at the keyboard and the mouse (the mouse on every poll, so a
// button held down keeps answering).
Input Poll(Screen& s, const ClickZones& zones, int64_t tick) {
  Input in;
  in.key = detail::ReadKeyBy(s, tick);
  if (s.mousePresent && zones.mouse) ReadMouse(s, zones, in);
  if (in.key == kF10 && zones.f10 == F10Rule::Quits) {
    if (zones.showQuit) zones.showQuit();
    QuitProgram(s);
  }
  return in;
}

}  // namespace

Input ReadInput(Screen& s, const ClickZones& zones) {
  for (;;) {
    Input in = Poll(s, zones, -1);
    if (!in.key.empty()) return in;
  }
}

Input ReadInputBy(Screen& s, const ClickZones& zones, int64_t tick) { return Poll(s, zones, tick); }

}  // namespace q
