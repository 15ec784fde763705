// What one visit of the week in review holds from the opening of its screen
// to its end: the records as read then, the week's running results and the
// panel's percentages.
#pragma once

#include "review/results.h"
#include "review/settlement.h"
#include "season/football_file.h"

namespace q {

struct ReviewVisit {
  WeekRecord weekAtOpen;
  SeasonRecord seasonAtOpen;
  WeekResults week;         // from the week tally and the week record
  Percentages percentages;  // all 0 when the screen opens
};

// The visit's starting values from the two records.
ReviewVisit StartVisit(const WeekRecord& week, const SeasonRecord& season);
// What earlier weeks folded, as the panel counts it.
FoldedResults FoldedOf(const ReviewVisit& v);

}  // namespace q
