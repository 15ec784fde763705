// The program-wide state: the toolkit, the season tables, the stored week
// state, the week's matchups and each section's working values. One Program
// is one run; every section takes it by reference. Nothing under program/
// draws: it is data that the sections and the widgets share.
#pragma once

#include <string>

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
  SeasonBooks books;  // the ledger SEASON.DB beside the data files

  // Path of a data file in the program's folder (the current directory).
  std::string FilePath(const std::string& name) const {
    return screen.folder == "." ? name : screen.folder + "/" + name;
  }
};

}  // namespace q
