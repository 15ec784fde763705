// The program-wide state: the toolkit, what the run shares with the shell,
// the season tables, the stored week state, the week's matchups and each
// section's working values. One Program is one run; every section takes it
// by reference. Nothing under program/ draws: it is data that the sections
// and the widgets share.
#pragma once

#include <string>
#include <vector>

#include "books/season_books.h"
#include "program/analysis_state.h"
#include "program/charts_state.h"
#include "program/entry_state.h"
#include "program/matchup.h"
#include "program/next.h"
#include "program/review_state.h"
#include "program/selection_state.h"
#include "program/week_state.h"
#include "screen/screen.h"
#include "season/calendar.h"

namespace q {

// What a run shares with the shell that started it, beside the screen.
struct RunContext {
  std::string commandTail;   // set by the caller from the command line
  std::string folder = ".";  // the season folder (drive "C:")
  // Lines for standard error, one message each without "quentaro: " or a
  // line end. Anything the shell should hear about when the run ends (an
  // error end, a part of the work that failed) is appended here; main()
  // writes them, "quentaro: " first, once the terminal is put back.
  std::vector<std::string> stderrLines;
};

struct Program {
  explicit Program(Console& console) : screen(console) {}

  Screen screen;
  RunContext context;
  Calendar calendar;
  PickStates pickState{};
  WeekState week;
  Matchup matchup;
  EntryState entry;
  SelectionState selection;
  AnalysisState analysis;
  ReviewState review;
  ChartsState charts;
  SeasonBooks books;  // the ledger SEASON.DB beside the data files

  // Path of a data file in the program's folder (the current directory).
  std::string FilePath(const std::string& name) const {
    return context.folder == "." ? name : context.folder + "/" + name;
  }
};

}  // namespace q
