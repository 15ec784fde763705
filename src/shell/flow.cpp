/*
 * Drives the program as a chain of steps: RunFrom hands each Next to Go, Go runs the section it
 * names, and the Next that comes back is the following step.
 */
#include "shell/flow.h"

#include "analysis/analysis.h"
#include "charts/charts.h"
#include "entry/data_entry.h"
#include "review/week_in_review.h"
#include "selection/game_selection.h"
#include "shell/menus.h"

namespace q {

Next Go(Program& p, const Next& where) {
  switch (where.place) {
    case Place::MainMenu: return MainMenu(p);
    case Place::DataSection: return DataSection(p);
    case Place::GameSelection: return RunGameSelection(p, where.game, where.enteredTeamsOnly);
    case Place::Analysis:
      // AnalyseGame is not passed the game number, so it has to be in p.matchup before the call.
      p.matchup.gameNumber = where.game;
      return AnalyseGame(p, p.analysis.runMode);
    case Place::RunThisWeeksGames: return RunThisWeeksGames(p, where.game);
    case Place::PlaysSummary: return ShowPlaysSummary(p);
    case Place::WeekInReview: return VisitWeekInReview(p);
    case Place::Quit: break;
  }
  return where;
}

int RunFrom(Program& p, Next where) {
  while (where.place != Place::Quit) where = Go(p, where);
  QuitSequence(p.screen);
  // The exit status is the one carried by the Next that named Quit.
  return where.status;
}

}  // namespace q
