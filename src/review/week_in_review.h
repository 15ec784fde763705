// The Week In Review.
#pragma once

#include "program/program.h"

namespace q {

// The review screen itself: back to the main menu with M, or the end of the
// run with F10.
Next RunWeekInReview(Program& p);

// The section as the main menu opens it: the introduction, the warning when
// an earlier week is reviewed, then the review screen.
Next VisitWeekInReview(Program& p);

}  // namespace q
