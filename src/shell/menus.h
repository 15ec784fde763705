// The main menu and the Data Section submenu.
#pragma once

#include "program/program.h"

namespace q {

// The main menu: returns the section chosen, or Quit after F10.
Next MainMenu(Program& p);
// The Data Section submenu: the main menu after Esc; Data Entry and the two
// charts with their introductions, each handing on where it says.
Next DataSection(Program& p);

}  // namespace q
