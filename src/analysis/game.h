// The game under analysis, and the screens of the analysis that work on it.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>

#include "analysis/engine.h"
#include "program/program.h"
#include "screen/layout.h"

namespace q {

// The bet being entered on the game under analysis. In run mode a game
// starts with the bet the slate holds, otherwise with none, and Run Again
// gives it that bet back.
struct GameBet {
  float stored = 0;         // run mode: the slate's amount; 0 in selection mode
  float amount = 0;         // what Next Game records for the game
  std::optional<BetOn> on;  // the club bet on; none without a bet

  static GameBet Starting(const AnalysisState& st) {
    if (!st.runMode) return {};
    return {st.stored.betAmount, st.stored.betAmount, BetOnOf(st.stored.pickBetCode)};
  }
  // What the game adds to the week's bet total: the slate's amount is
  // counted there already.
  float Change() const { return amount - stored; }
};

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
  GameBet bet;

  const std::string& NameOf(BetOn club) const {
    return club == BetOn::Home ? homeName : visitorName;
  }
};

// The matchup screen of a game on a cleared screen, before its questions.
void DrawMatchupScreen(Program& p, int game, int visitor, int home);

// The spread question and its confirmation; sets g.spread and g.spreadMargin. Asked again
// (Run Again), the first pass leaves the freshly drawn screen as it is.
void AskSpread(Program& p, CurrentGame& g, bool again = false);
// The home-field advantage question and its confirmation; sets g.hfa.
void AskHomeAdvantage(Program& p, CurrentGame& g);

// Opens a box over the analysis screen: the cells it covers are kept in the
// cell buffer from cell 0, it grows from its centre through `growth` (in the
// frame colour) and sounds as it opens. The pointer stays hidden.
void OpenBox(Screen& s, const Rect& box, std::initializer_list<Rect> growth);

// The bet box over the analysis screen: the bet as the box leaves it, with
// the bet figures of the screen brought up to date.
GameBet EnterBet(Program& p, const CurrentGame& g);
// The 1992 meetings of the two teams, in a box that closes on any key.
void ShowHistory(Program& p, int home, int visitor);

}  // namespace q
