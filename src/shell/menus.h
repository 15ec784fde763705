// The main menu and the Data Section submenu.
#pragma once

#include "program/program.h"
#include "screen/layout.h"

namespace q {

// The main menu as it stands for the program's state now: its choices
// greyed and refused where they are not offered (the layout reads `p` when
// drawn and when a key comes).
Layout MainMenuLayout(const Program& p);
// The main menu: returns the section chosen, or Quit after F10.
Next MainMenu(Program& p);
// The Data Section submenu: the main menu after Esc; Data Entry and the two
// charts with their introductions, each handing on where it says.
Next DataSection(Program& p);

}  // namespace q
