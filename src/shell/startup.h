// Start-up: from the title screen to the main menu.
#pragma once

#include "program/program.h"

namespace q {

// The data files, the drive, the date, the week dates and the stored week
// state, then the week choice and the season questions. An error ends the
// run with status 1; F10 with 0.
void StartUp(Program& p);

}  // namespace q
