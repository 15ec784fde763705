/*
 * Turns a frame of text cells and a blink phase into pixels, and tells a caller when drawing again
 * would change nothing. BlinkPhaseAt alone maps time to phases, and NextBlinkChange checks its
 * result against it. RenderVga draws row by row through RenderVgaRow. RowLooksSame has to weigh
 * everything that RenderVgaRow draws from the frame and phase, so a change to one needs a matching
 * change to the other.
 */
#include "platform/vga_render.h"

#include "platform/painter.h"

namespace q {

BlinkPhase BlinkPhaseAt(int64_t micros) {
  // At about 70.09 frames a second, 200000 microseconds is frame 14: 14 / 8 is 1, odd, so the
  // cursor is hidden, while 14 / 16 is 0 and blinking text is shown.
  const auto frame = static_cast<int64_t>(static_cast<double>(micros) * kVgaFramesPerSecond / 1e6);
  BlinkPhase p;
  p.cursor = (frame / kCursorBlinkFrames) % 2 == 0;
  p.text = (frame / kTextBlinkFrames) % 2 == 0;
  return p;
}

int64_t NextBlinkChange(int64_t micros, BlinkParts parts) {
  if (!parts.any()) return micros + 1000000;  // nothing changes: a second on
  // The text changes at every other of the cursor's changes.
  const int period = parts.cursor ? kCursorBlinkFrames : kTextBlinkFrames;
  const auto frame = static_cast<int64_t>(static_cast<double>(micros) * kVgaFramesPerSecond / 1e6);
  const int64_t next = (frame / period + 1) * period;
  // Truncation can land just short of the change. Frame 16 starts at about 228288.96, so us begins
  // as 228288, still in the old phase, and the first loop below moves it to 228289. The second
  // loop walks back if an earlier microsecond already looks different, but not below micros + 1.
  auto us = static_cast<int64_t>(static_cast<double>(next) * 1e6 / kVgaFramesPerSecond);
  const BlinkPhase now = BlinkPhaseAt(micros);
  while (SameLook(BlinkPhaseAt(us), now, parts) && us <= micros + 1000000) ++us;
  while (us > micros + 1 && !SameLook(BlinkPhaseAt(us - 1), now, parts)) --us;
  return us;
}

bool SameLook(BlinkPhase a, BlinkPhase b, BlinkParts parts) {
  return (!parts.text || a.text == b.text) && (!parts.cursor || a.cursor == b.cursor);
}

namespace {

bool HasPointer(const Frame& f, int row, int col) {
  return f.pointerVisible && f.pointerRow == row && f.pointerCol == col;
}

}  // namespace

BlinkParts BlinksIn(const Frame& f) {
  // The cursor counts by its shape alone, wherever it stands. Without cells it is the only thing
  // that can blink.
  BlinkParts parts{false, f.cursor != CursorShape::Hidden};
  if (f.cells == nullptr) return parts;
  for (int r = 1; r <= kRows && !parts.text; ++r) {
    for (int c = 1; c <= kCols; ++c) {
      if (((*f.cells)[(r - 1) * kCols + (c - 1)].attr & 0x80) && !HasPointer(f, r, c)) {
        parts.text = true;
        break;
      }
    }
  }
  return parts;
}

void RenderVgaRow(const Frame& f, const VgaGlyphs& glyphs, BlinkPhase phase, int r,
                  uint32_t* pixels) {
  static const CellGrid kBlank{};
  const CellGrid& cells = f.cells != nullptr ? *f.cells : kBlank;
  for (int c = 1; c <= kCols; ++c) {
    const Cell cell = cells[(r - 1) * kCols + (c - 1)];
    const uint8_t attr = HasPointer(f, r, c) ? PointerAttr(cell.attr) : cell.attr;
    const uint32_t bg = DosRgb((attr >> 4) & 7);
    const uint32_t fg = DosRgb(attr & 15);
    // Bit 7 is the blink bit and not part of the background: 0x9E is colour 14 on colour 1,
    // blinking. In the hidden phase the ink takes the background colour, which makes the character
    // vanish.
    const uint32_t ink = (attr & 0x80) && !phase.text ? bg : fg;
    const bool lineGraphics = cell.ch >= 0xC0 && cell.ch <= 0xDF;
    // An empty range, top below bottom, so no scan line matches unless the cursor is shown in this
    // cell.
    int cursorTop = kCellHeight, cursorBottom = -1;
    if (phase.cursor && f.cursorRow == r && f.cursorCol == c) {
      if (f.cursor == CursorShape::Line) {
        cursorTop = kLineCursorTop;
        cursorBottom = kLineCursorBottom;
      } else if (f.cursor == CursorShape::Block) {
        cursorTop = 0;
        cursorBottom = kCellHeight - 1;
      }
    }
    const auto& glyph = glyphs[cell.ch];
    uint32_t* row = pixels + static_cast<size_t>((c - 1) * kCellWidth);
    for (int y = 0; y < kCellHeight; ++y, row += kVgaWidth) {
      if (y >= cursorTop && y <= cursorBottom) {
        // Drawn in fg, not ink, so the cursor stays visible over a blinking character in its
        // hidden phase.
        for (int x = 0; x < kCellWidth; ++x) row[x] = fg;
        continue;
      }
      const uint8_t bits = glyph[static_cast<size_t>(y)];
      for (int x = 0; x < 8; ++x) row[x] = (bits & (0x80 >> x)) ? ink : bg;
      // The ninth column repeats the glyph's lowest bit, so that horizontal lines join from cell
      // to cell.
      row[8] = lineGraphics && (bits & 0x01) ? ink : bg;
    }
  }
}

void RenderVga(const Frame& f, const VgaGlyphs& glyphs, BlinkPhase phase, uint32_t* pixels) {
  for (int r = 1; r <= kRows; ++r) {
    RenderVgaRow(f, glyphs, phase, r,
                 pixels + static_cast<size_t>((r - 1) * kCellHeight) * kVgaWidth);
  }
}

namespace {

// What of the blink phases and the cursor text row r shows.
struct RowLook {
  int pointerCol = 0;  // 0: none in this row
  int cursorCol = 0;   // 0: none shown in this row
  CursorShape cursor = CursorShape::Hidden;
  bool blinkingText = false;  // a blinking cell outside the pointer's
  bool textShown = true;      // the phase those cells are in
};

// Collects what the row shows besides its cells. A cursor or pointer in another row leaves the
// columns at 0, so its moves there do not make this row differ.
RowLook LookOf(const Frame& f, BlinkPhase phase, int r) {
  RowLook look;
  if (f.pointerVisible && f.pointerRow == r) look.pointerCol = f.pointerCol;
  if (phase.cursor && f.cursor != CursorShape::Hidden && f.cursorRow == r) {
    look.cursorCol = f.cursorCol;
    look.cursor = f.cursor;
  }
  if (f.cells != nullptr) {
    for (int c = 1; c <= kCols && !look.blinkingText; ++c) {
      look.blinkingText =
          ((*f.cells)[(r - 1) * kCols + (c - 1)].attr & 0x80) && !HasPointer(f, r, c);
    }
  }
  // A row without blinking text counts as shown in either phase; otherwise each text phase change
  // would mark it as different.
  look.textShown = !look.blinkingText || phase.text;
  return look;
}

bool SameCells(const Frame& a, const Frame& b, int r) {
  // Missing cells compare as blank ones, just as RenderVgaRow draws them.
  static const CellGrid kBlank{};
  const CellGrid& ca = a.cells != nullptr ? *a.cells : kBlank;
  const CellGrid& cb = b.cells != nullptr ? *b.cells : kBlank;
  for (int c = 0; c < kCols; ++c) {
    if (ca[(r - 1) * kCols + c] != cb[(r - 1) * kCols + c]) return false;
  }
  return true;
}

}  // namespace

bool RowLooksSame(const Frame& a, BlinkPhase pa, const Frame& b, BlinkPhase pb, int r) {
  if (!SameCells(a, b, r)) return false;
  // blinkingText needs no comparison of its own: with equal cells and an equal pointer column it
  // is the same on both sides.
  const RowLook x = LookOf(a, pa, r), y = LookOf(b, pb, r);
  return x.pointerCol == y.pointerCol && x.cursorCol == y.cursorCol && x.cursor == y.cursor &&
         x.textShown == y.textShown;
}

}  // namespace q
