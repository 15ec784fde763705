// The team picker: all 28 teams as a grid of seven rows of four.
#pragma once

#include <string>
#include <vector>

#include "program/program.h"

namespace q {

enum class PickContext { Statistics, FirstPick, SecondPick, AfterBoth };

// The two constant team-grid zone lists, for start rows 6 and 4 (29 records).
const std::vector<Zone>& TeamGridZones(int startRow);
// A pick list's zones as the pick states leave them: of the first `entries`
// zones, each whose entry is placed (state 0) answers no click (code 0).
std::vector<Zone> ZonesOfPicks(const std::vector<Zone>& all, const PickStates& picks, int entries);
// Draws the grid from start row R; R comes back increased by 12.
void DrawTeamGrid(Program& p, int& startRow);
// The colours a name of the picker (or of the week's game list) is drawn in:
// cyan on black while it may be chosen, black on black (unseen) once taken.
void SetPickColours(Screen& s, PickState state);
// The chosen team 1-28; F10 ends the run.
int PickTeam(Program& p, int startRow, PickContext context);
// The team a grid key names: A-Z or a-z for 1-26, "1" and "2" for 27 and 28;
// 0 for any other key.
int TeamOfKey(Key key);
// The key a grid zone's code stands for: the team's letter or digit, F10 for
// the exit zone (29); "" for any other code.
Key GridKeyOfZone(int code);

}  // namespace q
