// The week state stored in FOOTBALL.DAT: the settings of the week record and
// the counts over the saved slate of the last week run.
#pragma once

#include <optional>
#include <string>

#include "program/program.h"
#include "season/calendar.h"
#include "season/football_file.h"

namespace q {

// The earliest date the program accepts (9 May 1993).
inline constexpr long kEarliestDate = 930509;

// Today as (year - 1900) * 10000 + month * 100 + day from a "MM-DD-YYYY"
// date (12-20-2026 gives 1261220); nothing when the text is not a date.
std::optional<long> TodayNumber(const std::string& mmddyyyy);

// Reads the settings and counts the saved slate: fills the stored part of
// `week` and c.lastWeekRun.
void ReadStoredWeekState(const FootballFile& f, WeekState& week, Calendar& c);

// Once the current week is known: a slate left from an earlier week is 2,
// and week 1 starts a new season with nothing to review.
void SettleSlateState(WeekState& week, const Calendar& c);

}  // namespace q
