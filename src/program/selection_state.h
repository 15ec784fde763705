// Working values of this section that live for the whole run.
#pragma once

#include "season/schedule.h"

namespace q {

struct SelectionState {
  ScheduleFile schedule;  // the week's games, read while the section runs
};

}  // namespace q
