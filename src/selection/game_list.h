// The lettered list of the week's games: where each place of the list stands,
// which key names which game, the row whose text is blanked once a game is
// chosen, and the list's constant mouse zones. Pure: no screen.
#pragma once

#include <string>
#include <vector>

#include "screen/screen.h"

namespace q {

struct ListPlace {
  int row = 0;
  int col = 0;  // the label's first column: 6 or 42
};

// Place g (1-based) of the list: two places to a row from row 4.
ListPlace GamePlace(int g);
// The game a key names (A-Z or a-z, up to the week's last game), else 0.
int GameOfKey(Key key, int gamesThisWeek);
// The row of game g's text as the blanking finds it.
int BlankedRow(int g);
// The first and last column of game g's text (the label stays).
int TextFirstColumn(int g);
int TextLastColumn(int g);
// The 15 constant zones over the labels of places 1-15, code g.
const std::vector<Zone>& GameListZones();

}  // namespace q
