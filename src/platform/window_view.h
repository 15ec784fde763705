// Where the window shows the 720 x 400 text screen: its size on the desktop
// (the largest whole-number scale that fits), its place inside the window
// at any size (aspect kept, centred, whole-number scales where they fit),
// the output's pixels that show which of the screen's (nearest neighbour),
// and the cell under a point of the window. Pure.
#pragma once

#include <cstdint>

namespace q {

struct ViewRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const ViewRect&) const = default;
};

// The scale the window opens at on a desktop area of w x h (at least 1);
// `frameH` is the height the window's title bar and frame take.
int OpeningScale(int desktopW, int desktopH, int frameH = 48);

// The picture inside an output of w x h.
ViewRect PictureRect(int outputW, int outputH);

// The rows of the output [top, bottom) that show the screen's pixel rows
// [first, last).
struct RowSpan {
  int top = 0, bottom = 0;
  bool operator==(const RowSpan&) const = default;
};
RowSpan OutputRows(const ViewRect& picture, int first, int last);
// The screen's pixel row that output row y (inside the picture) shows.
int SourceRow(const ViewRect& picture, int y);
// One output row of the picture: out[0 .. picture.w) from a row of the
// screen's kVgaWidth pixels.
void ScaleRow(const uint32_t* screenRow, const ViewRect& picture, uint32_t* out);

// The cell (1-based) under a point of the output, clamped to the screen.
struct CellPos {
  int row = 1, col = 1;
  bool operator==(const CellPos&) const = default;
};
CellPos CellAtPoint(const ViewRect& picture, int x, int y);

}  // namespace q
