/*
 * Turns a game number into screen positions by arithmetic, odd numbers in the left column and even
 * ones in the right, and turns a key back into a game number.
 */
#include "selection/game_list.h"

#include "common/basic.h"

namespace q {

ListPlace GamePlace(int g) {
  ListPlace p;
  p.row = 4 + 2 * ((g - 1) / 2);
  p.col = (g % 2 == 1) ? 6 : 42;
  return p;
}

int GameOfKey(Key key, int gamesThisWeek) {
  const char c = key.Char();
  int g = 0;
  if (c >= 'A' && c <= 'Z') g = c - 'A' + 1;
  if (c >= 'a' && c <= 'z') g = c - 'a' + 1;
  return (g >= 1 && g <= gamesThisWeek) ? g : 0;
}

// The 0.1 keeps odd numbers off a rounding tie: g 3 gives 1.6, rounded to 2, so row 6; g 4 gives
// 2.1, also 2 and row 6, as in GamePlace.
int BlankedRow(int g) { return 2 * Cint(g / 2.0 + 0.1) + 2; }

int TextFirstColumn(int g) { return (g % 2 == 1) ? 10 : 46; }
int TextLastColumn(int g) { return (g % 2 == 1) ? 40 : 76; }

const std::vector<Zone>& GameListZones() {
  static const std::vector<Zone> kZones = [] {
    std::vector<Zone> z;
    // The exit line takes the place after the last game, so 15 places serve at most 14 games.
    for (int g = 1; g <= 15; ++g) {
      ListPlace p = GamePlace(g);
      z.push_back(Zone{static_cast<int16_t>(p.row), static_cast<int16_t>(p.col),
                       static_cast<int16_t>(p.row), static_cast<int16_t>(p.col + 2),
                       static_cast<int16_t>(g)});
    }
    return z;
  }();
  return kZones;
}

}  // namespace q
