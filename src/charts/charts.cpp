// Not built yet: the section is refused with the error beep.
#include "charts/charts.h"

namespace q {

void ShowSpreadChart(Program& p) {
  Effect(p.screen, 6);
}

void ShowTeamSchedules(Program& p) {
  Effect(p.screen, 6);
}

}  // namespace q
