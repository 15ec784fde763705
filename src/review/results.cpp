#include "review/results.h"

#include <cmath>

namespace q {

namespace {

// Year to date: (won before + won this week) over the decided bets or plays
// of every week so far. The folded counts include their ties, the weekly
// decided count does not, so the folded ties come off.
void YearToDate(float& out, float wonBefore, float wonWeek, float decidedWeek, float tiesYtd,
                float countYtd) {
  const double denominator = (static_cast<double>(decidedWeek) - tiesYtd) + countYtd;
  if (denominator > 0) {
    const double fraction = (static_cast<double>(wonBefore) + wonWeek) / denominator;
    out = static_cast<float>(std::floor(fraction * 1000.0) / 10.0);
  }
}

}  // namespace

void UpdatePercentages(Percentages& pc, const WeekResults& week, const FoldedResults& folded) {
  if (week.picksDecided > 0) pc.weekPlay = week.picksWon / week.picksDecided;
  if (week.betsDecided > 0) pc.weekBet = week.betsWon / week.betsDecided;
  YearToDate(pc.ytdBet, folded.betsWonBefore, week.betsWon, week.betsDecided, folded.betTiesYtd,
             folded.betsYtd);
  YearToDate(pc.ytdPlay, folded.picksWonYtd, week.picksWon, week.picksDecided, folded.pickTiesYtd,
             folded.playsYtd);
}

double WeekPercentShown(float fraction) {
  return std::floor(static_cast<double>(fraction) * 1000.0) / 10.0;
}

}  // namespace q
