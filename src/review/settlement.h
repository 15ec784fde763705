// Settling one reviewed game: the user's bet and the program's own play,
// each against the point spread, with the vigorish charged on a lost bet.
#pragma once

#include <string>

namespace q {

// The running results of the week under review. The four counts are the
// week tally's; ties are counted apart and never as decided.
struct WeekResults {
  float picksWon = 0;  // plays that won
  float betsWon = 0;
  float betsDecided = 0;   // bets won or lost
  float picksDecided = 0;  // plays won or lost
  float plWeek = 0;        // dollars, negative for a loss
  float betTies = 0;
  float pickTies = 0;
};

// Sides of a pick-and-bet code (1 + bet + 3 x play): 0 none, 1 home, 2 visitor.
inline int BetSideOf(int code) { return (code - 1) % 3; }
inline int PlaySideOf(int code) { return (code - 1) / 3; }
inline bool HasBet(int code) { return BetSideOf(code) != 0; }
inline bool HasPlay(int code) { return PlaySideOf(code) != 0; }

// The home team's spread: the stored spread is the visitor's for codes 7-9.
inline float HomeSpreadOf(float pickSpread, int code) {
  return code < 7 ? pickSpread : -pickSpread;
}

enum class Outcome { HomeCovers, VisitorCovers, Tie };

struct Settlement {
  Outcome outcome = Outcome::Tie;
  std::string message;  // nine characters, for the result window
  std::string letter;   // the review mark: "Y", "W", "L" or "T"
};

// Settles a game of code 1-9 and adds it to the week's results.
Settlement SettleGame(int code, int homeScore, int visitorScore, float homeSpread, float betAmount,
                      float vigorish, WeekResults& week);

}  // namespace q
