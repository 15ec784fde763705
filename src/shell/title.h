// The title screen, drawn first of all, before any file is touched.
#pragma once

#include "program/program.h"

namespace q {

// The title line: the program's name and the season, 31 characters.
inline constexpr const char* kTitleLine = "     QUENTARO  1993 SEASON     ";

// Title box, the bar on row 25, the opening tune (unless the command tail
// ends in "/S"), the championship panel and "Loading Data...". Leaves the
// print colours white on black and no key waiting.
void TitleScreen(Program& p);

}  // namespace q
