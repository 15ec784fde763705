// The game analysis: the engine's questions, the analysis screen and its menu.
#pragma once

#include "program/program.h"

namespace q {

// Analyses the game in p.matchup (run mode: from the stored slate; otherwise
// selection mode). Returns when the user moves on with Next Game and another
// game follows; after the week's last game it goes on into the plays summary,
// which ends the run.
void AnalyseGame(Program& p, bool runMode);

// Run This Weeks Games (main menu F3). Returns when the user leaves at the
// introduction; otherwise the run ends in the plays summary or through F10.
void RunThisWeeksGames(Program& p);

}  // namespace q
