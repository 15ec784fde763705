// The program-wide state: the toolkit, the season tables, the stored week
// state, the week's matchups and each section's working values. One Program
// is one run; every section takes it by reference.
#pragma once

#include <string>

#include "analysis/state.h"
#include "charts/state.h"
#include "entry/state.h"
#include "review/state.h"
#include "screen/screen.h"
#include "season/calendar.h"
#include "selection/state.h"

namespace q {

// Read from FOOTBALL.DAT at start-up, and the answers of the season questions.
struct WeekState {
  float storedVigorish = 0;
  int resultsMode = 0;
  float slateGames = 14;
  float playsCount = 0;      // stored slate plays; -1 is the review's quit signal
  float gamesBet = 0;
  float stakeTotal = 0;
  float gamesReviewed = 0;
  int slateState = 0;        // 0 nothing to review, 1 this week, 2 an earlier week
  float chosenVigorish = 0;  // 0 or 0.1
  int previousSeasonFlag = 0;
  int previousSeasonGames = 0;  // 30 when the flag is set
};

// What the game sections hand to the analysis for each game.
struct Matchup {
  int gameNumber = 1;
  int visitor = 0;
  int home = 0;
  int visitorPlayed = 0;
  int homePlayed = 0;
  int startRow = 4;
  bool gameSectionFlag = false;   // set on entry to either game section
  bool gridZonesLoaded = false;   // the team grid's list is in Grid zones
  bool afterPlayoffEntry = false; // the selection follows a playoff-week entry
};

struct Program {
  explicit Program(Console& console) : screen(console) {}

  Screen screen;
  Calendar calendar;
  PickStates pickState{};
  WeekState week;
  Matchup matchup;
  EntryState entry;
  SelectionState selection;
  AnalysisState analysis;
  ReviewState review;
  ChartsState charts;

  // Path of a data file in the program's folder (the current directory).
  std::string FilePath(const std::string& name) const {
    return screen.folder == "." ? name : screen.folder + "/" + name;
  }
};

}  // namespace q
