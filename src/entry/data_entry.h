// The Data Entry Section: each team's weekly or year-to-date statistics.
#pragma once

#include "program/program.h"

namespace q {

// Returns where the program goes next: the Data Section after Esc at the
// data type, the main menu after Esc at the week warning, the Game Selection
// Section after the last team. F10 ends the run.
Next RunDataEntry(Program& p);

}  // namespace q
