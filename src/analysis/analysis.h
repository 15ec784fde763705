// The game analysis: the engine's questions, the analysis screen and its menu.
#pragma once

#include "program/program.h"

namespace q {

// Analyses the game in p.matchup (run mode, which stays on once set: from
// the stored slate; otherwise selection mode). Once the user moves on with
// Next Game, the next game follows (Game Selection or Run This Weeks Games),
// after the week's last game the plays summary.
Next AnalyseGame(Program& p, bool runMode);

// Run This Weeks Games (main menu F3). Game 0: the introduction (Esc goes
// back to the main menu), then game 1. Game n: the stored game n on the
// matchup screen, its analysis next; after the last game the plays summary.
Next RunThisWeeksGames(Program& p, int game = 0);

// Stores the week's games and shows the plays; the run ends from there.
Next ShowPlaysSummary(Program& p);

}  // namespace q
