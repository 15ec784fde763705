#include "shell/title.h"

#include "common/basic.h"

namespace q {

void TitleScreen(Program& p) {
  Screen& s = p.screen;
  SetColours(s, 7, 1);
  ClearScreen(s);
  SetColours(s, 7, 4);

  // The line is one column wider than the box's inside: the frame drawn
  // after it takes its last blank.
  MoveCursor(s, 3, 27);
  WriteAttr(s, kTitleLine, 71);
  DrawBox(s, 2, 26, 4, 57, 1, 71);
  FillBox(s, 3, 58, 4, 59, 0);
  FillBox(s, 5, 28, 5, 59, 0);

  FillBox(s, 25, 1, 25, 80, 48);

  if (Right(UCase(CommandTail(s)), 2) != "/S") {
    Tone(s, 400, 4);
    Tone(s, 470, 4);
    Tone(s, 600, 4);
    Tone(s, 700, 8);
    Tone(s, 600, 5);
    Tone(s, 700, 10);
  }
  Pause(s, 45);

  DrawBox(s, 17, 9, 22, 32, 2, 112);
  FillBox(s, 18, 10, 21, 31, 112);
  FillBox(s, 18, 33, 22, 34, 0);
  FillBox(s, 23, 11, 23, 34, 0);
  MoveCursor(s, 18, 13);
  WriteAttr(s, "SUPER BOWL XXVII", 112);
  MoveCursor(s, 19, 9);
  WriteAttr(s, "╟──────────────────────╢", 112);
  MoveCursor(s, 20, 11);
  WriteAttr(s, "Buffalo Bills     17", 112);
  MoveCursor(s, 21, 11);
  WriteAttr(s, "Dallas Cowboys    52", 112);

  Pause(s, 18);
  MoveCursor(s, 20, 50);
  WriteAttr(s, "Loading Data...", 23);

  SetColours(s, 7, 0);
  FlushKeys(s);
  Present(s);  // shown while the files are read
}

}  // namespace q
