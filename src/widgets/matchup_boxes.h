// The matchup screen shared by both game sections.
#pragma once

#include "program/program.h"

namespace q {

void DrawGameBanner(Program& p, int gameNumber);
void DrawMatchupBoxes(Program& p);
// The visiting team's name centred on column 22, the home team's in capitals
// on column 57, row 22.
void ShowMatchupTeam(Program& p, int team, bool homeSide);
// Blanks the matchup's working areas for the next question: the rows
// between the banner and the boxes, the space between the two team boxes
// and the yes/no prompt's place.
void BlankMatchupWork(Screen& s);

}  // namespace q
