// The game the game sections hand to the analysis.
#pragma once

namespace q {

struct Matchup {
  int gameNumber = 1;
  int visitor = 0;
  int home = 0;
  int visitorPlayed = 0;
  int homePlayed = 0;
};

}  // namespace q
