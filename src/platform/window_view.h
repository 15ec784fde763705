// Where the window shows the 720 x 400 text screen: its size on the desktop
// (the largest whole-number scale that fits), its place inside the window
// at any size (aspect kept, centred, whole-number scales where they fit),
// and the cell under a point of the window. Pure.
#pragma once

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

// The cell (1-based) under a point of the output, clamped to the screen.
struct CellPos {
  int row = 1, col = 1;
  bool operator==(const CellPos&) const = default;
};
CellPos CellAtPoint(const ViewRect& picture, int x, int y);

}  // namespace q
