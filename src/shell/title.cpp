#include "shell/title.h"

#include "common/basic.h"
#include "screen/colours.h"

namespace q {

void TitleScreen(Program& p) {
  Screen& s = p.screen;
  SetColours(s, kWhite, kBlue);
  ClearScreen(s);
  SetColours(s, kWhite, kRed);

  // The line is one column wider than the box's inside: the frame drawn
  // after it takes its last blank.
  MoveCursor(s, 3, 27);
  WriteAttr(s, kTitleLine, kBody);
  DrawBox(s, 2, 26, 4, 57, 1, kBody);
  FillBox(s, 3, 58, 4, 59, kShadow);
  FillBox(s, 5, 28, 5, 59, kShadow);

  ClearKeyRow(s, kTitleBar);

  if (Right(UCase(CommandTail(p.context.commandTail)), 2) != "/S") {
    Tone(s, 400, 4);
    Tone(s, 470, 4);
    Tone(s, 600, 4);
    Tone(s, 700, 8);
    Tone(s, 600, 5);
    Tone(s, 700, 10);
  }
  Pause(s, 45);

  DrawBox(s, 17, 9, 22, 32, 2, kHighlight);
  FillBox(s, 18, 10, 21, 31, kHighlight);
  FillBox(s, 18, 33, 22, 34, kShadow);
  FillBox(s, 23, 11, 23, 34, kShadow);
  MoveCursor(s, 18, 13);
  WriteAttr(s, "SUPER BOWL XXVII", kHighlight);
  MoveCursor(s, 19, 9);
  WriteAttr(s, "╟──────────────────────╢", kHighlight);
  MoveCursor(s, 20, 11);
  WriteAttr(s, "Buffalo Bills     17", kHighlight);
  MoveCursor(s, 21, 11);
  WriteAttr(s, "Dallas Cowboys    52", kHighlight);

  Pause(s, 18);
  MoveCursor(s, 20, 50);
  WriteAttr(s, "Loading Data...", kFrame);

  SetColours(s, kWhite, kBlack);
  FlushKeys(s);
  Present(s);  // shown while the files are read
}

}  // namespace q
