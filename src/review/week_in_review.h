// The Week In Review.
#pragma once

#include "program/program.h"

namespace q {

// Returns to the main menu, or with p.week.playsCount set to -1 when the
// user quit (the caller then runs the quit sequence).
void RunWeekInReview(Program& p);

}  // namespace q
