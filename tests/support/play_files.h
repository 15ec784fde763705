// Shaping a test's play folder by hand: FOOTBALL.DAT edited and committed
// as the program does, and the calendar's week dates read from its
// SCHEDULE.93 as start-up reads them.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "season/calendar.h"
#include "season/football_file.h"
#include "season/schedule.h"
#include "support/paths.h"

namespace q::test {

// Opens the folder's FOOTBALL.DAT, lets `change` edit it and commits it.
template <typename F>
void EditFootball(const TempFolder& folder, F change) {
  FootballFile f;
  ASSERT_TRUE(OpenFootballFile(f, folder.File("FOOTBALL.DAT")));
  change(f);
  std::string error;
  ASSERT_TRUE(CommitFootballFile(f, error)) << error;
}

// A team's six statistics (as the statistics entry stores them).
inline void SetTeamStats(const TempFolder& folder, int team, const std::array<float, 6>& stats) {
  EditFootball(folder, [&](FootballFile& f) {
    TeamRecord r = ReadTeamRecord(f, team);
    r.stats = stats;
    WriteTeamRecord(f, team, r);
  });
}

// The week dates 1-22 of the folder's SCHEDULE.93 into the calendar.
inline void ReadCalendarDates(const TempFolder& folder, Calendar& calendar) {
  ScheduleFile schedule;
  EXPECT_TRUE(OpenScheduleFile(schedule, folder.File("SCHEDULE.93")));
  const auto dates = ReadWeekDates(schedule);
  for (int w = 1; w <= 22; ++w)
    calendar.weekDate[static_cast<size_t>(w)] = dates[static_cast<size_t>(w - 1)];
}

}  // namespace q::test
