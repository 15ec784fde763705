// The week state stored in FOOTBALL.DAT as start-up reads it, and the
// answers of the season questions.
#pragma once

namespace q {

struct WeekState {
  float storedVigorish = 0;
  int resultsMode = 0;
  float slateGames = 14;
  float playsCount = 0;  // stored slate plays
  float gamesBet = 0;
  float stakeTotal = 0;
  float gamesReviewed = 0;
  int slateState = 0;        // 0 nothing to review, 1 this week, 2 an earlier week
  float chosenVigorish = 0;  // 0 or 0.1
  int previousSeasonFlag = 0;
  int previousSeasonGames = 0;  // 30 when the flag is set
};

}  // namespace q
