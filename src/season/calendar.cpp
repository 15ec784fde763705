/*
 * Answers questions about teams and weeks from fixed tables and works out a calendar's derived
 * figures. Entry 0 of each table is a filler, so teams, positions and weeks index from 1, and the
 * table lookups turn a number out of range into an empty name or 0. DeriveWeekFigures stores its
 * results in the Calendar, so it has to run again after currentWeek changes.
 */
#include "season/calendar.h"

namespace q {

namespace {

const std::array<std::string, kTeams + 1> kNames = {
    "",        "San Francisco", "Chicago",     "Indianapolis", "Denver",     "Philadelphia",
    "Atlanta", "NY Gnts",       "Phoenix",     "Cincinnati",   "NY Jts",     "LA Rms",
    "Detroit", "Miami",         "New England", "Houston",      "Green Bay",  "Dallas",
    "LA Rdrs", "Seattle",       "Tampa Bay",   "Cleveland",    "Minnesota",  "Washington",
    "Buffalo", "Pittsburgh",    "San Diego",   "New Orleans",  "Kansas City"};

// Positions 1-14 NFC, 15-28 AFC, each in alphabetical order of the names.
const std::array<int, kTeams + 1> kConference = {0, 6,  2,  17, 12, 16, 11, 22, 27, 7,
                                                 5, 8,  1,  20, 23, 24, 9,  21, 4,  15,
                                                 3, 28, 18, 13, 14, 10, 25, 26, 19};

const std::array<int, 23> kGamesPerWeek = {0,  14, 14, 10, 10, 11, 11, 10, 10, 12, 12, 13,
                                           13, 14, 14, 14, 14, 14, 14, 4,  4,  2,  1};

}  // namespace

const std::string& TeamName(int team) {
  if (team < 1 || team > kTeams) return kNames[0];
  return kNames[static_cast<size_t>(team)];
}

int ConferenceTeam(int position) {
  if (position < 1 || position > kTeams) return 0;
  return kConference[static_cast<size_t>(position)];
}

// Searches the conference table for the team, the reverse of ConferenceTeam; starting at 1 keeps
// team 0 from matching the filler entry.
int ConferencePosition(int team) {
  for (int p = 1; p <= kTeams; ++p)
    if (kConference[static_cast<size_t>(p)] == team) return p;
  return 0;
}

int GamesInWeek(int week) {
  if (week < 1 || week > 22) return 0;
  return kGamesPerWeek[static_cast<size_t>(week)];
}

int GamesOfLastWeekRun(int week) { return (week < 1 || week > 22) ? 14 : GamesInWeek(week); }

float WeekDate(const Calendar& c, int week) {
  if (week < 1 || week > 23) return 0;
  return c.weekDate[static_cast<size_t>(week)];
}

// Weeks below 1 fall through to the last line and give 28, like a regular week.
int SlateSizeOfWeek(int week) {
  if (week == 19 || week == 20) return 8;
  if (week == 21) return 4;
  if (week == 22) return 2;
  if (week >= 23) return 0;
  return 28;
}

// Adds up the weeks before the current one: for week 3, gamesBefore is 14 + 14 = 28 and
// gamesThisWeek is 10. Week 0 leaves both at 0.
void DeriveWeekFigures(Calendar& c) {
  c.slateSize = SlateSizeOfWeek(c.currentWeek);
  c.gamesBefore = 0;
  c.gamesThisWeek = 0;
  // Week 23 has no entry of its own: it keeps week 22's games, after all 235.
  for (int i = 1; i <= c.currentWeek && i <= 23; ++i) {
    int games = i <= 22 ? GamesInWeek(i) : c.gamesThisWeek;
    if (i == c.currentWeek) {
      c.gamesThisWeek = games;
      break;
    }
    c.gamesBefore += games;
    c.gamesThisWeek = games;
  }
}

}  // namespace q
