// The choice of the current week at start-up.
#pragma once

#include <string>

#include "program/program.h"
#include "screen/layout.h"

namespace q {

struct WeekProposal {
  int week = 1;         // proposed week 1-23
  int highest = 22;     // 23 once every week date lies before today
  bool monday = false;  // today is the day after the proposed week's Sunday
};

// The week the date suggests, from the week dates and today (entry 23).
WeekProposal ProposeWeek(const Calendar& c);

// MM/DD/YY of a week's date; week 23 shows today.
std::string WeekDateText(const Calendar& c, int week);

// The week's cells of the selection screen: its number in the table (which
// stands for Enter) and its date, and for the mouse the arrow buttons.
Layout WeekChoiceLayout(const Calendar& c, int week, bool arrows);

// The selection screen and its confirmation. Returns the confirmed week;
// F10 ends the run.
int SelectWeek(Program& p);

}  // namespace q
