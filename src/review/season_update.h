// What a reviewed game writes to FOOTBALL.DAT: the two teams' points and
// records against the spread, the game's review mark, the week record and
// the season record, and, with the week's last game, the fold of the week
// into the year-to-date figures.
#pragma once

#include <string>

#include "program/program.h"
#include "review/visit.h"
#include "season/football_file.h"

namespace q {

struct ReviewedGame {
  int k = 1;         // slate position
  int homeTeam = 0;  // 1-28, 0 for a number that names no team
  int visitorTeam = 0;
  int homeScore = 0;
  int visitorScore = 0;
  std::string letter;              // "Y", "W", "L" or "T"
  Outcome outcome = Outcome::Tie;  // which side covered the spread
};

// The values of the run that the write takes.
struct ReviewRun {
  int currentWeek = 0;
  int lastWeekRun = 0;
  float storedVigorish = 0;
  int resultsMode = 0;
  float gamesBet = 0;
  float playsCount = 0;
  float gamesReviewed = 0;  // this game included
  float slateGames = 0;
};
ReviewRun ReviewRunOf(const Program& p);

// Changes the file's image for one reviewed game; true when the game
// completed the week and the week was folded.
bool ApplyReviewedGame(FootballFile& f, const ReviewedGame& g, const ReviewVisit& v,
                       const ReviewRun& run);

// The whole write of one reviewed game, all or nothing. A failed write is
// reported on the screen and ends the run. The fold sets the slate state to 0.
void RecordReviewedGame(Program& p, const ReviewVisit& v, const ReviewedGame& g);

}  // namespace q
