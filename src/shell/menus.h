// The main menu and the Data Section submenu.
#pragma once

#include "program/program.h"

namespace q {

// Never returns: each section comes back here, F10 ends the run.
[[noreturn]] void MainMenu(Program& p);
}  // namespace q
