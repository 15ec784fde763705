// Run This Weeks Games: the stored slate replayed game by game.
#include "analysis/analysis.h"
#include "analysis/game.h"
#include "common/basic.h"
#include "season/football_file.h"
#include "season/schedule.h"
#include "widgets/matchup_boxes.h"
#include "widgets/section_menu.h"

namespace q {

void RunThisWeeksGames(Program& p) {
  Screen& s = p.screen;
  const std::string key =
      SectionIntro(p, IntroEnd::WaitForEnter, "      Run This Weeks Games      ", "   In This Section, You Will Be Able To     ",
                   "   Run This Weeks Games Without Having To   ",
                   "   Indicate Which Teams Play One Another.   ");
  if (key == kF10 || s.quitRequest) QuitProgram(s);
  if (key == kEsc) return;

  AnalysisState& st = p.analysis;
  st.runMode = true;
  p.matchup.gameSectionFlag = true;
  st.weekBetTotal = p.week.stakeTotal;
  st.games = {};
  st.plays.clear();

  FootballFile f;
  OpenFootballFile(f, p.FilePath("FOOTBALL.DAT"));  // unreadable: empty records
  const int week = p.calendar.currentWeek;
  int games = p.calendar.gamesThisWeek;
  int visitorPlayed = week, homePlayed = 0;
  if (week > 18) {
    visitorPlayed = homePlayed = week - 1;
    games = p.calendar.slateSize / 2;
  }
  if (games > 14) games = 14;

  for (int g = 1; g <= games; ++g) {
    const SlateRecord r = ReadSlateRecord(f, g);
    const int home = TeamNumberOf(r.homeTeam);
    const int visitor = TeamNumberOf(r.visitorTeam);
    st.storedSpread = r.pickSpread;
    st.storedHfa = r.homeFieldAdvantage;
    st.storedBetAmount = r.betAmount;
    st.storedCode = PickBetCodeOf(r.pickBetCode);
    st.currentBetAmount = st.storedBetAmount;

    HidePointer(s);
    SetColours(s, 7, 0);
    ClearScreen(s);
    DrawGameBanner(p, g);
    DrawMatchupBoxes(p);
    ShowMatchupTeam(p, visitor, false);
    ShowMatchupTeam(p, home, true);
    ShowPointer(s);

    if (week <= 18) {
      ScheduleFile schedule;
      OpenScheduleFile(schedule, p.FilePath("SCHEDULE.93"));
      if (auto found = FindHomeGame(schedule, week, home)) {
        visitorPlayed = found->visitorPlayed;
        homePlayed = found->homePlayed;
      }
    } else {
      homePlayed = visitorPlayed;
    }
    p.matchup.gameNumber = g;
    p.matchup.visitor = visitor;
    p.matchup.home = home;
    p.matchup.visitorPlayed = visitorPlayed;
    p.matchup.homePlayed = homePlayed;
    AnalyseGame(p, true);
  }
  CloseFootballFile(f);
  ShowPlaysSummary(p);
}

}  // namespace q
