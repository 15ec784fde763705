// The numeric field editor and its on-screen keypad.
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "screen/colours.h"
#include "screen/screen.h"

namespace q {
namespace {

// Feeds keys and keypad clicks to the numeric field editor and checks the returned text, the beeps
// and the field's cells. SetUp draws the keypad, whose zones turn clicks into the same characters
// as typing, and fills the field with nines so that clearing can be seen. Run makes one entry and
// keeps its result and length for the checks. Enter ends an entry, F10 ends the whole run by an
// exception. The last test checks the keypad alone: its cells, zones and pointer.
struct Entry : ::testing::Test {
  HeadlessConsole console;
  Screen s{console};
  std::string result = "junk";
  int count = -5;
  float limit = 3;
  static constexpr int kRow = 8, kOffset = 1, kCol = 40;  // the field starts at offset + 39

  void SetUp() override {
    MouseReset(s);
    ShowKeypad(s);
    // Set after ShowKeypad, because drawing the keypad leaves the colours at 7 on 0.
    SetColours(s, kBrown + 8, kBlue);
    MoveCursor(s, kRow, kCol);
    // Six nines are one more than the five cells that a field with a max of 6 clears, so the last
    // 9 shows whether clearing goes too far.
    WriteAttr(s, "999999",
              Attribute(kBrown + 8, kBlue));  // what the field showed before, and one cell beyond
  }
  void Run(float lim, int isSigned) {
    limit = lim;
    // The result is assigned only if the entry returns; when F10 throws, it keeps its earlier
    // value.
    result = NumericEntry(s, {.row = kRow,
                              .columnOffset = kOffset,
                              .max = static_cast<int>(lim),
                              .fg = 14,
                              .bg = 1,
                              .isSigned = isSigned == 1});
    count = static_cast<int>(result.size());
  }
};

TEST_F(Entry, DigitsAreShownInWhiteAndTheFieldIsClearedFirst) {
  console.Type("42\r");
  Run(6, 0);
  EXPECT_EQ(result, "42");
  EXPECT_EQ(count, 2);
  EXPECT_EQ(limit, 6);
  EXPECT_EQ(console.Text(kRow, kCol, 6), "42   9") << "the field's 5 cells are cleared";
  EXPECT_EQ(console.Attr(kRow, kCol), kFrame) << "typed in white on the background";
  EXPECT_EQ(console.Attr(kRow, kCol + 2), Attribute(kBrown + 8, kBlue))
      << "cleared cells keep their colours";
  EXPECT_EQ(s.fg, 14);
  EXPECT_EQ(s.bg, 1);
  EXPECT_EQ(console.Bells(), 0);
}

TEST_F(Entry, OverflowBeepsClearsAndStartsAgain) {
  // With a max of 3 the field holds two characters. "1" and "2" fit, "3" beeps, clears the field
  // and is itself dropped, and "4" starts the new entry. The third cell keeps its old 9.
  console.Type("1234\r");
  Run(3, 0);
  EXPECT_EQ(result, "4");
  EXPECT_EQ(count, 1);
  EXPECT_EQ(console.Bells(), 1);
  EXPECT_EQ(console.Text(kRow, kCol, 3), "4 9");
}

TEST_F(Entry, SignedFields) {
  struct Case {
    const char* keys;
    int isSigned;
    const char* result;
    int beeps;
  };
  // In the last case the five characters before the 7 are each refused with a beep. Its string is
  // split because "\x1b7" would be read as a single hex escape.
  const Case cases[] = {
      {"-1.5\r", 1, "-1.5", 0},
      {"-1.5.\r", 1, "-1.5", 1},  // a second "."
      {"1-2\r", 1, "12", 1},      // "-" after the first character
      {".5\r", 1, ".5", 0},
      {"-.\r", 1, "-.", 0},
      {"-.5\r", 0, "5", 2},       // digits only
      {"1.\b.5\r", 1, "1.5", 0},  // a new "." after the old one was taken back
      {"1.5\b.\r", 1, "1.", 1},   // the "." still stands
      {"\b12\r", 0, "12", 1},     // Backspace at an empty field
      {"\r", 0, "", 0},
      {"a/:\t\x1b"
       "7\r",
       1, "7", 5},
  };
  for (const Case& c : cases) {
    // The fixture is set up once for all the cases, so the beep count has to be cleared before
    // each one.
    console.ClearRecords();
    console.Type(c.keys);
    Run(6, c.isSigned);
    EXPECT_EQ(result, c.result) << c.keys;
    EXPECT_EQ(count, static_cast<int>(result.size())) << c.keys;
    EXPECT_EQ(console.Bells(), c.beeps) << c.keys;
  }
}

TEST_F(Entry, BackspaceBlanksTheLastCell) {
  console.Type("123\b\r");
  Run(6, 0);
  EXPECT_EQ(result, "12");
  EXPECT_EQ(console.Text(kRow, kCol, 3), "12 ");
  // A cell blanked by Backspace takes the typing colours, unlike the cells cleared at the start,
  // which keep what they had.
  EXPECT_EQ(console.Attr(kRow, kCol + 2), kFrame) << "the blank keeps the colours";
  EXPECT_EQ(s.col, kCol + 2);
}

TEST_F(Entry, F10EndsTheRunLeavingWhatWasTyped) {
  console.Type("12").Key(kF10);
  EXPECT_THROW(Run(6, 0), ProgramExit);
  // The result is lost with the exception, so the typed digits are looked for on the screen.
  EXPECT_EQ(TextAt(s, kRow, kCol, 3), "12 ");
  EXPECT_TRUE(console.ScriptDone());
}

TEST_F(Entry, ExtendedKeysBeep) {
  console.Key(kUp).Key(kF1).Type("3\r");
  Run(6, 1);
  EXPECT_EQ(result, "3");
  EXPECT_EQ(console.Bells(), 2);
}

TEST_F(Entry, KeypadClicksTypeAndTheEnterButtonEndsWithAFlash) {
  // The clicks are 7, ".", 2, Backspace, 6 and Enter, so the text goes "7.2", "7.", "7.6".
  console.Click(16, 69).Click(18, 77).Click(12, 73).Click(20, 68).Click(14, 78).Click(20, 75);
  Run(6, 1);
  EXPECT_EQ(result, "7.6");
  EXPECT_EQ(count, 3);
  EXPECT_EQ(limit, 6);
  // Each press shows in the pause log as the pressed button.
  const auto& log = console.PauseLog();
  bool enterFlashed = false;
  for (const auto& snap : log) {
    // Turns a row and column counted from 1 into an index into the snapshot's cells.
    auto attr = [&](int row, int col) { return snap.cells[(row - 1) * 80 + (col - 1)].attr; };
    // Columns 72 and 78 are the two ends of the Enter button; 71 and 79 just outside must keep the
    // keypad's colour.
    if (attr(20, 72) == kPressed && attr(20, 78) == kPressed) {
      enterFlashed = true;
      EXPECT_EQ(attr(20, 71), kAlert);
      EXPECT_EQ(attr(20, 79), kAlert);
      EXPECT_EQ(attr(16, 69), kAlert) << "the earlier press is over";
    }
  }
  EXPECT_TRUE(enterFlashed);
  Present(s);  // as the caller's next key read does
  EXPECT_EQ(console.Attr(20, 75), kAlert) << "recoloured back";
  EXPECT_EQ(console.Text(kRow, kCol, 3), "7.6");
}

TEST_F(Entry, ClicksOutsideTheButtonsMeanNothing) {
  // The first click hits the frame's corner and the second misses the keypad. The third is a right
  // click on the 8 button.
  console.Click(11, 67).Click(5, 5).Click(16, 73, 2).Type("\r");
  Run(6, 0);
  EXPECT_EQ(result, "8") << "a right click on a button presses it too";
  EXPECT_EQ(console.Bells(), 0);
}

TEST(Keypad, CellsZonesAndPointer) {
  HeadlessConsole console;
  Screen s(console);
  MouseReset(s);
  SetColours(s, kBrown + 8, kRed);
  ShowKeypad(s);
  const char* lines[11] = {
      "╔═══╤═══╤═══╗", "║ 1 │ 2 │ 3 ║", "╟───┼───┼───╢", "║ 4 │ 5 │ 6 ║",
      "╟───┼───┼───╢", "║ 7 │ 8 │ 9 ║", "╟───┼───┼───╢", "║ - │ 0 │ . ║",
      "╟───┼───┴───╢", "║◄─ │  ◄─┘  ║", "╚═══╧═══════╝",
  };
  (void)console.Type("x");
  (void)ReadKey(s);
  // The key read just above presented the screen, so the console now holds the keypad: rows 11 to
  // 21, columns 67 to 79.
  for (int i = 0; i < 11; ++i) {
    EXPECT_EQ(console.Text(11 + i, 67, 13), lines[i]);
    for (int c = 67; c <= 79; ++c) EXPECT_EQ(console.Attr(11 + i, c), kAlert);
  }
  EXPECT_EQ(console.Text(11, 66, 1), " ");
  EXPECT_EQ(console.Text(11, 80, 1), " ");
  const auto& zones = Zones(s, Slot::Screen);
  ASSERT_EQ(zones.size(), 14u);
  // Each row is top, left, bottom, right and code. The codes are character codes, 49 for "1" up to
  // 57 for "9", with 13 for Enter and 8 for Backspace. The order counts, since zones are compared
  // by position.
  const int expected[14][5] = {
      {12, 68, 12, 70, 49}, {12, 72, 12, 74, 50}, {12, 76, 12, 78, 51}, {14, 68, 14, 70, 52},
      {14, 72, 14, 74, 53}, {14, 76, 14, 78, 54}, {16, 68, 16, 70, 55}, {16, 72, 16, 74, 56},
      {16, 76, 16, 78, 57}, {18, 72, 18, 74, 48}, {18, 68, 18, 70, 45}, {18, 76, 18, 78, 46},
      {20, 72, 20, 78, 13}, {20, 68, 20, 70, 8},
  };
  for (size_t i = 0; i < 14; ++i) {
    const Zone& z = zones[i];
    EXPECT_EQ((std::array<int, 5>{z.top, z.left, z.bottom, z.right, z.code}),
              (std::array<int, 5>{expected[i][0], expected[i][1], expected[i][2], expected[i][3],
                                  expected[i][4]}))
        << "zone " << i + 1;
  }
  EXPECT_TRUE(console.LastFrame().pointerVisible);
  EXPECT_EQ(console.LastFrame().pointerRow, 15);
  EXPECT_EQ(console.LastFrame().pointerCol, 73);
  // The mouse position is in pixels, eight to a column: (73 - 1) * 8 = 576.
  EXPECT_EQ(console.Mouse().x, 576);
  EXPECT_EQ(s.fg, 7);
  EXPECT_EQ(s.bg, 0);
}

}  // namespace
}  // namespace q
