// The one field editor for numbers, and the on-screen keypad that feeds it.
#include <string>

#include "common/basic.h"
#include "screen/colours.h"
#include "screen/internal.h"
#include "screen/modal.h"
#include "screen/screen.h"

namespace q {

namespace {

// Draws a clickable keypad and edits one number field until Enter returns its text. NumericEntry
// runs RunModal, where a click becomes the character whose code its zone carries, so clicks and
// typed keys reach the same handlers. TakeBackspace and TakeCharacter change the text in Typing
// and the cells on the screen together. ShowKeypad has to load the zones before clicks can answer.
constexpr Zone kKeypadZones[14] = {
    {12, 68, 12, 70, 49}, {12, 72, 12, 74, 50}, {12, 76, 12, 78, 51}, {14, 68, 14, 70, 52},
    {14, 72, 14, 74, 53}, {14, 76, 14, 78, 54}, {16, 68, 16, 70, 55}, {16, 72, 16, 74, 56},
    {16, 76, 16, 78, 57}, {18, 72, 18, 74, 48}, {18, 68, 18, 70, 45}, {18, 76, 18, 78, 46},
    {20, 72, 20, 78, 13}, {20, 68, 20, 70, 8},
};

// Drawn from row 11, column 67, which puts the first button on row 12, columns 68 to 70, as in its
// zone. The drawing and the zones must move together.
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
  // LoadZones does nothing without a mouse, so this alone then gives the list its 14 entries.
  Zones(s, Slot::Screen).resize(14);
  HidePointer(s);
  for (int i = 0; i < 11; ++i) {
    MoveCursor(s, 11 + i, 67);
    WriteAttr(s, kKeypadLines[i], kAlert);
  }
  LoadZones(s, Slot::Screen, kKeypadZones, 14);
  // Pixel 576, 112 is column 73, row 15: the line between 5 and 8, outside the zones.
  MovePointer(s, 576, 112);
  ShowPointer(s);
  SetColours(s, kWhite, kBlack);
}

namespace {

// The state of one entry: what was typed and where its "." stands.
struct Typing {
  const NumberField& field;
  std::string text;
  // Counted from 1; 0 means no "." has been typed.
  int decimalPos = 0;
};

// A keypad button clicked flashes as it is pressed.
void FlashKeypad(Screen& s, const Input& in) {
  if (const Zone* z = KeypadZoneOf(in.key)) {
    Recolour(s, z->top, z->left, z->bottom, z->right, kPressed);
    Pause(s, 5);
    Recolour(s, z->top, z->left, z->bottom, z->right, kAlert);
  }
}

Reply TakeBackspace(Screen& s, Typing& t) {
  const int count = static_cast<int>(t.text.size());
  if (count == 0) return Reply::Refused;
  // Deleting the "." lets another be typed.
  if (count == t.decimalPos) t.decimalPos = 0;
  // The first character stands at columnOffset + 39. WriteAttr leaves the cursor on the blanked
  // cell, where the next character is printed.
  MoveCursor(s, t.field.row, t.field.columnOffset + 39 + count - 1);
  WriteAttr(s, " ", kKeepColours);
  t.text.pop_back();
  return Reply::Handled;
}

Reply TakeCharacter(Screen& s, Typing& t, Key key) {
  const NumberField& f = t.field;
  const int count = static_cast<int>(t.text.size());
  bool accepted = false;
  if (f.isSigned) {
    if (key == Key('-') && count == 0) {
      accepted = true;
    } else if (key == Key('.') && t.decimalPos == 0) {
      accepted = true;
      t.decimalPos = count + 1;
    }
  }
  if (!accepted && (!key.IsChar() || key.Char() > '9' || key.Char() < '0')) return Reply::Refused;
  // The first character clears what the field showed before.
  const std::string blankLine(static_cast<size_t>(f.max > 1 ? f.max - 1 : 0), ' ');
  if (count == 0) WriteAttr(s, blankLine, kKeepColours);
  // With max 6, five characters fit and a sixth wipes the entry. Refuse has already beeped here,
  // so the answer is Handled; Refused would make RunModal beep again.
  if (count + 1 >= f.max) {
    Refuse(s);
    MoveCursor(s, f.row, f.columnOffset + 39);
    WriteAttr(s, blankLine, kKeepColours);
    t.decimalPos = 0;
    t.text.clear();
    return Reply::Handled;
  }
  t.text += key.Char();
  SetColours(s, kWhite, f.bg);
  PrintText(s, std::string(1, key.Char()));
  SetColours(s, f.fg, f.bg);
  return Reply::Handled;
}

}  // namespace

// The cursor must already be on the field's first cell, since the first character is printed where
// it stands. Enter with nothing typed returns an empty string.
std::string NumericEntry(Screen& s, const NumberField& field, std::function<void()> beforeQuit) {
  Typing t{field, {}, 0};
  ClickZones clicks;
  clicks.slot = Slot::Screen;
  clicks.count = 14;
  clicks.keyOf = [](int code) {
    return code > 0 && code < 256 ? Key(static_cast<char>(code)) : Key();
  };
  clicks.onClick = [&s](const Input& in) { FlashKeypad(s, in); };
  clicks.showQuit = std::move(beforeQuit);
  return RunModal<std::string>(s, clicks, [&](const Input& in) -> Verdict<std::string> {
    if (in.key == kEnter) return Done(t.text);
    const Reply r = in.key == kBackspace ? TakeBackspace(s, t) : TakeCharacter(s, t, in.key);
    return Keep{r};
  });
}

}  // namespace q
