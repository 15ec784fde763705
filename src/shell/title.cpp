#include "shell/title.h"

#include "common/basic.h"
#include "screen/colours.h"
#include "screen/layout.h"

namespace q {

void TitleScreen(Program& p) {
  Screen& s = p.screen;
  SetColours(s, kWhite, kBlue);
  ClearScreen(s);
  SetColours(s, kWhite, kRed);

  // The line is one column wider than the box's inside: the frame drawn
  // after it takes its last blank.
  WriteAt(s, 3, 27, kTitleLine, kBody);
  DrawShadowedBox(s, {2, 26, 4, 57}, 1, kBody);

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

  DrawShadowedBox(s, {17, 9, 22, 32}, 2, kHighlight, Shadow::Blank, kHighlight);
  WriteAt(s, 18, 13, "SUPER BOWL XXVII", kHighlight);
  WriteAt(s, 19, 9, "╟──────────────────────╢", kHighlight);
  WriteAt(s, 20, 11, "Buffalo Bills     17", kHighlight);
  WriteAt(s, 21, 11, "Dallas Cowboys    52", kHighlight);

  Pause(s, 18);
  WriteAt(s, 20, 50, "Loading Data...", kFrame);

  SetColours(s, kWhite, kBlack);
  FlushKeys(s);
  Present(s);  // shown while the files are read
}

}  // namespace q
