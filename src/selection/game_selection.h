// The Game Selection Section.
#pragma once

#include "program/program.h"

namespace q {

// Returns when the user leaves at the introduction (back to the main menu);
// otherwise the run ends in the plays summary or through F10.
void RunGameSelection(Program& p);

}  // namespace q
