// Working values of the game analysis that live for the whole run: the
// week's game table, the plays list, the week's bet total and, while Run
// This Weeks Games replays the slate, the stored values of its current game.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "books/ledger_game.h"

namespace q {

// One game of the week as the plays summary stores it: the fields of its
// slate record. The clubs' names and the club bet on follow from the team
// numbers and the code.
struct AnalysedGame {
  int homeTeam = 0;
  int visitorTeam = 0;
  float pickSpread = 0;  // the picked team's spread
  int homeFieldAdvantage = 0;
  float betAmount = 0;
  int pickBetCode = 0;  // 1-9; 0 for a game not analysed
};

struct Play {
  std::string picked;
  std::string opponent;
  float spread = 0;
};

// The slate's values of the game Run This Weeks Games replays.
struct StoredGame {
  float pickSpread = 0;  // pick_spread as stored
  float hfa = 0;
  float betAmount = 0;
  int pickBetCode = 1;
};

struct AnalysisState {
  bool runMode = false;                  // stays on once Run This Weeks Games started
  std::array<AnalysedGame, 15> games{};  // entries 1-14
  std::array<std::optional<EngineFigures>, 15> figures{};  // the engine's, for the ledger
  std::vector<Play> plays;                                 // this run's plays, in game order
  float weekBetTotal = 0;
  StoredGame stored;  // run mode: the current game as the slate holds it

  // A week's analysis from its first game: no games, no plays, and the
  // dollars already bet on the week.
  void StartWeek(float betTotal) {
    games = {};
    figures = {};
    plays.clear();
    weekBetTotal = betTotal;
  }
};

}  // namespace q
