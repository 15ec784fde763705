/*
 * Works out the date on which a season resumes. NextRunDateIn reads the last week run and the week
 * dates from the two data files, and NextRunDate does the calendar work; a failure at either stage
 * falls back to the season's start.
 */
#include "shell/next_date.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "season/football_file.h"
#include "season/schedule.h"

namespace q {

std::string NextRunDate(int lastWeekRun, const std::array<float, 22>& weekDates) {
  if (lastWeekRun < 1 || lastWeekRun > 22) return kSeasonStartDate;
  const float stored = weekDates[static_cast<size_t>(lastWeekRun - 1)];
  // Checked before rounding, since lround has no useful result for a NaN or an infinity.
  if (!std::isfinite(stored) || stored < 1 || stored > 9991231) return kSeasonStartDate;
  const long yymmdd = std::lround(stored);
  using namespace std::chrono;
  // For example 930905 splits into 1993, 9 and 5.
  const year_month_day sunday{year{static_cast<int>(1900 + yymmdd / 10000)},
                              month{static_cast<unsigned>(yymmdd / 100 % 100)},
                              day{static_cast<unsigned>(yymmdd % 100)}};
  if (!sunday.ok()) return kSeasonStartDate;
  // Going through sys_days carries over month ends: 931031 becomes 11-02-1993.
  const year_month_day tuesday{sys_days{sunday} + days{2}};
  char text[16];
  std::snprintf(text, sizeof text, "%02u-%02u-%04d", static_cast<unsigned>(tuesday.month()),
                static_cast<unsigned>(tuesday.day()), static_cast<int>(tuesday.year()));
  return text;
}

std::string NextRunDateIn(const std::string& folder) {
  const std::string dir = folder.empty() ? "." : folder;
  FootballFile football;
  if (!OpenFootballFile(football, dir + "/FOOTBALL.DAT")) return kSeasonStartDate;
  const int lastWeekRun = ParseSettings(ReadWeekRecord(football).settingsText).lastWeekRun;
  ScheduleFile schedule;
  if (!OpenScheduleFile(schedule, dir + "/SCHEDULE.93")) return kSeasonStartDate;
  return NextRunDate(lastWeekRun, ReadWeekDates(schedule));
}

}  // namespace q
