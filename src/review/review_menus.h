// The review screen's fixed parts as declared layouts: the frame, the box
// that confirms a game's scores, and the two menus of row 25.
#pragma once

#include "program/program.h"
#include "screen/layout.h"

namespace q {

// The title, the name and score boxes, the labels of the bet and the play,
// the week and the vigorish (the game's own figures are drawn over it).
Layout ReviewFrameLayout(const Program& p);
// "Scores Correct ? (Yes/No/Skip)": its three words stand for Y, N and S.
Layout ScoresConfirmLayout();
// After a reviewed game that is not the slate's last: Tab, Next Game, Quit.
Layout GameMenuLayout(const Program& p);
// After the last: Print, Tab, Main Menu while `mainMenu`, Quit.
Layout EndMenuLayout(const Program& p, bool mainMenu);

}  // namespace q
