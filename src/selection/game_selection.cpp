// Not built yet: the section is refused with the error beep.
#include "selection/game_selection.h"

namespace q {

void RunGameSelection(Program& p) {
  Effect(p.screen, 6);
}

}  // namespace q
