/*
 * Decides which side covered the spread and adds the outcome to the week's running results. A code
 * splits into a bet side and a play side, each judged separately against the covering side. A tie
 * leaves early and touches only the tie counts, so the decided counts hold wins and losses alone.
 */
#include "review/settlement.h"

#include <array>

namespace q {

namespace {

// Result messages by code, for each side that covered.
const std::array<const char*, 9> kHomeCovers = {"No Action", " You Won ", " You Lost",
                                                "  I Won  ", " We Won !", "  I Won  ",
                                                " I Lost  ", " You Won ", " We Lost "};
const std::array<const char*, 9> kVisitorCovers = {"No Action", " You Lost", " You Won ",
                                                   "  I Lost ", " We Lost ", " You Won ",
                                                   " I Won   ", " You Lost", " We Won !"};

}  // namespace

Settlement SettleGame(int code, int homeScore, int visitorScore, float homeSpread, float betAmount,
                      float vigorish, WeekResults& week) {
  if (code < 1 || code > 9) code = 1;
  const int betSide = BetSideOf(code);
  const int playSide = PlaySideOf(code);

  // Home 20, visitor 17 and a spread of -3 give 17 against 17, a tie.
  const float a = static_cast<float>(homeScore) + homeSpread;
  const float b = static_cast<float>(visitorScore);

  Settlement s;
  if (a == b) {
    s.outcome = Outcome::Tie;
    s.message = "   Tie   ";
    s.letter = "Y";
    if (betSide != 0) {
      week.betTies += 1;
      s.letter = "T";
    }
    if (playSide != 0) week.pickTies += 1;
    return s;
  }

  // Numbered like the bet and play sides, so they compare directly.
  const int covering = a > b ? 1 : 2;
  s.outcome = covering == 1 ? Outcome::HomeCovers : Outcome::VisitorCovers;
  s.message = (covering == 1 ? kHomeCovers : kVisitorCovers)[static_cast<size_t>(code - 1)];

  if (playSide != 0) {
    if (playSide == covering) week.picksWon += 1;
    week.picksDecided += 1;
  }
  if (betSide == 0) {
    s.letter = "Y";
  } else {
    if (betSide == covering) {
      week.plWeek = week.plWeek + betAmount;
      week.betsWon += 1;
      s.letter = "W";
    } else {
      // A lost bet of 100 at a vigorish of 0.1 costs 110, while a won one brings 100.
      const float cost = betAmount * (1.0f + vigorish);
      week.plWeek = week.plWeek - cost;
      s.letter = "L";
    }
    week.betsDecided += 1;
  }
  return s;
}

}  // namespace q
