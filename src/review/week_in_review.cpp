// Not built yet: the section is refused with the error beep.
#include "review/week_in_review.h"

namespace q {

void RunWeekInReview(Program& p) {
  Effect(p.screen, 6);
}

}  // namespace q
