// The game under analysis, and the screens of the analysis that work on it.
#pragma once

#include <string>

#include "analysis/engine.h"
#include "program/program.h"

namespace q {

struct CurrentGame {
  int visitor = 0, home = 0;
  std::string visitorName, homeName;  // the home name in capitals
  TeamStats visitorStats, homeStats;
  int visitorPlayed = 0, homePlayed = 0;
  int pooledGames = 0;     // N, both teams' games and the previous season's
  float spread = 0;        // S, the home team's spread
  float spreadMargin = 0;  // M = -S, the points the home team should win by
  int hfa = 0;
  Prediction pr;
  int pickBase = kNoPlay;
};

// The spread question and its confirmation; sets g.spread and g.spreadMargin. Asked again
// (Run Again), the first pass leaves the freshly drawn screen as it is.
void AskSpread(Program& p, CurrentGame& g, bool again = false);
// The home-field advantage question and its confirmation; sets g.hfa.
void AskHomeAdvantage(Program& p, CurrentGame& g);

// The bet box over the analysis screen; returns to the menu prompt.
void EnterBet(Program& p, const CurrentGame& g);
// The 1992 meetings of the two teams, in a box that closes on any key.
void ShowHistory(Program& p, int home, int visitor);

// Moves the print position to a column of the cursor's row.
inline void AtColumn(Screen& s, int col) { MoveCursor(s, CursorRow(s), col); }

}  // namespace q
