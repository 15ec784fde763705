// The whole screens of a tour through the program, each compared with its
// golden file (tests/golden/NAME.screen): the real run from the title, on
// the Monday after week 5's Sunday, with the keys a user types, stopped
// where the script runs out.
#include <functional>
#include <string>
#include <vector>

#include "shell/run.h"
#include "support/screen_run.h"

namespace q::test {
namespace {

// A headless console that keeps the last frame it presented with the title's
// "Loading Data..." (shown while the files are read).
class TitleWatch : public HeadlessConsole {
 public:
  CellGrid titleCells{};
  Frame title;

  void Present(const Frame& frame) override {
    HeadlessConsole::Present(frame);
    if (Text(20, 50, 15) != "Loading Data...") return;
    titleCells = Cells();
    title = LastFrame();
    title.cells = &titleCells;
  }
};

struct TourRun : ScreenRunOn<TitleWatch> {
  TourRun() : ScreenRunOn(/*mouse=*/true) { con.SetDate("10-04-1993"); }

  // The program from the title until the script runs out; false (and a
  // failure) when the run ended first.
  bool RunToEnd() {
    RunSettings settings;
    settings.folder = folder.path();
    settings.commandTail = "/S";
    try {
      RunProgram(con, settings);
    } catch (const HeadlessExhausted&) {
      return true;
    }
    ADD_FAILURE() << "the run ended before the script did:\n" << con.Dump();
    return false;
  }
  // A whole run whose script ends it (the week saved with Continue).
  void RunWhole() {
    RunSettings settings;
    settings.folder = folder.path();
    settings.commandTail = "/S";
    EXPECT_EQ(RunProgram(con, settings).status, 0);
  }
};

using Keys = std::function<void(HeadlessConsole&)>;

// The week (5, proposed), yes, the vigorish (0 %) and the previous year (yes).
void ToMainMenu(HeadlessConsole& c) { c.Type("\r\r\r\r"); }

// Game 1 of the list (Minnesota at San Francisco), confirmed, with a spread
// of 3 and the home field advantage proposed: the analysis.
void ToAnalysis(HeadlessConsole& c) {
  ToMainMenu(c);
  c.Key(kF2).Type("\r");  // the introduction
  c.Type("a\r3\r\r\r\r");
}

// Every game of week 5 analysed, $50 bet on San Francisco in the first: the
// plays summary.
void ToPlaysSummary(HeadlessConsole& c) {
  ToAnalysis(c);
  c.Type("b150\rn");
  for (char game : std::string("bcdefghijk")) c.Type(std::string(1, game) + "\r\r\r\r\rn");
}

struct Stop {
  const char* name;
  Keys keys;
};

// Screens one run reaches from a fresh season.
const std::vector<Stop>& FreshSeasonStops() {
  static const std::vector<Stop> stops = {
      {"week_prompt", [](HeadlessConsole&) {}},
      {"week_confirm", [](HeadlessConsole& c) { c.Type("\r"); }},
      {"vigorish", [](HeadlessConsole& c) { c.Type("\r\r"); }},
      {"previous_year", [](HeadlessConsole& c) { c.Type("\r\r\r"); }},
      {"main_menu", ToMainMenu},
      {"data_section",
       [](HeadlessConsole& c) {
         ToMainMenu(c);
         c.Key(kF1);
       }},
      {"data_entry_intro",
       [](HeadlessConsole& c) {
         ToMainMenu(c);
         c.Key(kF1).Key(kF1);
       }},
      {"team_picker",
       [](HeadlessConsole& c) {
         ToMainMenu(c);
         c.Key(kF1).Key(kF1).Type("\r");
       }},
      {"statistics_form",
       [](HeadlessConsole& c) {
         ToMainMenu(c);
         c.Key(kF1).Key(kF1).Type("\rb120\r250\r90\r180\r24\r17\r");
       }},
      {"spread_chart_intro",
       [](HeadlessConsole& c) {
         ToMainMenu(c);
         c.Key(kF1).Key(kF2);
       }},
      {"spread_chart_nfc",
       [](HeadlessConsole& c) {
         ToMainMenu(c);
         c.Key(kF1).Key(kF2).Type("\r");
       }},
      {"spread_chart_afc",
       [](HeadlessConsole& c) {
         ToMainMenu(c);
         c.Key(kF1).Key(kF2).Type("\r\r");
       }},
      {"team_schedules_intro",
       [](HeadlessConsole& c) {
         ToMainMenu(c);
         c.Key(kF1).Key(kF3);
       }},
      {"team_schedules_picker",
       [](HeadlessConsole& c) {
         ToMainMenu(c);
         c.Key(kF1).Key(kF3).Type("\r");
       }},
      {"team_schedule_chicago",
       [](HeadlessConsole& c) {
         ToMainMenu(c);
         c.Key(kF1).Key(kF3).Type("\rb");
       }},
      {"game_selection_intro",
       [](HeadlessConsole& c) {
         ToMainMenu(c);
         c.Key(kF2);
       }},
      {"game_list",
       [](HeadlessConsole& c) {
         ToMainMenu(c);
         c.Key(kF2).Type("\r");
       }},
      {"matchup",
       [](HeadlessConsole& c) {
         ToMainMenu(c);
         c.Key(kF2).Type("\ra");
       }},
      {"spread_question",
       [](HeadlessConsole& c) {
         ToMainMenu(c);
         c.Key(kF2).Type("\ra\r");
       }},
      {"analysis", ToAnalysis},
      {"bet_box",
       [](HeadlessConsole& c) {
         ToAnalysis(c);
         c.Type("b");
       }},
      {"bet_placed",
       [](HeadlessConsole& c) {
         ToAnalysis(c);
         c.Type("b150\r");
       }},
      {"history_box",
       [](HeadlessConsole& c) {
         ToAnalysis(c);
         c.Type("h");
       }},
      {"printer_dialog",
       [](HeadlessConsole& c) {
         ToAnalysis(c);
         c.Type("p");
       }},
      {"plays_summary", ToPlaysSummary},
      {"betting_summary",
       [](HeadlessConsole& c) {
         ToPlaysSummary(c);
         c.Type("v");
       }},
  };
  return stops;
}

TEST(Tour, TheTitleAsTheFilesAreRead) {
  TourRun run;
  ASSERT_TRUE(run.RunToEnd());
  ExpectScreen(run.con.title, "title");
}

TEST(Tour, AFreshSeasonsScreens) {
  for (const Stop& stop : FreshSeasonStops()) {
    SCOPED_TRACE(stop.name);
    TourRun run;
    stop.keys(run.con);
    if (run.RunToEnd()) ExpectScreen(run, stop.name);
  }
}

// Screens of the week saved by the plays summary: a second run.
TEST(Tour, TheSavedWeeksScreens) {
  const std::vector<Stop> stops = {
      {"run_games_intro",
       [](HeadlessConsole& c) {
         ToMainMenu(c);
         c.Key(kF3);
       }},
      {"week_in_review_intro",
       [](HeadlessConsole& c) {
         ToMainMenu(c);
         c.Key(kF4);
       }},
      {"review_frame",
       [](HeadlessConsole& c) {
         ToMainMenu(c);
         c.Key(kF4).Type("\r");
       }},
      {"review_results",
       [](HeadlessConsole& c) {
         ToMainMenu(c);
         c.Key(kF4).Type("\r24\r17\ry");
       }},
      {"review_results_percent",
       [](HeadlessConsole& c) {
         ToMainMenu(c);
         c.Key(kF4).Type("\r24\r17\ry\t");
       }},
  };
  for (const Stop& stop : stops) {
    SCOPED_TRACE(stop.name);
    TourRun run;
    ToPlaysSummary(run.con);
    run.con.Type("c");
    run.RunWhole();
    stop.keys(run.con);
    if (run.RunToEnd()) ExpectScreen(run, stop.name);
  }
}

// San Francisco's schedule once its week 5 game is reviewed (24-17 over
// Minnesota, then F10): a third run.
TEST(Tour, AScheduleAfterAReviewedGame) {
  TourRun run;
  ToPlaysSummary(run.con);
  run.con.Type("c");
  run.RunWhole();
  ToMainMenu(run.con);
  run.con.Key(kF4).Type("\r24\r17\ry").Key(kF10);
  run.RunWhole();
  ToMainMenu(run.con);
  run.con.Key(kF1).Key(kF3).Type("\ra");
  if (run.RunToEnd()) ExpectScreen(run, "team_schedule_after_review");
}

}  // namespace
}  // namespace q::test
