// The one field editor for numbers, and the on-screen keypad that feeds it.
#include <string>

#include "common/basic.h"
#include "screen/colours.h"
#include "screen/internal.h"
#include "screen/screen.h"

namespace q {

namespace {

constexpr Zone kKeypadZones[14] = {
    {12, 68, 12, 70, 49}, {12, 72, 12, 74, 50}, {12, 76, 12, 78, 51}, {14, 68, 14, 70, 52},
    {14, 72, 14, 74, 53}, {14, 76, 14, 78, 54}, {16, 68, 16, 70, 55}, {16, 72, 16, 74, 56},
    {16, 76, 16, 78, 57}, {18, 72, 18, 74, 48}, {18, 68, 18, 70, 45}, {18, 76, 18, 78, 46},
    {20, 72, 20, 78, 13}, {20, 68, 20, 70, 8},
};

constexpr const char* kKeypadLines[11] = {
    "╔═══╤═══╤═══╗", "║ 1 │ 2 │ 3 ║", "╟───┼───┼───╢", "║ 4 │ 5 │ 6 ║",
    "╟───┼───┼───╢", "║ 7 │ 8 │ 9 ║", "╟───┼───┼───╢", "║ - │ 0 │ . ║",
    "╟───┼───┴───╢", "║◄─ │  ◄─┘  ║", "╚═══╧═══════╝",
};

// The keypad button that stands for a key, or null.
const Zone* KeypadZoneOf(Key key) {
  if (!key.IsChar()) return nullptr;
  for (const Zone& z : kKeypadZones) {
    if (z.code == static_cast<unsigned char>(key.Char())) return &z;
  }
  return nullptr;
}

}  // namespace

void ShowKeypad(Screen& s) {
  Zones(s, Slot::Screen).resize(14);
  HidePointer(s);
  for (int i = 0; i < 11; ++i) {
    MoveCursor(s, 11 + i, 67);
    WriteAttr(s, kKeypadLines[i], kAlert);
  }
  LoadZones(s, Slot::Screen, kKeypadZones, 14);
  MovePointer(s, 576, 112);
  ShowPointer(s);
  SetColours(s, kWhite, kBlack);
}

void NumericEntry(Screen& s, std::string& result, int& count, float& limit, int row,
                  int columnOffset, float fg, int bg, int isSigned) {
  const int max = Cint(limit);
  const std::string blankLine(static_cast<size_t>(max > 1 ? max - 1 : 0), ' ');
  const int firstCol = columnOffset + 39;
  const int foreground = Cint(fg);
  int decimalPos = 0;
  result.clear();
  count = 0;
  int mouseRow = 0, mouseCol = 0, button = 0, code = 0;

  for (;;) {
    Key key = ReadKey(s);
    if (s.mousePresent) {
      code = 0;
      PollMouse(s, Slot::Screen, 14, mouseRow, mouseCol, button, code);
      if (code > 0 && code < 256) {
        key = Key(static_cast<char>(code));
        if (const Zone* z = KeypadZoneOf(key)) {
          Recolour(s, z->top, z->left, z->bottom, z->right, kPressed);
          Pause(s, 5);
          Recolour(s, z->top, z->left, z->bottom, z->right, kAlert);
        }
        code = 0;
      }
    }
    if (key.empty()) continue;
    if (key == kF10) {
      limit = -1;
      return;
    }
    if (key == kEnter) return;
    if (key == kBackspace) {
      if (count == 0) {
        Refuse(s);
        continue;
      }
      if (count == decimalPos) decimalPos = 0;
      --count;
      MoveCursor(s, row, firstCol + count);
      WriteAttr(s, " ", kKeepColours);
      result.pop_back();
      continue;
    }
    bool accepted = false;
    if (isSigned == 1) {
      if (key == Key('-') && count == 0) {
        accepted = true;
      } else if (key == Key('.') && decimalPos == 0) {
        accepted = true;
        decimalPos = count + 1;
      }
    }
    if (!accepted) {
      if (!key.IsChar() || key.Char() > '9' || key.Char() < '0') {
        Refuse(s);
        continue;
      }
    }
    // The first character clears what the field showed before.
    if (count == 0) WriteAttr(s, blankLine, kKeepColours);
    ++count;
    if (count >= max) {
      Refuse(s);
      MoveCursor(s, row, firstCol);
      WriteAttr(s, blankLine, kKeepColours);
      decimalPos = 0;
      result.clear();
      count = 0;
      continue;
    }
    result += key.Char();
    SetColours(s, kWhite, bg);
    PrintText(s, std::string(1, key.Char()));
    SetColours(s, foreground, bg);
  }
}

}  // namespace q
