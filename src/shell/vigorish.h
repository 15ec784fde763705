// The season questions of start-up: the vigorish on losing bets and, in the
// regular season, whether last season's statistics count.
#pragma once

#include "program/program.h"
#include "screen/layout.h"

namespace q {

// Sets p.week.chosenVigorish (and may reset storedVigorish in week 1), then
// in weeks 1-18 the previous-season flag and game count. F10 ends the run.
void SeasonQuestions(Program& p);

// The vigorish question's "  OK  " and "Change" buttons, drawn for the
// mouse: Enter and Tab.
Layout VigorishButtonsLayout();

}  // namespace q
