// The results figures of the week in review: the week's and the year-to-date
// winning percentages of the bets and the plays.
//
// Every percentage is cut, not rounded, to one decimal. The week figures are
// kept as single-precision fractions and cut when shown, so a fraction that
// a single holds just below its true value loses a tenth (7 of 10 shows
// 69.9); the year-to-date figures are worked out in double precision and
// kept as singles once cut (7 of 10 gives 70.0).
#pragma once

#include "review/settlement.h"

namespace q {

// What earlier weeks folded into the week and season records.
struct FoldedResults {
  float betsWonBefore = 0;
  float betsYtd = 0;  // bets of folded weeks, ties included
  float betTiesYtd = 0;
  float pickTiesYtd = 0;
  float picksWonYtd = 0;
  float playsYtd = 0;  // plays of folded weeks, ties included
};

struct Percentages {
  float weekPlay = 0;  // fraction
  float weekBet = 0;   // fraction
  float ytdBet = 0;    // percent, one decimal
  float ytdPlay = 0;   // percent, one decimal
};

// Recomputes each figure whose count is above zero; the others keep their
// previous value.
void UpdatePercentages(Percentages& pc, const WeekResults& week, const FoldedResults& folded);

// A week fraction as the percentage shown: cut to one decimal.
double WeekPercentShown(float fraction);

}  // namespace q
