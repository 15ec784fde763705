// The date "--date next" stands for: the day on which the season in a folder
// goes on. A fresh season starts on its first Sunday; a season in progress on
// the Tuesday after the Sunday of its last week run, when that week's review
// and the next week's games are both at hand (the week selection then
// proposes the next week).
#pragma once

#include <array>
#include <string>

namespace q {

// The season's first Sunday, where a fresh season starts.
inline constexpr const char* kSeasonStartDate = "09-05-1993";

// lastWeekRun 0-22 as stored in FOOTBALL.DAT; weekDates the 22 Sunday dates
// (YYMMDD numbers, index 0 is week 1). "MM-DD-YYYY"; the season's first
// Sunday when no week has been run or the week's date is not a date.
std::string NextRunDate(int lastWeekRun, const std::array<float, 22>& weekDates);

// The same from the files in the folder; files that cannot be read count as
// a fresh season (start-up then reports what is wrong with them).
std::string NextRunDateIn(const std::string& folder);

}  // namespace q
