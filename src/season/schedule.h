// SCHEDULE.93 (the week dates and the regular-season games, laid out in
// schedule_layout.h) and 1992STAT.DAT (the previous season, laid out in
// previous_layout.h). Both are read only; a read past the end of a file
// gives zeros.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "season/previous_layout.h"
#include "season/schedule_layout.h"

namespace q {

// ---- SCHEDULE.93 --------------------------------------------------------
struct ScheduleFile {
  std::vector<uint8_t> bytes;
  bool open = false;
};
bool OpenScheduleFile(ScheduleFile& f, const std::string& path);

struct ScheduleGame {
  int visitor = 0;  // team numbers as found (the caller's guards apply)
  int home = 0;
  int visitorPlayed = 0;  // games played before this game
  int homePlayed = 0;
};

// The 22 Sunday dates (index 0 is week 1) as YYMMDD numbers.
std::array<float, schedule_layout::kDateSlots> ReadWeekDates(const ScheduleFile& f);
// Game g (1-based) of week w (1-18).
ScheduleGame ReadScheduleGame(const ScheduleFile& f, int week, int game);
// The first game of week w whose home team is t.
std::optional<ScheduleGame> FindHomeGame(const ScheduleFile& f, int week, int team);
// The first game of week w in which t plays, with its number g.
struct TeamGame {
  int game = 0;
  ScheduleGame g;
};
std::optional<TeamGame> FindTeamGame(const ScheduleFile& f, int week, int team);

// The Monday after a Sunday, as YYMMDD (931031 gives 931101).
float MondayDate(float sunday);
// A YYMMDD number as MM/DD/YY (931031 gives "10/31/93"). Dates from 2000 on,
// stored as (year - 1900) * 10000 + ..., are cut to their last six digits.
std::string DateText(float yymmdd);

// ---- 1992STAT.DAT ---------------------------------------------------------
// RYF, PYF, RYA, PYA, PTF, PTA of team 1-28 (zeros for any other number).
std::array<int16_t, 6> ReadTeamTotals(const std::string& path, int team);

struct PreviousGame {
  int visitor = 0, home = 0;
  int visitorScore = 0, homeScore = 0;
  int homeSpreadTenths = 0;  // H.T.S.
};
struct PreviousSeason {
  std::array<int32_t, previous_layout::kWeeks + 1> weekDate{};    // entries 1-21
  std::array<PreviousGame, previous_layout::kGames + 1> games{};  // entries 1-235
};
PreviousSeason ReadPreviousSeason(const std::string& path);
// The same from the file's bytes.
PreviousSeason PreviousSeasonOf(const std::vector<uint8_t>& bytes);
// Week (1-21) of 1992 game 1-235; 0 outside.
int WeekOfGame(int game);

}  // namespace q
