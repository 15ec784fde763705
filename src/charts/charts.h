// The reference charts: Teams vs. The Spread and the team schedules.
#pragma once

#include "program/program.h"

namespace q {

// Each returns to the Data Section submenu; F10 ends the run.
void ShowSpreadChart(Program& p);
void ShowTeamSchedules(Program& p);

}  // namespace q
