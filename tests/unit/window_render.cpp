// The cell renderer against the console font's own bitmaps: every glyph in
// its 9 x 16 box, the ninth column of the line-drawing characters, the
// palette, the blink bit and its phases, the cursor shapes and the pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/painter.h"
#include "platform/psf_font.h"
#include "platform/vga_render.h"

namespace q {
namespace {

struct WindowRender : ::testing::Test {
  PsfFont font = ReadPsfFile(kConsoleFontPath);
  VgaGlyphs glyphs = VgaGlyphsOf(font, kConsoleFontPath);
  CellGrid cells{};
  Frame frame;
  std::vector<uint32_t> px = std::vector<uint32_t>(static_cast<size_t>(kVgaWidth) * kVgaHeight);

  void SetUp() override { frame.cells = &cells; }
  void Put(int row, int col, uint8_t ch, uint8_t attr) {
    cells[(row - 1) * kCols + (col - 1)] = Cell{ch, attr};
  }
  void Render(BlinkPhase phase = {}) { RenderVga(frame, glyphs, phase, px.data()); }
  uint32_t At(int row, int col, int x, int y) const {
    return px[static_cast<size_t>(((row - 1) * kCellHeight + y) * kVgaWidth +
                                  (col - 1) * kCellWidth + x)];
  }
  // The cell's box as the font draws the glyph in these colours; the ninth
  // column as given.
  void ExpectGlyph(int row, int col, int glyph, uint32_t fg, uint32_t bg, bool ninthRepeats) {
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 8; ++x) {
        ASSERT_EQ(At(row, col, x, y), font.Pixel(glyph, x, y) ? fg : bg)
            << "glyph " << glyph << " at " << x << "," << y;
      }
      ASSERT_EQ(At(row, col, 8, y), ninthRepeats && font.Pixel(glyph, 7, y) ? fg : bg)
          << "glyph " << glyph << " ninth column, line " << y;
    }
  }
};

TEST_F(WindowRender, EveryGlyphInItsBoxWithTheNinthColumnOfTheLineDrawingCharacters) {
  // All 256 characters, each in other colours, over rows 1-4 (row 4 ends
  // with blank cells).
  for (int c = 0; c < 256; ++c)
    Put(c / 80 + 1, c % 80 + 1, static_cast<uint8_t>(c), static_cast<uint8_t>(c % 128));
  Render();
  for (int c = 0; c < 256; ++c) {
    const uint8_t attr = static_cast<uint8_t>(c % 128);
    ExpectGlyph(c / 80 + 1, c % 80 + 1, c, DosRgb(attr & 15), DosRgb(attr >> 4),
                c >= 0xC0 && c <= 0xDF);
  }
  // The line pieces join across cells: the horizontal line runs through
  // the ninth column, a shaded block outside 0xC0-0xDF does not.
  EXPECT_EQ(At(3, 37, 8, 8), At(3, 37, 7, 8)) << "0xC4";
  EXPECT_EQ(At(3, 17, 8, 0), DosRgb((0xB0 % 128) >> 4)) << "0xB0 keeps a blank ninth column";
  // Unwritten cells: a blank on light grey's black.
  ExpectGlyph(25, 80, ' ', DosRgb(7), DosRgb(0), false);
  EXPECT_EQ(kVgaWidth, 720);
  EXPECT_EQ(kVgaHeight, 400);
}

TEST_F(WindowRender, ThePaletteIsTheTextModes) {
  const uint32_t expected[16] = {0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa,
                                 0xaa5500, 0xaaaaaa, 0x555555, 0x5555ff, 0x55ff55, 0x55ffff,
                                 0xff5555, 0xff55ff, 0xffff55, 0xffffff};
  for (int colour = 0; colour < 16; ++colour) {
    Put(1, colour + 1, 0xDB, static_cast<uint8_t>(colour));  // a full block in the colour
    Put(2, colour + 1, ' ', static_cast<uint8_t>((colour & 7) << 4));
  }
  Render();
  for (int colour = 0; colour < 16; ++colour) {
    EXPECT_EQ(At(1, colour + 1, 3, 3), expected[colour]) << colour;
    EXPECT_EQ(At(2, colour + 1, 3, 3), expected[colour & 7]) << colour;
  }
}

TEST_F(WindowRender, TheBlinkBitBlinksTheCharacterOverAnEightColourBackground) {
  Put(5, 10, 'M', 0xCE);  // blinking yellow on red
  Render(BlinkPhase{true, true});
  ExpectGlyph(5, 10, 'M', DosRgb(14), DosRgb(4), false);
  Render(BlinkPhase{false, true});
  ExpectGlyph(5, 10, 'M', DosRgb(4), DosRgb(4), false);
  Put(5, 10, 'M', 0x4E);  // the same without the blink bit
  Render(BlinkPhase{false, true});
  ExpectGlyph(5, 10, 'M', DosRgb(14), DosRgb(4), false);
}

TEST_F(WindowRender, BlinkPhasesRunAtTheTextModesRate) {
  // The cursor changes every 8 frames of the 70 Hz display (114 ms), the
  // characters every 16 (228 ms).
  EXPECT_NEAR(kVgaFramesPerSecond, 70.09, 0.01);
  struct Case {
    int64_t micros;
    bool text, cursor;
  };
  for (const Case c : {Case{0, true, true}, Case{114000, true, true}, Case{114300, true, false},
                       Case{228100, true, false}, Case{228400, false, true},
                       Case{342600, false, false}, Case{456700, true, true}}) {
    const BlinkPhase p = BlinkPhaseAt(c.micros);
    EXPECT_EQ(p.text, c.text) << c.micros;
    EXPECT_EQ(p.cursor, c.cursor) << c.micros;
  }
  for (int64_t t : {int64_t{0}, int64_t{114142}, int64_t{300000}, int64_t{5000000}}) {
    const int64_t next = NextBlinkChange(t);
    EXPECT_GT(next, t);
    EXPECT_LE(next - t, 114200);
    EXPECT_FALSE(BlinkPhaseAt(next) == BlinkPhaseAt(next - 1)) << t;
    EXPECT_TRUE(BlinkPhaseAt(next - 1) == BlinkPhaseAt(t)) << t;
    // Blinking characters alone change half as often: a frame without a
    // cursor is drawn again only when they do.
    const BlinkParts textOnly{true, false};
    const int64_t textNext = NextBlinkChange(t, textOnly);
    EXPECT_GT(textNext, t);
    EXPECT_LE(textNext - t, 228300);
    EXPECT_NE(BlinkPhaseAt(textNext).text, BlinkPhaseAt(textNext - 1).text) << t;
    EXPECT_EQ(BlinkPhaseAt(textNext - 1).text, BlinkPhaseAt(t).text) << t;
    EXPECT_TRUE(SameLook(BlinkPhaseAt(t), BlinkPhaseAt(textNext - 1), textOnly)) << t;
  }
  EXPECT_TRUE(SameLook({true, true}, {true, false}, {true, false}));
  EXPECT_FALSE(SameLook({true, true}, {true, false}, {}));
  EXPECT_TRUE(SameLook({true, true}, {false, false}, {false, false}));
}

TEST_F(WindowRender, CursorShapesInTheCellsForegroundColour) {
  Put(11, 33, '5', 0x47);  // light grey on red
  frame.cursorRow = 11;
  frame.cursorCol = 33;
  frame.cursor = CursorShape::Line;
  Render(BlinkPhase{true, true});
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 9; ++x) {
      const bool cursor = y >= kLineCursorTop && y <= kLineCursorBottom;
      const uint32_t glyph = x < 8 && font.Pixel('5', x, y) ? DosRgb(7) : DosRgb(4);
      ASSERT_EQ(At(11, 33, x, y), cursor ? DosRgb(7) : glyph) << x << "," << y;
    }
  }
  EXPECT_EQ(kLineCursorTop, 13);
  EXPECT_EQ(kLineCursorBottom, 14);
  Render(BlinkPhase{true, false});
  ExpectGlyph(11, 33, '5', DosRgb(7), DosRgb(4), false);
  frame.cursor = CursorShape::Block;
  Render(BlinkPhase{true, true});
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 9; ++x) ASSERT_EQ(At(11, 33, x, y), DosRgb(7));
  }
  frame.cursor = CursorShape::Hidden;
  Render(BlinkPhase{true, true});
  ExpectGlyph(11, 33, '5', DosRgb(7), DosRgb(4), false);
}

TEST_F(WindowRender, ThePointerInvertsItsCellsColoursAndStopsItsBlink) {
  Put(4, 22, 'F', 0x9E);  // blinking yellow on blue
  frame.pointerVisible = true;
  frame.pointerRow = 4;
  frame.pointerCol = 22;
  Render(BlinkPhase{false, true});
  // yellow 14 -> 14 ^ 7 without intensity: 1; blue 1 -> 6
  ExpectGlyph(4, 22, 'F', DosRgb(1), DosRgb(6), false);
  frame.pointerVisible = false;
  Render(BlinkPhase{true, true});
  ExpectGlyph(4, 22, 'F', DosRgb(14), DosRgb(1), false);
}

TEST_F(WindowRender, WhatBlinksInAFrame) {
  EXPECT_FALSE(FrameBlinks(frame));
  Put(11, 20, 'M', 0x8F);
  EXPECT_TRUE(FrameBlinks(frame));
  frame.pointerVisible = true;
  frame.pointerRow = 11;
  frame.pointerCol = 20;
  EXPECT_FALSE(FrameBlinks(frame)) << "the pointer's cell does not blink";
  frame.cursor = CursorShape::Line;
  EXPECT_TRUE(FrameBlinks(frame));
  EXPECT_FALSE(BlinksIn(frame).text);
  EXPECT_TRUE(BlinksIn(frame).cursor);
  frame.pointerVisible = false;
  frame.cursor = CursorShape::Hidden;
  EXPECT_TRUE(BlinksIn(frame).text);
  EXPECT_FALSE(BlinksIn(frame).cursor);
}

// The window sends the rows whose look changed: every row said to look the
// same has the same pixels, and each change is seen in its rows alone.
TEST_F(WindowRender, TheRowsThatLookDifferent) {
  Put(11, 20, 'M', 0x8F);  // blinking
  Put(3, 5, 'A', 0x1E);
  const CellGrid before = cells;
  Frame a = frame;
  CellGrid changed = cells;
  struct Case {
    const char* what;
    std::function<void(Frame&, BlinkPhase&)> change;
    std::vector<int> rows;
  };
  const std::vector<Case> cases = {
      {"nothing", [](Frame&, BlinkPhase&) {}, {}},
      {"a cell",
       [&](Frame& f, BlinkPhase&) {
         changed[(7 - 1) * kCols + 9] = Cell{'Z', 0x1E};
         f.cells = &changed;
       },
       {7}},
      {"the pointer moves",
       [](Frame& f, BlinkPhase&) {
         f.pointerVisible = true;
         f.pointerRow = 9;
       },
       {9}},
      {"the cursor shows",
       [](Frame& f, BlinkPhase&) {
         f.cursor = CursorShape::Block;
         f.cursorRow = 12;
       },
       {12}},
      {"the text's phase", [](Frame&, BlinkPhase& p) { p.text = false; }, {11}},
      {"the cursor's phase, no cursor shown", [](Frame&, BlinkPhase& p) { p.cursor = false; }, {}},
  };
  std::vector<uint32_t> shown(px.size());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    changed = before;
    Frame b = a;
    b.cells = &cells;
    BlinkPhase pb{};
    c.change(b, pb);
    RenderVga(a, glyphs, BlinkPhase{}, shown.data());
    RenderVga(b, glyphs, pb, px.data());
    std::vector<int> rows;
    for (int r = 1; r <= kRows; ++r) {
      const bool same = RowLooksSame(a, BlinkPhase{}, b, pb, r);
      const auto begin = static_cast<ptrdiff_t>((r - 1) * kCellHeight * kVgaWidth);
      const auto end = begin + kCellHeight * kVgaWidth;
      if (same) {
        EXPECT_TRUE(std::equal(px.begin() + begin, px.begin() + end, shown.begin() + begin))
            << "row " << r << " was said to look the same";
      } else {
        rows.push_back(r);
      }
    }
    EXPECT_EQ(rows, c.rows);
  }
  // One row drawn alone is that row of the whole screen.
  std::vector<uint32_t> row(static_cast<size_t>(kVgaWidth) * kCellHeight);
  RenderVgaRow(a, glyphs, BlinkPhase{}, 3, row.data());
  RenderVga(a, glyphs, BlinkPhase{}, px.data());
  EXPECT_TRUE(std::equal(row.begin(), row.end(), px.begin() + 2 * kCellHeight * kVgaWidth));
}

}  // namespace
}  // namespace q
