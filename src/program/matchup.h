// The game the game sections hand to the analysis.
#pragma once

namespace q {

struct Matchup {
  int gameNumber = 1;
  int visitor = 0;
  int home = 0;
  int visitorPlayed = 0;
  int homePlayed = 0;
  int startRow = 4;
  bool gameSectionFlag = false;    // set on entry to either game section
  bool gridZonesLoaded = false;    // the team grid's list is in Grid zones
  bool afterPlayoffEntry = false;  // the selection follows a playoff-week entry
};

}  // namespace q
