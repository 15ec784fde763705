// Screen output: cells, print colours and cursor, printing, boxes and the
// saved rectangles of the shared cell buffer.
#include <algorithm>
#include <cstring>

#include "platform/cp437.h"
#include "screen/internal.h"
#include "screen/screen.h"

namespace q {

namespace detail {

// Changes the shared cell buffer, whose rows and columns count from 1, and hands it to the console
// as a frame. Changes mark the screen dirty; Present shows it and clears the mark. PrintText and
// its relatives write in the print colours and move the cursor, wrapping and scrolling as they go,
// while WriteAttr takes its own attribute and leaves the cursor alone. Recolour, SaveBox and
// RestoreBox hide the pointer first and show it again afterwards.
void PutCell(Screen& s, int row, int col, uint8_t ch, int attr) {
  if (!OnScreen(row, col)) return;
  Cell& c = s.cells[static_cast<size_t>((row - 1) * kCols + (col - 1))];
  c.ch = ch;
  // An attribute of 255 keeps the colours the cell already has and changes only its character.
  if ((attr & 0xFF) != 255) c.attr = static_cast<uint8_t>(attr & 0xFF);
  s.dirty = true;
}

uint8_t PrintAttr(const Screen& s) {
  // Colours 16 to 31 are 0 to 15 with bit 7 set. Foreground 20 on background 1 gives 4 | 16 | 128
  // = 148.
  int fg = s.fg & 31;
  int attr = (fg & 15) | ((s.bg & 7) << 4);
  if (fg >= 16) attr |= 128;
  return static_cast<uint8_t>(attr);
}

void PresentIfChanged(Screen& s) {
  if (s.dirty) Present(s);
}

}  // namespace detail

using detail::PutCell;

// ---- cells ---------------------------------------------------------------------

Cell& CellAt(Screen& s, int row, int col) {
  if (!detail::OnScreen(row, col)) {
    // An off-screen place yields a spare cell, blanked on each such call, so a write through the
    // reference never reaches the buffer.
    s.offScreen = Cell{};
    return s.offScreen;
  }
  s.dirty = true;  // the caller may write through the reference
  return s.cells[static_cast<size_t>((row - 1) * kCols + (col - 1))];
}

const Cell& CellAt(const Screen& s, int row, int col) {
  if (!detail::OnScreen(row, col)) return s.offScreen;
  return s.cells[static_cast<size_t>((row - 1) * kCols + (col - 1))];
}

std::string TextAt(const Screen& s, int row, int col, int len) {
  std::string bytes;
  if (row < 1 || row > kRows) return "";
  // Columns off the screen are left out, not padded: col -1 with len 5 reads columns 1 to 3.
  for (int c = std::max(col, 1); c < col + len && c <= kCols; ++c)
    bytes += static_cast<char>(CellAt(s, row, c).ch);
  return Cp437ToUtf8(bytes);
}

uint8_t AttrAt(const Screen& s, int row, int col) { return CellAt(s, row, col).attr; }

void Present(Screen& s) {
  Frame f;
  f.cells = &s.cells;
  f.cursorRow = std::clamp(s.row, 1, kRows);
  // After a byte is printed in the last column, s.col is kCols + 1 until the wrap happens, so it
  // is clamped for the frame.
  f.cursorCol = std::clamp(s.col, 1, kCols);
  f.cursor = !s.cursorVisible ? CursorShape::Hidden
             : s.cursorBlock  ? CursorShape::Block
                              : CursorShape::Line;
  f.pointerVisible = s.mousePresent && s.pointerCount == 0;
  f.pointerRow = std::clamp(s.pointerY / 8 + 1, 1, kRows);
  f.pointerCol = std::clamp(s.pointerX / 8 + 1, 1, kCols);
  s.console.Present(f);
  s.dirty = false;
}

// ---- colours and cursor ------------------------------------------------------

void ClearScreen(Screen& s) {
  const uint8_t attr = detail::PrintAttr(s);
  // Row 25 is left as it is; ClearKeyRow clears that one.
  for (int r = 1; r <= 24; ++r) {
    for (int c = 1; c <= kCols; ++c) PutCell(s, r, c, ' ', attr);
  }
  s.row = 1;
  s.col = 1;
  s.dirty = true;
}

void ClearKeyRow(Screen& s, int attr) { FillBox(s, 25, 1, 25, kCols, attr); }

void SetColours(Screen& s, int fg, int bg) {
  s.fg = fg & 31;
  s.bg = bg & 15;  // backgrounds 8-15 show the colour of their low three bits
}

void MoveCursor(Screen& s, int row, int col, int visible) {
  s.row = std::clamp(row, 1, kRows);
  s.col = std::clamp(col, 1, kCols);
  // Values other than 0, 1 and 2 only move the cursor. 1 shows it in whatever shape it had last,
  // so a block stays a block.
  if (visible == 0) s.cursorVisible = false;
  if (visible == 1) s.cursorVisible = true;
  if (visible == 2) {  // shown as a block; the shape stays until set again
    s.cursorVisible = true;
    s.cursorBlock = true;
  }
  s.dirty = true;
}

// Hides the waiting wrap position, kCols + 1, from the caller.
int CursorColumn(const Screen& s) { return std::min(s.col, kCols); }
int CursorRow(const Screen& s) { return s.row; }

// ---- printing ------------------------------------------------------------------

namespace {

// Rows 1-24 move up one row; row 24 becomes blank in the print colours.
void ScrollViewport(Screen& s) {
  // Source and target overlap, which memmove allows and memcpy does not. Rows 2 to 24 land on 1 to
  // 23, and row 25 is not touched.
  std::memmove(&s.cells[0], &s.cells[kCols], sizeof(Cell) * kCols * 23);
  const uint8_t attr = detail::PrintAttr(s);
  for (int c = 1; c <= kCols; ++c) PutCell(s, 24, c, ' ', attr);
  s.dirty = true;
}

// Column 1 of the next row; a line end on row 24 scrolls the viewport, and
// one on row 25 (below the viewport) stays on row 25.
void LineEnd(Screen& s) {
  s.col = 1;
  if (s.row == 24) {
    ScrollViewport(s);
  } else if (s.row < 24) {
    ++s.row;
  }
  s.dirty = true;
}

void PrintByte(Screen& s, uint8_t b) {
  if (b == 29) {  // cursor left
    // From the waiting wrap position this steps back to the last column. Nothing is erased and it
    // never goes back to the row above.
    if (s.col > 1) s.col = std::min(s.col, kCols + 1) - 1;
    s.dirty = true;
    return;
  }
  // The wrap waits for the next byte, so text that exactly fills row 24 does not scroll the screen
  // until more is printed or the line ends.
  if (s.col > kCols) LineEnd(s);
  PutCell(s, s.row, s.col, b, detail::PrintAttr(s));
  ++s.col;
}

}  // namespace

void PrintText(Screen& s, std::string_view text, bool lineEnd) {
  // Converted first, so that each byte fills one cell; UTF-8 text may use several bytes for one
  // character.
  for (char c : Utf8ToCp437(text)) PrintByte(s, static_cast<uint8_t>(c));
  if (lineEnd) LineEnd(s);
}

void PrintNumber(Screen& s, double value, bool lineEnd) {
  PrintText(s, NumberText(value) + " ", lineEnd);
}

void PrintNumber(Screen& s, int value, bool lineEnd) {
  PrintText(s, NumberText(value) + " ", lineEnd);
}

void PrintFormatted(Screen& s, std::string_view pattern, double value, bool lineEnd) {
  PrintText(s, FormatPicture(pattern, value), lineEnd);
}

void PrintTab(Screen& s, int col) {
  col = std::clamp(col, 1, kCols);
  // A column already passed is reached on the next row: from column 30, a tab to 10 ends the line
  // and prints nine blanks. The blanks overwrite what stood there.
  if (s.col > col) LineEnd(s);
  while (s.col < col) PrintByte(s, ' ');
}

void PrintBlanks(Screen& s, int count) {
  count = std::min(count, kRows * kCols);
  for (int i = 0; i < count; ++i) PrintByte(s, ' ');
}

void WriteAttr(Screen& s, std::string_view text, int attr) {
  // Counted as one run of cells, so long text goes on in column 1 of the next row and stops at the
  // end of the screen without scrolling.
  int pos = (s.row - 1) * kCols + (s.col - 1);
  for (char c : Utf8ToCp437(text)) {
    if (pos >= kRows * kCols) break;
    PutCell(s, pos / kCols + 1, pos % kCols + 1, static_cast<uint8_t>(c), attr);
    ++pos;
  }
}

// ---- boxes ---------------------------------------------------------------------

namespace {

struct FrameChars {
  uint8_t h, v, tl, tr, bl, br;
};

FrameChars FrameOf(int style) {
  switch (style & 0xFF) {
    case 1: return {0xC4, 0xB3, 0xDA, 0xBF, 0xC0, 0xD9};
    case 2: return {0xCD, 0xBA, 0xC9, 0xBB, 0xC8, 0xBC};
    case 3: return {0xCD, 0xB3, 0xD5, 0xB8, 0xD4, 0xBE};
    case 4: return {0xC4, 0xBA, 0xD6, 0xB7, 0xD3, 0xBD};
    default: {
      // Any style other than 1 to 4 is itself the character, used for sides and corners alike.
      auto ch = static_cast<uint8_t>(style & 0xFF);
      return {ch, ch, ch, ch, ch, ch};
    }
  }
}

// The part of a rectangle that lies on the screen; false when none does.
bool Clip(int& top, int& left, int& bottom, int& right) {
  top = std::max(top, 1);
  left = std::max(left, 1);
  bottom = std::min(bottom, kRows);
  right = std::min(right, kCols);
  return top <= bottom && left <= right;
}

}  // namespace

void DrawBox(Screen& s, int top, int left, int bottom, int right, int style, int attr) {
  if (bottom < top || right < left) return;
  const FrameChars f = FrameOf(style);
  auto edgeRow = [&](int row, uint8_t first, uint8_t last) {
    // The box is not clipped as a whole: an edge off the screen is left out, where clipping would
    // redraw it along the screen's border.
    if (row < 1 || row > kRows) return;
    PutCell(s, row, left, first, attr);
    for (int c = std::max(left + 1, 1); c <= std::min(right - 1, kCols); ++c)
      PutCell(s, row, c, f.h, attr);
    PutCell(s, row, right, last, attr);
  };
  edgeRow(top, f.tl, f.tr);
  for (int r = std::max(top + 1, 1); r <= std::min(bottom - 1, kRows); ++r) {
    PutCell(s, r, left, f.v, attr);
    PutCell(s, r, right, f.v, attr);
  }
  // Drawn last, so a box one row high ends up with the bottom corners.
  edgeRow(bottom, f.bl, f.br);
}

void FillBox(Screen& s, int top, int left, int bottom, int right, int attr) {
  if (!Clip(top, left, bottom, right)) return;
  for (int r = top; r <= bottom; ++r) {
    for (int c = left; c <= right; ++c) PutCell(s, r, c, ' ', attr);
  }
}

void Recolour(Screen& s, int top, int left, int bottom, int right, int attr) {
  HidePointer(s);
  // Only attributes change and the characters stay. 255 means keep, so then there is nothing to
  // do.
  if (Clip(top, left, bottom, right) && (attr & 0xFF) != 255) {
    for (int r = top; r <= bottom; ++r) {
      for (int c = left; c <= right; ++c) {
        s.cells[static_cast<size_t>((r - 1) * kCols + (c - 1))].attr =
            static_cast<uint8_t>(attr & 0xFF);
      }
    }
    s.dirty = true;
  }
  ShowPointer(s);
}

namespace {

// Calls f(cell, buffer index) for every on-screen cell of the rectangle whose
// place in the buffer (counted from firstCell, row by row) exists.
template <typename F>
void ForBufferCells(Screen& s, int top, int left, int bottom, int right, int firstCell, F f) {
  if (bottom < top || right < left) return;
  // The width is that of the full rectangle, so cells off the screen still take up places in the
  // buffer. With left 0 and right 3 it is 4, and column 1 of the second row has index firstCell +
  // 4 + 1.
  const long long width = static_cast<long long>(right) - left + 1;
  int t = top, l = left, b = bottom, r = right;
  if (!Clip(t, l, b, r)) return;
  for (int row = t; row <= b; ++row) {
    for (int col = l; col <= r; ++col) {
      long long idx = firstCell + (row - top) * width + (col - left);
      // Cells without a place in the buffer are skipped, so they are neither saved nor restored.
      if (idx < 0 || idx >= static_cast<long long>(s.cellBuffer.size())) continue;
      f(s.cells[static_cast<size_t>((row - 1) * kCols + (col - 1))],
        s.cellBuffer[static_cast<size_t>(idx)]);
    }
  }
}

}  // namespace

void SaveBox(Screen& s, int top, int left, int bottom, int right, int firstCell) {
  HidePointer(s);
  ForBufferCells(s, top, left, bottom, right, firstCell,
                 [](Cell& screen, Cell& saved) { saved = screen; });
  ShowPointer(s);
}

// Needs the same rectangle and firstCell as the SaveBox call, because the buffer keeps cells only
// and no shape.
void RestoreBox(Screen& s, int top, int left, int bottom, int right, int firstCell) {
  HidePointer(s);
  ForBufferCells(s, top, left, bottom, right, firstCell,
                 [](Cell& screen, Cell& saved) { screen = saved; });
  // The cells were written directly and not through PutCell, so the change has to be marked here.
  s.dirty = true;
  ShowPointer(s);
}

}  // namespace q
