/*
 * Fills a headless screen with a marker cell, draws the layout over it and counts the zone cells
 * where the marker survived. Those cells, empty zones and overlapping pairs become fault lines.
 * The count reads the console and not the screen buffer, so the drawing has to be presented first.
 */
#include "support/layout_check.h"

#include <algorithm>

#include "platform/headless.h"

namespace q::test {

namespace {

// Cells no drawing leaves like this: a face on blinking magenta over green.
constexpr int kUntouched = Attribute(kMagenta, kGreen) + kBlinkAttr;
constexpr uint8_t kUntouchedChar = 0x01;

std::string Where(const Zone& z) {
  return std::to_string(z.top) + "," + std::to_string(z.left) + "-" + std::to_string(z.bottom) +
         "," + std::to_string(z.right) + " (code " + std::to_string(z.code) + ")";
}

bool Overlap(const Zone& a, const Zone& b) {
  // The bounds are inclusive: rows 1-3 and 3-5 meet in row 3, rows 1-3 and 4-6 do not.
  return a.top <= b.bottom && b.top <= a.bottom && a.left <= b.right && b.left <= a.right;
}

// Items are matched by code, so one sharing item excuses every zone with that code.
bool MayOverlap(const Layout& layout, const Zone& z) {
  for (size_t i = 0; i < layout.items.size(); ++i)
    if (ItemCode(layout, i) == z.code && layout.items[i].sharesZone) return true;
  return false;
}

// The zone's cells the drawing left as they were.
int UndrawnCells(const HeadlessConsole& con, const Zone& z) {
  int undrawn = 0;
  for (int r = z.top; r <= z.bottom; ++r)
    for (int c = z.left; c <= z.right; ++c) {
      // A cell off the screen counts as undrawn and must not reach the index below.
      if (r < 1 || r > kRows || c < 1 || c > kCols) {
        ++undrawn;
        continue;
      }
      const Cell& cell = con.Cells()[static_cast<size_t>((r - 1) * kCols + c - 1)];
      if (cell.ch == kUntouchedChar && cell.attr == kUntouched) ++undrawn;
    }
  return undrawn;
}

}  // namespace

std::vector<std::string> ZoneFaults(const Layout& layout) {
  HeadlessConsole con;
  Screen s{con};
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c) {
      Cell& cell = CellAt(s, r, c);
      cell.ch = kUntouchedChar;
      cell.attr = kUntouched;
    }
  DrawLayoutCells(s, layout);
  Present(s);

  std::vector<std::string> faults;
  const std::vector<Zone> zones = LayoutZones(layout);
  for (size_t i = 0; i < zones.size(); ++i) {
    const Zone& z = zones[i];
    // An empty zone has no cells for UndrawnCells to count, so it needs a fault of its own.
    if (z.top > z.bottom || z.left > z.right) faults.push_back("zone " + Where(z) + " is empty");
    if (const int n = UndrawnCells(con, z); n > 0)
      faults.push_back("zone " + Where(z) + " has " + std::to_string(n) + " cells not drawn");
    for (size_t j = i + 1; j < zones.size(); ++j)
      if (Overlap(z, zones[j]) && !MayOverlap(layout, z) && !MayOverlap(layout, zones[j]))
        faults.push_back("zones " + Where(z) + " and " + Where(zones[j]) + " overlap");
  }
  return faults;
}

}  // namespace q::test
