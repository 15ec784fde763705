// The Game Selection Section.
#pragma once

#include "program/program.h"

namespace q {

// Game 0: the introduction, then game 1. Game n: the user names the matchup
// of game n, and the analysis of that game follows. Esc at the introduction
// goes back to the main menu; F10 ends the run.
Next RunGameSelection(Program& p, int game = 0);

}  // namespace q
