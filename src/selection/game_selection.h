// The Game Selection Section.
#pragma once

#include "program/program.h"

namespace q {

// Game 0: the introduction, then game 1. Game n: the user names the matchup
// of game n, and the analysis of that game follows. Esc at the introduction
// goes back to the main menu; F10 ends the run. enteredTeamsOnly: the
// playoff week's data entry came just before, and its teams alone are offered.
Next RunGameSelection(Program& p, int game = 0, bool enteredTeamsOnly = false);

}  // namespace q
