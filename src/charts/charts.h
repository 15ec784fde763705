// The reference charts: Teams vs. The Spread and the team schedules.
#pragma once

#include "program/program.h"

namespace q {

// Each goes back to the Data Section submenu; F10 ends the run.
Next ShowSpreadChart(Program& p);
Next ShowTeamSchedules(Program& p);

}  // namespace q
