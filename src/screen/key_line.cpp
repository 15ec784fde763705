/*
 * Draws, zones and flashes single keys on row 25, measuring labels in code page 437 cells because
 * a UTF-8 label may have more bytes than cells.
 */
#include "screen/key_line.h"

#include "platform/cp437.h"

namespace q {

namespace {

// The label's width in cells.
int Width(const std::string& label) { return static_cast<int>(Utf8ToCp437(label).size()); }

}  // namespace

void DrawKeyCell(Screen& s, const KeyCell& c) {
  MoveCursor(s, 25, c.col);
  WriteAttr(s, c.label, c.nameAttr);
  MoveCursor(s, 25, c.col + Width(c.label));
  WriteAttr(s, c.caption, c.captionAttr);
}

Zone KeyCellZone(const KeyCell& c) {
  // The right edge is inclusive: a four-cell label at column 10 covers 10 to 13.
  return Zone{25, static_cast<int16_t>(c.col), 25, static_cast<int16_t>(c.col + Width(c.label) - 1),
              static_cast<int16_t>(c.zone)};
}

void FlashKeyCell(Screen& s, const KeyCell& c) {
  const int right = c.col + Width(c.label) - 1;
  Recolour(s, 25, c.col, 25, right, kKeyPressed);
  Pause(s, c.flashTicks);
  if (c.restores) Recolour(s, 25, c.col, 25, right, c.nameAttr);
}

}  // namespace q
