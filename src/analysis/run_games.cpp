// Not built yet: the section is refused with the error beep.
#include "analysis/analysis.h"

namespace q {

void RunThisWeeksGames(Program& p) {
  Effect(p.screen, 6);
}

}  // namespace q
