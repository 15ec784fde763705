// The team table, the conference order and the season calendar.
#pragma once

#include <array>
#include <string>

namespace q {

inline constexpr int kTeams = 28;

// Display name of team 1-28; "" for any other number.
const std::string& TeamName(int team);
// Team number at conference position 1-28 (1-14 NFC, 15-28 AFC); 0 outside.
int ConferenceTeam(int position);
// Conference position of a team (1-28); 0 outside.
int ConferencePosition(int team);

// The regular season is weeks 1-18; weeks 19-22 are the playoffs.
inline constexpr int kLastRegularWeek = 18;

// Games of week 1-22 by the season's fixed table; 0 outside.
int GamesInWeek(int week);
// Games of the last week run: as GamesInWeek, but 14 for a week outside 1-22.
int GamesOfLastWeekRun(int week);

struct Calendar {
  // Week dates as YYMMDD numbers, entries 1-22; entry 23 is today
  // ((year - 1900) * 10000 + month * 100 + day).
  std::array<float, 24> weekDate{};
  int currentWeek = 0;   // 1-23
  int selectedWeek = 0;  // working copy of the current week
  int lastWeekRun = 0;   // 0-22
  int gamesBefore = 0;
  int gamesThisWeek = 0;
  int slateSize = 28;
};

// Week date of week 1-22, or today for week 23; 0 outside.
float WeekDate(const Calendar& c, int week);
// Sets slateSize, gamesBefore and gamesThisWeek for c.currentWeek.
void DeriveWeekFigures(Calendar& c);
// Slate size of a week: 28 in weeks 1-18, 8 in 19-20, 4 in 21, 2 in 22, 0 in 23.
int SlateSizeOfWeek(int week);

// Whether a team of the picker (or a game of the week's list) may still be
// chosen, or was chosen already this time round and is neither shown nor taken.
enum class PickState { Taken, Free };
// Pick states by team number (entries 1-28; entry 0 unused).
using PickStates = std::array<PickState, kTeams + 1>;

}  // namespace q
