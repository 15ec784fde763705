// Run This Weeks Games: the stored slate replayed game by game.
#include "analysis/analysis.h"
#include "analysis/game.h"
#include "common/basic.h"
#include "screen/colours.h"
#include "season/calendar.h"
#include "season/football_file.h"
#include "season/schedule.h"
#include "widgets/matchup_boxes.h"
#include "widgets/section_menu.h"

namespace q {

namespace {

// The games of the stored slate this week replays.
int StoredGames(const Program& p) {
  int games = p.calendar.currentWeek > kLastRegularWeek ? p.calendar.slateSize / 2
                                                        : p.calendar.gamesThisWeek;
  return games > 14 ? 14 : games;
}

// The introduction and the start of the replay; false when the user left.
bool StartReplay(Program& p) {
  const Key key = SectionIntro(p, IntroEnd::WaitForEnter, "      Run This Weeks Games      ",
                               "   In This Section, You Will Be Able To     ",
                               "   Run This Weeks Games Without Having To   ",
                               "   Indicate Which Teams Play One Another.   ");
  if (key == kEsc) return false;

  AnalysisState& st = p.analysis;
  st.runMode = true;
  st.StartWeek(p.week.stakeTotal);
  return true;
}

}  // namespace

void DrawMatchupScreen(Program& p, int game, int visitor, int home) {
  Screen& s = p.screen;
  HidePointer(s);
  SetColours(s, kWhite, kBlack);
  ClearScreen(s);
  DrawGameBanner(p, game);
  DrawMatchupBoxes(p);
  ShowMatchupTeam(p, visitor, false);
  ShowMatchupTeam(p, home, true);
  ShowPointer(s);
}

Next RunThisWeeksGames(Program& p, int game) {
  const int week = p.calendar.currentWeek;
  if (game == 0) {
    if (!StartReplay(p)) return GoTo(Place::MainMenu);
    game = 1;
    // The games played before this one, until the schedule names them.
    p.matchup.visitorPlayed = week > kLastRegularWeek ? week - 1 : week;
    p.matchup.homePlayed = week > kLastRegularWeek ? week - 1 : 0;
  }
  if (game > StoredGames(p)) return GoTo(Place::PlaysSummary);

  AnalysisState& st = p.analysis;
  FootballFile f;
  OpenFootballFile(f, p.FilePath("FOOTBALL.DAT"));  // unreadable: empty records
  const SlateRecord r = ReadSlateRecord(f, game);
  CloseFootballFile(f);
  const int home = TeamNumberOf(r.homeTeam);
  const int visitor = TeamNumberOf(r.visitorTeam);
  st.stored = {r.pickSpread, r.homeFieldAdvantage, r.betAmount, PickBetCodeOf(r.pickBetCode)};

  DrawMatchupScreen(p, game, visitor, home);

  // A home team the schedule does not name keeps the last game's counts.
  if (week <= kLastRegularWeek) {
    ScheduleFile schedule;
    OpenScheduleFile(schedule, p.FilePath("SCHEDULE.93"));
    if (auto found = FindHomeGame(schedule, week, home)) {
      p.matchup.visitorPlayed = found->visitorPlayed;
      p.matchup.homePlayed = found->homePlayed;
    }
  } else {
    p.matchup.homePlayed = p.matchup.visitorPlayed;
  }
  p.matchup.gameNumber = game;
  p.matchup.visitor = visitor;
  p.matchup.home = home;
  return GoTo(Place::Analysis, game);
}

}  // namespace q
