// The mouse: presence, the pointer and its counter, hot-zone lists and the poll.
#include <algorithm>

#include "screen/internal.h"
#include "screen/screen.h"

namespace q {

// Keeps the pointer's position, its show counter and the click zones of each slot in Screen, and
// turns a held button into a zone's code. MouseReset sets mousePresent, and while that is false
// the pointer calls, LoadZones and PollMouse return at once. The counter starts at -1, shows raise
// it no higher than 0 and hides lower it. Present draws the pointer only at 0, so two hides need
// two shows.
int MouseReset(Screen& s) {
  s.mousePresent = s.console.MouseAvailable();
  s.pointerCount = -1;
  s.dirty = true;
  return s.mousePresent ? -1 : 0;
}

void ShowPointer(Screen& s) {
  if (!s.mousePresent) return;
  if (s.pointerCount < 0) ++s.pointerCount;
  s.dirty = true;
}

void HidePointer(Screen& s) {
  if (!s.mousePresent) return;
  if (s.pointerCount > -30000) --s.pointerCount;
  s.dirty = true;
}

void MovePointer(Screen& s, int x, int y) {
  if (!s.mousePresent) return;
  s.pointerX = std::clamp(x, 0, kCols * 8 - 1);
  s.pointerY = std::clamp(y, 0, kRows * 8 - 1);
  s.console.MoveMouse(s.pointerX, s.pointerY);
  s.dirty = true;
}

void PointerShape(Screen& s, int fg, int bg) {
  if (!s.mousePresent) return;
  s.pointerFg = fg;
  s.pointerBg = bg;
}

void LoadZones(Screen& s, Slot slot, const Zone* table, int count) {
  if (!s.mousePresent) return;
  std::vector<Zone> list;
  if (table != nullptr && count > 0) list.assign(table, table + count);
  Zones(s, slot) = std::move(list);
  ShowPointer(s);
}

void LoadZones(Screen& s, Slot slot, const std::vector<Zone>& table) {
  LoadZones(s, slot, table.data(), static_cast<int>(table.size()));
}

void SetZones(Screen& s, Slot slot, std::vector<Zone> list) { Zones(s, slot) = std::move(list); }

std::vector<Zone>& Zones(Screen& s, Slot slot) {
  auto i = static_cast<size_t>(slot);
  // A slot beyond the lists falls back to the first list, so the reference is usable for any slot
  // value.
  if (i >= s.zones.size()) i = 0;
  return s.zones[i];
}

void PollMouse(Screen& s, Slot slot, int count, int& row, int& col, int& button, int& code) {
  if (!s.mousePresent) return;
  const MouseState m = s.console.Mouse();
  const int x = std::clamp(m.x, 0, kCols * 8 - 1);
  const int y = std::clamp(m.y, 0, kRows * 8 - 1);
  if (x != s.pointerX || y != s.pointerY) {
    s.pointerX = x;
    s.pointerY = y;
    s.dirty = true;
  }
  row = y / 8 + 1;
  col = x / 8 + 1;
  int pressed = 0;
  if (m.left) {
    pressed = 1;
  } else if (m.right) {
    pressed = 2;
  } else {
    // With no button down, button and code keep what the caller put there, so ReadMouse sets both
    // to 0 first.
    return;
  }
  const std::vector<Zone>& list = Zones(s, slot);
  const int last = std::min(count, static_cast<int>(list.size()));
  int found = 0;
  // Searched from the last zone back, so where zones overlap the later one wins. A negative code
  // reports the zone's place, counted from 1.
  for (int n = last; n >= 1; --n) {
    const Zone& z = list[static_cast<size_t>(n - 1)];
    if (row >= z.top && row <= z.bottom && col >= z.left && col <= z.right) {
      found = z.code >= 0 ? z.code : n;
      break;
    }
  }
  code = found;
  button = pressed;
}

void FlashZone(Screen& s, Slot slot, int zone, int pressedAttr, int normalAttr, int ticks) {
  const std::vector<Zone>& list = Zones(s, slot);
  if (zone < 1 || zone > static_cast<int>(list.size())) return;
  // A copy, so both recolours use the same rectangle even if the list changes during the pause.
  const Zone z = list[static_cast<size_t>(zone - 1)];
  Recolour(s, z.top, z.left, z.bottom, z.right, pressedAttr);
  Pause(s, ticks);
  Recolour(s, z.top, z.left, z.bottom, z.right, normalAttr);
}

}  // namespace q
