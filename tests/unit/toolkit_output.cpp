// Screen output: boxes, fills, attribute writes, printing and the viewport.
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "screen/colours.h"
#include "screen/screen.h"

namespace q {
namespace {

// Draws into the screen's own cells and reads them back with TextAt and AttrAt. Rows and columns
// count from 1, and a cell holds a character and a colour attribute. WriteAttr and the box
// functions take their attribute as an argument, while the Print functions use the colours from
// SetColours and move the cursor. The console sees none of this until ReadKey presents the cells,
// which the last two tests check through its last frame.
struct Toolkit : ::testing::Test {
  HeadlessConsole console;
  Screen s{console};
};

TEST_F(Toolkit, DrawBoxStyles) {
  struct Case {
    int style;
    const char* top;
    const char* middle;
    const char* bottom;
  };
  // Styles 1 to 4 pick line sets, and 219 is drawn as that very character, the full block. 256 + 2
  // looks like style 2, since only the low eight bits count.
  const Case cases[] = {
      {1, "┌─┐", "│ │", "└─┘"}, {2, "╔═╗", "║ ║", "╚═╝"},   {3, "╒═╕", "│ │", "╘═╛"},
      {4, "╓─╖", "║ ║", "╙─╜"}, {219, "███", "█ █", "███"}, {256 + 2, "╔═╗", "║ ║", "╚═╝"},
  };
  for (const Case& c : cases) {
    // Clears the frame of the previous style and gives the inside a known attribute for the check
    // below.
    FillBox(s, 1, 1, 3, 3, kNormal);
    DrawBox(s, 1, 1, 3, 3, c.style, kFrame);
    EXPECT_EQ(TextAt(s, 1, 1, 3), c.top) << c.style;
    EXPECT_EQ(TextAt(s, 2, 1, 3), c.middle) << c.style;
    EXPECT_EQ(TextAt(s, 3, 1, 3), c.bottom) << c.style;
    EXPECT_EQ(AttrAt(s, 1, 1), kFrame);
    EXPECT_EQ(AttrAt(s, 2, 2), kNormal) << "the inside is not touched";
  }
}

TEST_F(Toolkit, DrawBoxWithAttribute255KeepsTheColours) {
  FillBox(s, 5, 10, 9, 20, kBody);
  DrawBox(s, 5, 10, 9, 20, 2, kKeepColours);
  EXPECT_EQ(TextAt(s, 5, 10, 11), "╔═════════╗");
  EXPECT_EQ(TextAt(s, 9, 10, 11), "╚═════════╝");
  for (int c = 10; c <= 20; ++c) EXPECT_EQ(AttrAt(s, 5, c), kBody);
  EXPECT_EQ(AttrAt(s, 7, 20), kBody);
}

TEST_F(Toolkit, FillAndWriteAttr) {
  MoveCursor(s, 3, 5);
  WriteAttr(s, "HELLO", kTitleBar);
  FillBox(s, 3, 6, 3, 7, kKeepColours);
  // The fill blanked columns 6 and 7, the E and the first L, and left their colours alone.
  EXPECT_EQ(TextAt(s, 3, 5, 5), "H  LO");
  EXPECT_EQ(AttrAt(s, 3, 6), kTitleBar);
  FillBox(s, 3, 5, 3, 5, kBlank);
  EXPECT_EQ(AttrAt(s, 3, 5), kBlank);

  // Characters only, cursor unchanged: two writes fall on the same cells.
  MoveCursor(s, 10, 78);
  // Columns 78 to 80 take ABC and the rest goes on in row 11. The cursor stays at 78, so the next
  // write covers A and B.
  WriteAttr(s, "ABCDE", kFrame);
  WriteAttr(s, "xy", kKeepColours);
  EXPECT_EQ(TextAt(s, 10, 78, 3), "xyC");
  EXPECT_EQ(TextAt(s, 11, 1, 2), "DE") << "runs on into the next row";
  EXPECT_EQ(AttrAt(s, 10, 78), kFrame);
  EXPECT_EQ(CursorColumn(s), 78);
  EXPECT_EQ(CursorRow(s), 10);
}

TEST_F(Toolkit, RecolourKeepsCharactersAndThePointerCount) {
  console.SetMousePresent(true);
  MouseReset(s);
  ShowPointer(s);
  MoveCursor(s, 4, 4);
  WriteAttr(s, "ab", kNormal);
  Recolour(s, 4, 4, 4, 5, kHighlight);
  EXPECT_EQ(TextAt(s, 4, 4, 2), "ab");
  EXPECT_EQ(AttrAt(s, 4, 5), kHighlight);
  // Should the pointer be hidden during the recolouring, it must be shown again, or the count
  // would sink with every call.
  EXPECT_EQ(s.pointerCount, 0);
}

TEST_F(Toolkit, PrintColoursAndCursor) {
  SetColours(s, kBrown + 8, kBlue);
  ClearScreen(s);
  // Row 24 is the last one the clear reaches, so its last cell carries the new colours.
  EXPECT_EQ(AttrAt(s, 24, 80), Attribute(kBrown + 8, kBlue));
  EXPECT_EQ(AttrAt(s, 25, 1), kNormal) << "row 25 is outside the viewport";
  SetColours(s, kBlinking + kBrightWhite, kRed);
  MoveCursor(s, 2, 3);
  PrintText(s, "Hi");
  PrintNumber(s, 42);
  // A printed number has a blank for its sign and another after it: "Hi" and " 42 " fill columns 3
  // to 8 and leave the cursor at 9.
  EXPECT_EQ(TextAt(s, 2, 3, 6), "Hi 42 ");
  EXPECT_EQ(AttrAt(s, 2, 3), kAlertBlinking);
  EXPECT_EQ(CursorColumn(s), 9);
  // Character 29 moves the cursor one column left.
  PrintText(s, "\x1dZ");
  // The cursor went from 9 back to 8, so the Z replaces the blank after the number.
  EXPECT_EQ(TextAt(s, 2, 8, 1), "Z");
  SetColours(s, kBlack, kBrightWhite);  // a bright background shows its low three bits
  PrintText(s, "k", true);
  EXPECT_EQ(AttrAt(s, 2, 9), kHighlight);
  // The third argument of PrintText ends the line, which moves the cursor to column 1 of the next
  // row.
  EXPECT_EQ(CursorRow(s), 3);
  EXPECT_EQ(CursorColumn(s), 1);
}

TEST_F(Toolkit, TabBlanksAndFormatted) {
  SetColours(s, kWhite, kBlack);
  MoveCursor(s, 5, 1);
  PrintText(s, "abc");
  PrintTab(s, 10);
  PrintFormatted(s, "###.#", 66.66);
  PrintBlanks(s, 2);
  PrintText(s, "|");
  // The tab makes column 10 the next one written: the number takes columns 10 to 14, the blanks 15
  // and 16, the bar 17.
  EXPECT_EQ(TextAt(s, 5, 1, 17), "abc       66.7  |");
  PrintTab(s, 4);  // already past column 4: a line end first
  EXPECT_EQ(CursorRow(s), 6);
  EXPECT_EQ(CursorColumn(s), 4);
}

TEST_F(Toolkit, LineEndOnRow24ScrollsRows1To24Only) {
  for (int r = 1; r <= 24; ++r) {
    MoveCursor(s, r, 1);
    // No line end is asked for, as one on row 24 would already scroll the rows being set up.
    PrintText(s, "row " + std::to_string(r));
  }
  MoveCursor(s, 25, 1);
  WriteAttr(s, "status", kTitleBar);
  SetColours(s, kWhite, kBlue);
  MoveCursor(s, 24, 10);
  PrintText(s, "end", true);
  EXPECT_EQ(TextAt(s, 1, 1, 5), "row 2");
  // Old row 24 moved up with the text just printed into it at column 10; the scroll comes after
  // the printing.
  EXPECT_EQ(TextAt(s, 23, 1, 16), "row 24   end    ");
  EXPECT_EQ(TextAt(s, 24, 1, 80), std::string(80, ' '));
  EXPECT_EQ(AttrAt(s, 24, 1), kFrame) << "the new row takes the print colours";
  EXPECT_EQ(TextAt(s, 25, 1, 6), "status");
  EXPECT_EQ(AttrAt(s, 25, 1), kTitleBar);
  EXPECT_EQ(CursorRow(s), 24);
  EXPECT_EQ(CursorColumn(s), 1);
}

TEST_F(Toolkit, SaveAndRestoreThroughTheSharedBuffer) {
  MoveCursor(s, 11, 67);
  WriteAttr(s, "keypad here", kAlert);
  // The last argument is the index in the shared buffer where the box starts. This box has 11 rows
  // of 13 columns, so it needs 143 cells from there, and another box saved over them would spoil
  // the restore.
  SaveBox(s, 11, 67, 21, 79, 156);
  // Wipes the area, so that the text found below can have come only from the buffer.
  FillBox(s, 11, 67, 21, 79, kBlank);
  EXPECT_EQ(s.cellBuffer[156].ch, 'k');
  EXPECT_EQ(s.cellBuffer[156].attr, kAlert);
  RestoreBox(s, 11, 67, 21, 79, 156);
  EXPECT_EQ(TextAt(s, 11, 67, 11), "keypad here");
  EXPECT_EQ(AttrAt(s, 11, 67), kAlert);
}

TEST_F(Toolkit, NothingIsDrawnOutsideTheScreenAndNoArgumentCrashes) {
  const CellGrid before = s.cells;
  DrawBox(s, -5, -5, -2, -2, 2, kFrame);
  DrawBox(s, 30, 90, 40, 100, 2, kFrame);
  FillBox(s, 26, 1, 30, 80, kBlank);
  DrawBox(s, 5, 5, 3, 3, 1, kFrame);  // upside down: nothing
  SaveBox(s, -100, -100, 100, 100, 0);
  // Offsets are tried as well as positions: 2000 cells are asked for from index 370, and the next
  // call starts before the buffer.
  RestoreBox(s, 1, 1, 25, 80, 370);
  RestoreBox(s, 1, 1, 1, 1, -5);
  Recolour(s, 0, 0, 0, 0, Attribute(kMagenta, kBlack));
  EXPECT_EQ(s.cells, before);
  MoveCursor(s, 99, 99);
  // Positions beyond the screen are pulled back to its last row and column.
  EXPECT_EQ(CursorRow(s), 25);
  EXPECT_EQ(CursorColumn(s), 80);
  WriteAttr(s, "past the end", kNormal);
  EXPECT_EQ(TextAt(s, 25, 80, 1), "p");
  // A frame that crosses the edge draws the part on the screen.
  DrawBox(s, 24, 79, 26, 81, 1, kFrame);
  // The frame spans rows 24 to 26 and columns 79 to 81, so its right side and bottom row fall off
  // the screen.
  EXPECT_EQ(TextAt(s, 24, 79, 2), "┌─");
  EXPECT_EQ(TextAt(s, 25, 79, 1), "│");
  // A box only two rows high draws its top and bottom rows.
  DrawBox(s, 1, 1, 2, 4, 1, kNormal);
  EXPECT_EQ(TextAt(s, 1, 1, 4), "┌──┐");
  EXPECT_EQ(TextAt(s, 2, 1, 4), "└──┘");
  // A reference comes back even for a cell off the screen, and writing through it must not reach
  // the first cell.
  Cell& off = CellAt(s, 0, 0);
  off.ch = 'X';
  EXPECT_NE(TextAt(s, 1, 1, 1), "X");
}

TEST_F(Toolkit, EveryKeyReadPresentsCellsCursorAndPointer) {
  console.SetMousePresent(true);
  MouseReset(s);
  // The pointer is placed in pixels, x before y, with cells of 8 by 8: 576 / 8 + 1 is column 73
  // and 112 / 8 + 1 is row 15.
  MovePointer(s, 576, 112);
  MoveCursor(s, 7, 9, 1);
  WriteAttr(s, "seen", kFrame);
  // Both keys are queued ahead so that the two reads below find one at once.
  console.Type("ab");
  EXPECT_EQ(console.Text(7, 9, 4), "    ") << "nothing shows before the key read";
  EXPECT_EQ(ReadKey(s), Key('a'));
  EXPECT_EQ(console.Text(7, 9, 4), "seen");
  EXPECT_EQ(console.Attr(7, 9), kFrame);
  EXPECT_EQ(console.LastFrame().cursorRow, 7);
  EXPECT_EQ(console.LastFrame().cursorCol, 9);
  EXPECT_EQ(console.LastFrame().cursor, CursorShape::Line);
  EXPECT_FALSE(console.LastFrame().pointerVisible);
  ShowPointer(s);
  EXPECT_EQ(ReadKey(s), Key('b'));
  EXPECT_TRUE(console.LastFrame().pointerVisible);
  EXPECT_EQ(console.LastFrame().pointerRow, 15);
  EXPECT_EQ(console.LastFrame().pointerCol, 73);
}

TEST_F(Toolkit, CursorShownAsABlockKeepsItsShape) {
  console.Type("abc");
  MoveCursor(s, 7, 31, 2);
  ReadKey(s);
  EXPECT_EQ(console.LastFrame().cursor, CursorShape::Block);
  MoveCursor(s, 7, 70, 0);
  ReadKey(s);
  EXPECT_EQ(console.LastFrame().cursor, CursorShape::Hidden);
  // Shape 1 shows the cursor in the shape it had before: a line on a fresh screen, as in the test
  // above, but a block here because 2 was used earlier.
  MoveCursor(s, 8, 1, 1);
  ReadKey(s);
  EXPECT_EQ(console.LastFrame().cursor, CursorShape::Block);
}

}  // namespace
}  // namespace q
