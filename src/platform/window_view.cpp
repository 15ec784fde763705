/*
 * Fits the text screen to a desktop or window and maps points back to cells. CellAtPoint needs the
 * rectangle PictureRect gave for the current output size, with the point in the same units.
 */
#include "platform/window_view.h"

#include <algorithm>

#include "platform/console.h"
#include "platform/vga_render.h"

namespace q {

int OpeningScale(int desktopW, int desktopH, int frameH) {
  // Integer division drops part scales: 1920 x 1080 with a frame of 48 gives min(2, 2) = 2.
  const int s = std::min(desktopW / kVgaWidth, (desktopH - frameH) / kVgaHeight);
  return std::max(1, s);
}

ViewRect PictureRect(int w, int h) {
  ViewRect r;
  if (w <= 0 || h <= 0) return r;
  const int whole = std::min(w / kVgaWidth, h / kVgaHeight);
  if (whole >= 1) {
    r.w = kVgaWidth * whole;
    r.h = kVgaHeight * whole;
  } else if (static_cast<long>(w) * kVgaHeight <= static_cast<long>(h) * kVgaWidth) {
    // smaller than the screen itself: shrunk, the aspect kept
    r.w = w;
    // A 360 x 300 window gives a 360 x 200 picture, centred at y = 50.
    r.h = std::max(1, static_cast<int>(static_cast<long>(w) * kVgaHeight / kVgaWidth));
  } else {
    r.h = h;
    r.w = std::max(1, static_cast<int>(static_cast<long>(h) * kVgaWidth / kVgaHeight));
  }
  r.x = (w - r.w) / 2;
  r.y = (h - r.h) / 2;
  return r;
}

CellPos CellAtPoint(const ViewRect& p, int x, int y) {
  CellPos c;
  if (p.w <= 0 || p.h <= 0) return c;
  // the point in the picture's own pixels, then the cell
  const long px = static_cast<long>(x - p.x) * kVgaWidth / p.w;
  const long py = static_cast<long>(y - p.y) * kVgaHeight / p.h;
  c.col = std::clamp(static_cast<int>(px < 0 ? -1 : px / kCellWidth) + 1, 1, kCols);
  c.row = std::clamp(static_cast<int>(py < 0 ? -1 : py / kCellHeight) + 1, 1, kRows);
  return c;
}

}  // namespace q
