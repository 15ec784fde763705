/*
 * Checks the escape sequences a Painter sends for a grid of character cells, along with the colour
 * and glyph conversions. Paint remembers the cells, colours and cursor it last sent and returns
 * only the difference, so each expected string depends on the calls before it and their order
 * matters. Invalidate makes it forget the screen, and the next Paint clears and redraws.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/painter.h"
#include "screen/colours.h"

namespace q {
namespace {

TEST(TerminalColours, DosColoursBecomeTheirAnsiNumbers) {
  // DOS black blue green cyan red magenta brown white
  const int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  for (int dos = 0; dos < 8; ++dos) EXPECT_EQ(AnsiOfDos(dos), ansi[dos]) << dos;
}

TEST(TerminalColours, SgrForEachModeAndTheAttributesTheScreensUse) {
  struct Case {
    uint8_t attr;
    ColourMode mode;
    const char* sgr;
  };
  // The low four bits are the text colour, with 8 for bright, the next three the background, and
  // 128 is blink. So 23 is 16 + 7: background 1 gives 44 and text 7 gives 37. Each sequence starts
  // with 0, a reset, so bold or blink from the cell before cannot linger.
  const Case cases[] = {
      {7, ColourMode::Sixteen, "\x1b[0;37;40m"},
      {23, ColourMode::Sixteen, "\x1b[0;37;44m"},   // white on blue
      {71, ColourMode::Sixteen, "\x1b[0;37;41m"},   // white on red
      {48, ColourMode::Sixteen, "\x1b[0;30;46m"},   // black on cyan
      {112, ColourMode::Sixteen, "\x1b[0;30;47m"},  // black on white
      {15, ColourMode::Sixteen, "\x1b[0;97;40m"},   // bright white
      {8, ColourMode::Sixteen, "\x1b[0;90;40m"},    // dark grey
      {24, ColourMode::Sixteen, "\x1b[0;90;44m"},
      {14, ColourMode::Sixteen, "\x1b[0;93;40m"},     // yellow: bright brown
      {143, ColourMode::Sixteen, "\x1b[0;97;40;5m"},  // blinking bright white
      {240, ColourMode::Sixteen, "\x1b[0;30;47;5m"},
      {15, ColourMode::Eight, "\x1b[0;1;37;40m"},  // bright as bold
      {8, ColourMode::Eight, "\x1b[0;1;30;40m"},
      {207, ColourMode::Eight, "\x1b[0;1;37;41;5m"},
      {6, ColourMode::Eight, "\x1b[0;33;40m"},
      {30, ColourMode::Direct, "\x1b[0;38;2;255;255;85;48;2;0;0;170m"},
  };
  for (const Case& c : cases) {
    // The cast prints the attribute as a number; a uint8_t would be streamed as a character.
    EXPECT_EQ(SgrFor(c.attr, c.mode), c.sgr) << int(c.attr);
  }
}

TEST(TerminalColours, ModeFromTerminfoAndColorterm) {
  EXPECT_EQ(ColourModeFor(8, ""), ColourMode::Eight);
  // A colour count of -1, no number known, falls back to eight colours. In the last two cases
  // COLORTERM outweighs the count, even a count of 8.
  EXPECT_EQ(ColourModeFor(-1, ""), ColourMode::Eight);
  EXPECT_EQ(ColourModeFor(16, ""), ColourMode::Sixteen);
  EXPECT_EQ(ColourModeFor(256, ""), ColourMode::Sixteen);
  EXPECT_EQ(ColourModeFor(256, "truecolor"), ColourMode::Direct);
  EXPECT_EQ(ColourModeFor(8, "24bit"), ColourMode::Direct);
}

TEST(TerminalColours, PointerInvertsBothColoursAndDropsIntensityAndBlink) {
  // Inverting takes each three-bit colour from 7, so blue 1 becomes brown 6 and red 4 becomes cyan
  // 3.
  EXPECT_EQ(PointerAttr(kFrame), Attribute(kBlack, kBrown));
  EXPECT_EQ(PointerAttr(kHighlight), Attribute(kWhite, kBlack));
  EXPECT_EQ(PointerAttr(kAlertBlinking), Attribute(kBlack, kCyan));
  EXPECT_EQ(PointerAttr(kBlank), Attribute(kWhite, kWhite));
}

TEST(TerminalGlyphs, AsciiLookalikesArePrintableAndKeepTheShapes) {
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
  for (int c = 0; c < 256; ++c) {
    char a = AsciiLookalike(static_cast<uint8_t>(c));
    EXPECT_TRUE(a >= 32 && a < 127) << c;
  }
  EXPECT_EQ(AsciiLookalike('A'), 'A');
  EXPECT_EQ(AsciiLookalike(0xC4), '-');  // ─
  EXPECT_EQ(AsciiLookalike(0xCD), '=');  // ═
  EXPECT_EQ(AsciiLookalike(0xB3), '|');  // │
  EXPECT_EQ(AsciiLookalike(0xBA), '|');  // ║
  EXPECT_EQ(AsciiLookalike(0xDA), '+');  // ┌
  EXPECT_EQ(AsciiLookalike(0xD9), '+');  // ┘
  EXPECT_EQ(AsciiLookalike(0x18), '^');  // ↑
  EXPECT_EQ(AsciiLookalike(0x19), 'v');  // ↓
  EXPECT_EQ(AsciiLookalike(0x11), '<');  // ◄
  EXPECT_EQ(AsciiLookalike(0x10), '>');  // ►
  EXPECT_EQ(AsciiLookalike(0x04), '*');  // ♦
  EXPECT_EQ(AsciiLookalike(0xFE), '#');  // ■
  EXPECT_EQ(AsciiLookalike(0xDB), '#');  // █
  EXPECT_EQ(AsciiLookalike(0xB0), '.');  // ░
  EXPECT_EQ(AsciiLookalike(0x82), 'e');  // é
  EXPECT_EQ(AsciiLookalike(0x00), ' ');
  EXPECT_EQ(AsciiLookalike(0xFF), ' ');
}

TEST(TerminalGlyphs, Utf8PainterShowsEveryByteAsOneGlyph) {
  Painter p(ColourMode::Sixteen, true);
  EXPECT_EQ(p.Glyph(0xC4), "─");
  EXPECT_EQ(p.Glyph(0xD9), "┘");
  EXPECT_EQ(p.Glyph(0xFE), "■");
  EXPECT_EQ(p.Glyph(0x04), "♦");
  EXPECT_EQ(p.Glyph(0x11), "◄");
  EXPECT_EQ(p.Glyph(0xB1), "▒");
  EXPECT_EQ(p.Glyph(0x00), " ");
  for (int c = 1; c < 256; ++c) {
    std::string g = p.Glyph(static_cast<uint8_t>(c));
    ASSERT_FALSE(g.empty()) << c;
    // Without the cast, the lead byte of a UTF-8 glyph, 0xE2 for example, would be negative where
    // char is signed and fail the comparison.
    EXPECT_GE(static_cast<unsigned char>(g[0]), 0x20u) << c;  // never a control byte
  }
  Painter ascii(ColourMode::Sixteen, false);
  EXPECT_EQ(ascii.Glyph(0xC4), "-");
}

TEST(TerminalPainter, DrawsOnlyWhatChanged) {
  Painter p(ColourMode::Sixteen, true);
  CellGrid g{};
  std::string first = p.Paint(g, 1, 1, CursorShape::Hidden);
  EXPECT_NE(first.find("\x1b[2J"), std::string::npos);  // a full redraw clears first
  // 25 rows of 80 cells, with at least one byte for each.
  EXPECT_GE(first.size(), 2000u);

  EXPECT_EQ(p.Paint(g, 1, 1, CursorShape::Hidden), "");  // unchanged: nothing

  // Rows and columns count from 1 and the grid from 0, so row 10, column 20 is index 9 * 80 + 19 =
  // 739.
  g[(10 - 1) * 80 + (20 - 1)] = Cell{'X', 7};
  std::string one = p.Paint(g, 1, 1, CursorShape::Hidden);
  // No colour sequence is expected, so the first frame must have left the terminal at attribute 7.
  EXPECT_EQ(one, "\x1b[10;20HX");

  g[(10 - 1) * 80 + (21 - 1)] = Cell{'Y', 71};
  // the terminal's cursor already stands there: no move, only the colours
  EXPECT_EQ(p.Paint(g, 1, 1, CursorShape::Hidden), "\x1b[0;37;41mY");
  // Column 22 is unchanged and has to be skipped, which takes a move. Z and W are neighbours in
  // the colours already set, so that one move serves both.
  g[(10 - 1) * 80 + (23 - 1)] = Cell{'Z', 71};
  g[(10 - 1) * 80 + (24 - 1)] = Cell{'W', 71};
  EXPECT_EQ(p.Paint(g, 1, 1, CursorShape::Hidden), "\x1b[10;23HZW");
  g[(25 - 1) * 80 + (80 - 1)] = Cell{'E', 71};
  g[(1 - 1) * 80 + (1 - 1)] = Cell{'S', 71};
  // Changes go out in screen order, top left first, whatever order the cells were set in.
  EXPECT_EQ(p.Paint(g, 1, 1, CursorShape::Hidden), "\x1b[1;1HS\x1b[25;80HE");

  p.Invalidate();
  EXPECT_NE(p.Paint(g, 1, 1, CursorShape::Hidden).find("\x1b[2J"), std::string::npos);
}

TEST(TerminalPainter, AnUpdateNeverCostsMoreThanPaintingTheFrameAfresh) {
  // Every other cell changes: cell by cell, with a move before each, would
  // cost several times a cleared, painted frame.
  CellGrid before{}, after{};
  for (int i = 0; i < kRows * kCols; ++i) {
    before[i] = Cell{'.', 23};
    // Half of the 2000 cells change and no two are neighbours. A move takes at least 6 bytes, so
    // 1000 changes sent singly would need 7000 or more.
    after[i] = i % 2 ? Cell{'#', 23} : before[i];
  }
  // This painter has drawn nothing yet, so its first Paint gives the size of a full frame to
  // measure against.
  Painter fresh(ColourMode::Sixteen, true);
  const size_t whole = fresh.Paint(after, 1, 1, CursorShape::Hidden).size();
  Painter p(ColourMode::Sixteen, true);
  // The output is dropped; the call only lets p remember the old frame.
  p.Paint(before, 1, 1, CursorShape::Hidden);
  std::string update = p.Paint(after, 1, 1, CursorShape::Hidden);
  EXPECT_LE(update.size(), whole);
  EXPECT_EQ(p.Paint(after, 1, 1, CursorShape::Hidden), "");  // and it knows what it drew
}

TEST(TerminalPainter, CursorShownMovedAndHiddenOnlyWhenAsked) {
  Painter p(ColourMode::Sixteen, true);
  CellGrid g{};
  p.Paint(g, 1, 1, CursorShape::Hidden);
  std::string shown = p.Paint(g, 5, 7, CursorShape::Line);
  // Showing the cursor needs both its place and the show sequence; find leaves their order, and
  // whatever else is sent, open.
  EXPECT_NE(shown.find("\x1b[5;7H"), std::string::npos);
  EXPECT_NE(shown.find("\x1b[?25h"), std::string::npos);
  EXPECT_EQ(p.Paint(g, 5, 7, CursorShape::Line), "");
  EXPECT_EQ(p.Paint(g, 5, 8, CursorShape::Line), "\x1b[5;8H");
  // Only the shape changed, so neither a move nor a second show sequence may appear.
  EXPECT_EQ(p.Paint(g, 5, 8, CursorShape::Block), "\x1b[1 q");
  EXPECT_EQ(p.Paint(g, 5, 8, CursorShape::Hidden), "\x1b[?25l");
  EXPECT_EQ(p.Paint(g, 5, 8, CursorShape::Hidden), "");
}

}  // namespace
}  // namespace q
