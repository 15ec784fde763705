// Working values of the game analysis that live for the whole run: the
// week's game table, the plays list, the current game's bet and the week's
// bet total.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "books/ledger_game.h"

namespace q {

// One game of the week as the plays summary stores it.
struct AnalysedGame {
  int homeTeam = 0;
  int visitorTeam = 0;
  float pickSpread = 0;  // the picked team's spread
  int homeFieldAdvantage = 0;
  float betAmount = 0;
  int pickBetCode = 0;  // 1-9; 0 for a game not analysed
  std::string betTeam;  // with no bet: the home name and "*"
  std::string opponent;
};

struct Play {
  std::string picked;
  std::string opponent;
  float spread = 0;
};

struct AnalysisState {
  bool runMode = false;                  // stays on once Run This Weeks Games started
  std::array<AnalysedGame, 15> games{};  // entries 1-14
  std::array<std::optional<EngineFigures>, 15> figures{};  // the engine's, for the ledger
  std::vector<Play> plays;                                 // this run's plays, in game order
  float weekBetTotal = 0;

  // The current game's bet.
  float storedBetAmount = 0;
  float currentBetAmount = 0;
  float betChange = 0;
  bool betEntered = false;
  int storedBetOffset = 0;
  float pendingCode = 1;
  std::string betTeam;
  std::string opponent;

  // The current game's stored slate values (run mode).
  float storedSpread = 0;  // pick_spread as stored
  float storedHfa = 0;
  int storedCode = 1;
};

}  // namespace q
