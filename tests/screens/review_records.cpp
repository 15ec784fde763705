// What the week in review writes: a whole week reviewed and folded, a game
// skipped and reviewed on a later visit, the playoffs, a damaged slate.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "screens/review_fixture.h"

namespace q::test {
namespace {

// Slate game k: home team k, visitor team k + 14.
SlateRecord Game(int k, float homeSpread, int code, float amount = 0) {
  return SavedGame(k, k + 14, homeSpread, code, amount);
}

std::string TeamBytes(const std::string& file) { return file.substr(0, 28 * 32); }

TEST(ReviewRecords, FourteenGamesFoldTheWeek) {
  ReviewRun run;
  std::vector<SlateRecord> games = {
      Game(1, -3, 5, 100),     // 24-17: we won
      Game(2, -3, 5, 100),     // 24-21: a tie with a bet
      Game(3, -3.5f, 2, 100),  // 24-21: the bet lost, 110 with the vigorish
      Game(4, 7, 7),           // 10-14: the visitor pick lost
      Game(5, 0, 1),           // 0-0: no action
  };
  for (int k = 6; k <= 14; ++k) games.push_back(Game(k, -1, 4));  // 20-10: won
  run.SaveSlate(13, games, 0.1f);
  run.Edit([](FootballFile& f) {
    WeekRecord w = ReadWeekRecord(f);
    w.plBefore = 250;
    w.betsWonBefore = 2;
    WriteWeekRecord(f, w);
    SeasonRecord s = ReadSeasonRecord(f);
    s.betsYtd = 4;
    s.betTiesYtd = 1;
    s.picksWonYtd = 5;
    s.playsYtd = 10;
    WriteSeasonRecord(f, s);
  });
  run.Start(14);
  EXPECT_EQ(run.p.week.slateState, 2);
  run.con.Type(
      "24\r17\rYN"
      "24\r21\rYN"
      "24\r21\rYN"
      "10\r14\rYN"
      "\r\rYN");
  for (int k = 6; k <= 14; ++k) run.con.Type(k < 14 ? "20\r10\rYN" : "20\r10\rY");
  run.RunToEnd();

  // The panel after the last game.
  EXPECT_EQ(run.Text(15, 1, 80),
            "     Games Bet: │  3 │  Stake: $ 300       Picks: │ 12 │  Games Reviewed: 14    ");
  EXPECT_EQ(run.Text(17, 6, 73),
            "# Of Correct Bets: │  1 │ of │  2 │   QNT Correct Picks: │ 10 │ of │ 11 │");
  EXPECT_EQ(run.Text(16, 41, 1), "*");
  EXPECT_EQ(run.Text(16, 79, 2), "**");
  EXPECT_EQ(run.Text(19, 6, 66),
            "Player Last Week % :  50.0 %          QNT Last Week % :   90.9 %  ");
  // (2 + 1) of (2 - 1 + 4) bets, (5 + 10) of (11 - 0 + 10) plays.
  EXPECT_EQ(run.Text(21, 6, 69),
            "Player Year To Date % :  60.0 %       QNT Year To Date % :   71.4 %  ");
  EXPECT_EQ(run.Text(24, 1, 20), "   * Plus 1 Tie(s)  ");
  EXPECT_EQ(run.Text(25, 1, 20), "  ** Plus 1 Tie(s)  ");
  // Not the current week: Main Menu is offered.
  EXPECT_EQ(run.Text(25, 52, 14), " M  Main Menu ");
  EXPECT_EQ(run.p.week.slateState, 0);

  FootballFile f = run.File();
  WeekRecord w = ReadWeekRecord(f);
  EXPECT_EQ(w.weekTally, "00000000");
  EXPECT_FLOAT_EQ(w.plWeek, -10);  // kept until the next slate is saved
  EXPECT_FLOAT_EQ(w.plBefore, 240);
  EXPECT_EQ(w.betsWonBefore, 3);
  EXPECT_EQ(w.betTiesWeek, 1);
  EXPECT_EQ(w.pickTiesWeek, 1);
  EXPECT_EQ(w.settingsText, "1131");
  SeasonRecord s = ReadSeasonRecord(f);
  EXPECT_EQ(s.betsYtd, 7);
  EXPECT_EQ(s.betTiesYtd, 2);
  EXPECT_EQ(s.pickTiesYtd, 1);
  EXPECT_EQ(s.picksWonYtd, 15);
  EXPECT_EQ(s.playsYtd, 22);

  const char* marks[] = {"W", "T", "L", "Y", "Y"};
  for (int k = 1; k <= 14; ++k)
    EXPECT_EQ(ReadSlateRecord(f, k).reviewMark, std::string(k <= 5 ? marks[k - 1] : "Y") + "   ")
        << k;
  TeamRecord home = ReadTeamRecord(f, 1), visitor = ReadTeamRecord(f, 15);
  EXPECT_EQ(home.atsText, "1-0-0   ");
  EXPECT_EQ(home.stats[4], 24);
  EXPECT_EQ(home.stats[5], 17);
  EXPECT_EQ(visitor.atsText, "0-1-0   ");
  EXPECT_EQ(visitor.stats[4], 17);
  EXPECT_EQ(visitor.stats[5], 24);
  EXPECT_EQ(ReadTeamRecord(f, 5).atsText, "0-0-1   ");  // 0 to 0 is a game too
  EXPECT_EQ(ReadTeamRecord(f, 5).stats[4], 0);
}

TEST(ReviewRecords, SkippedGameIsOfferedAgainAndFoldsTheWeek) {
  std::vector<SlateRecord> games = {Game(1, -3, 5, 100)};
  for (int k = 2; k <= 14; ++k) games.push_back(Game(k, -1, 4));
  ReviewRun first;
  first.SaveSlate(13, games);
  first.Start(14);
  first.con.Type("\r\rS");
  for (int k = 2; k <= 14; ++k) first.con.Type(k < 14 ? "20\r10\rYN" : "20\r10\rY");
  first.con.Type("M");
  EXPECT_EQ(first.Run(), 1);
  EXPECT_EQ(first.p.week.gamesReviewed, 13);
  EXPECT_EQ(first.p.week.slateState, 2);  // still something to review
  {
    FootballFile f = first.File();
    EXPECT_EQ(ReadSlateRecord(f, 1).reviewMark, "N   ");
    EXPECT_EQ(ReadWeekRecord(f).weekTally, "13 0 013");
    EXPECT_EQ(ReadSeasonRecord(f).playsYtd, 0);
    EXPECT_EQ(ReadTeamRecord(f, 1).stats[4], 0);
  }

  // A later start: only the skipped game is shown, and it folds the week.
  ReviewRun second;
  WriteWholeFile(second.folder.File("FOOTBALL.DAT"), first.Bytes());
  second.Start(14);
  EXPECT_EQ(second.p.week.gamesReviewed, 13);
  second.con.Type("24\r17\rY");
  second.RunToEnd();
  EXPECT_EQ(second.Text(2, 64, 9), "Game # 1 ");
  EXPECT_EQ(second.Text(7, 9, 15), " SAN FRANCISCO ");
  EXPECT_EQ(second.Text(13, 36, 9), " We Won !");
  EXPECT_EQ(second.Text(15, 56, 22), "│  Games Reviewed: 14 ");
  EXPECT_EQ(second.Text(17, 63, 6), "│ 14 │");
  // Slate position 1 is not the last: the game menu comes first.
  EXPECT_EQ(second.Text(23, 26, 28), "Please enter your choice  N ");
  // Run again, every game is reviewed: the keys reach the end menu, where
  // Enter prints a copy of the screen.
  second.con.SetPrinterReady(true);
  second.con.Type("24\r17\rYNM");
  EXPECT_EQ(second.Run(), 1);
  EXPECT_EQ(second.p.week.slateState, 0);

  FootballFile f = second.File();
  WeekRecord w = ReadWeekRecord(f);
  EXPECT_EQ(w.weekTally, "00000000");
  EXPECT_EQ(w.plBefore, 100);
  EXPECT_EQ(w.betsWonBefore, 1);
  SeasonRecord s = ReadSeasonRecord(f);
  EXPECT_EQ(s.betsYtd, 1);
  EXPECT_EQ(s.picksWonYtd, 14);
  EXPECT_EQ(s.playsYtd, 14);
  EXPECT_EQ(ReadSlateRecord(f, 1).reviewMark, "W   ");
  EXPECT_EQ(ReadTeamRecord(f, 1).stats[4], 24);
}

// Each reviewed game adds its result against the spread to both teams'
// records: a home team covering, a visitor covering, a push; from a fresh
// record, from the blanks older reviews wrote, from a record in progress.
TEST(ReviewRecords, ResultsAgainstTheSpreadJoinBothTeamsRecords) {
  struct Case {
    const char* before;
    const char* homeCovers[2];     // home, visitor after 24-17 with the home team giving 3
    const char* visitorCovers[2];  // after 20-21 with the home team giving 1
    const char* push[2];           // after 24-21 with the home team giving 3
  };
  const Case cases[] = {
      {"0-0-0   ", {"1-0-0   ", "0-1-0   "}, {"0-1-0   ", "1-0-0   "}, {"0-0-1   ", "0-0-1   "}},
      {" -  -   ", {"1-0-0   ", "0-1-0   "}, {"0-1-0   ", "1-0-0   "}, {"0-0-1   ", "0-0-1   "}},
      {"9-7-0   ", {"10-7-0  ", "9-8-0   "}, {"9-8-0   ", "10-7-0  "}, {"9-7-1   ", "9-7-1   "}},
  };
  for (const Case& c : cases) {
    ReviewRun run;
    run.SaveSlate(5, {Game(1, -3, 5, 50), Game(2, -1, 2, 20), Game(3, -3, 1)});
    run.Edit([&](FootballFile& f) {
      for (int team = 1; team <= 28; ++team) {
        TeamRecord t = ReadTeamRecord(f, team);
        t.atsText = c.before;
        WriteTeamRecord(f, team, t);
      }
    });
    run.Start(6);
    run.con
        .Type(
            "24\r17\rYN"
            "20\r21\rYN"
            "24\r21\rY")
        .Key(kF10);
    EXPECT_EQ(run.Run(), 0);
    FootballFile f = run.File();
    const char* const* want[3] = {c.homeCovers, c.visitorCovers, c.push};
    for (int k = 1; k <= 3; ++k) {
      EXPECT_EQ(ReadTeamRecord(f, k).atsText, want[k - 1][0]) << c.before << " game " << k;
      EXPECT_EQ(ReadTeamRecord(f, k + 14).atsText, want[k - 1][1]) << c.before << " game " << k;
    }
    EXPECT_EQ(ReadTeamRecord(f, 4).atsText, c.before);  // not reviewed yet
  }
}

TEST(ReviewRecords, PlayoffWeekLeavesTheTeamsAlone) {
  ReviewRun run;
  run.SaveSlate(19, {Game(1, -3, 5, 50), Game(2, 3, 9, 50), Game(3, 0, 4), Game(4, 1.5f, 8, 20)});
  run.Start(19);
  const std::string before = run.Bytes();
  run.con.Type(
      "24\r17\rYN"
      "10\r20\rYN"
      "14\r14\rYN"
      "3\r0\rY");
  run.RunToEnd();

  // This week under review and complete: no way back to the main menu.
  EXPECT_EQ(run.Text(25, 1, 80),
            "  ** Plus 1 Tie(s)   P  Print   Tab  $ Statistics                 F10 Quit      ");
  EXPECT_EQ(run.Text(19, 6, 21), "Player This Week % : ");
  EXPECT_EQ(run.Text(19, 44, 19), "QNT This Week % :  ");
  FootballFile f = run.File();
  EXPECT_EQ(TeamBytes(run.Bytes()), TeamBytes(before));
  EXPECT_EQ(ReadSlateRecord(f, 2).reviewMark, "W   ");
  EXPECT_EQ(ReadSlateRecord(f, 4).reviewMark, "W   ");
  EXPECT_EQ(ReadWeekRecord(f).weekTally, "00000000");
  EXPECT_EQ(ReadSeasonRecord(f).playsYtd, 4);
  EXPECT_EQ(ReadSeasonRecord(f).betsYtd, 3);
  EXPECT_FLOAT_EQ(ReadWeekRecord(f).plBefore, 120);

  // M is refused there; F10 is the way out: the screen hands on to the quit.
  ReviewRun quit;
  WriteWholeFile(quit.folder.File("FOOTBALL.DAT"), before);
  quit.Start(19);
  quit.con
      .Type(
          "24\r17\rYN"
          "10\r20\rYN"
          "14\r14\rYN"
          "3\r0\rYM")
      .Key(kF10);
  EXPECT_EQ(quit.Run(), 0);
  EXPECT_EQ(quit.Beeps(), 1);
  EXPECT_EQ(quit.last.place, Place::Quit);
}

TEST(ReviewRecords, AllGamesReviewedBeforeGoesStraightToTheEndMenu) {
  ReviewRun run;
  std::vector<SlateRecord> games;
  for (int k = 1; k <= 14; ++k) {
    games.push_back(Game(k, -1, 4));
    games.back().reviewMark = "Y";
  }
  run.SaveSlate(5, games);
  run.Start(6);
  EXPECT_EQ(run.p.week.slateState, 0);
  EXPECT_EQ(run.p.week.gamesReviewed, 11);
  const std::string before = run.Bytes();
  run.con.Type("M");
  EXPECT_EQ(run.Run(), 1);
  EXPECT_EQ(run.Text(2, 64, 9), "Game #   ");
  EXPECT_EQ(run.Text(7, 9, 15), std::string(15, ' '));
  EXPECT_EQ(run.Text(13, 36, 9), "▒▒▒▒▒▒▒▒▒");
  EXPECT_EQ(run.Text(15, 56, 22), "│  Games Reviewed:  11");
  EXPECT_EQ(run.Text(23, 16, 28), "Please enter your choice  P ");
  EXPECT_EQ(run.Text(25, 52, 14), " M  Main Menu ");
  EXPECT_EQ(run.Bytes(), before);
}

TEST(ReviewRecords, DamagedSlateNumbersAreReadByTheSeasonRules) {
  ReviewRun run;
  SlateRecord unknownHome = SavedGame(30, kNyGiants, -3, 2, 100);
  SlateRecord oddCode = SavedGame(kDallas, 0, -3, 2, 100);
  oddCode.pickBetCode = 2.5f;
  unknownHome.pickBetCode = 2;
  run.SaveSlate(5, {unknownHome, oddCode});
  run.Start(6);
  const std::string before = run.Bytes();
  run.RunToEnd();
  EXPECT_EQ(run.Text(7, 9, 15), std::string(15, ' '));  // no name for team 30
  EXPECT_EQ(run.Text(10, 13, 20), "$ 100 on   -3       ");

  ReviewRun full;
  WriteWholeFile(full.folder.File("FOOTBALL.DAT"), before);
  full.Start(6);
  full.con.Type(
      "24\r17\rYN"
      "24\r17\r");
  full.RunToEnd();
  // Code 2.5 reads as 1: no bet, no play.
  EXPECT_EQ(full.Text(10, 13, 34), "None  {DALLAS  -3 }               ");
  EXPECT_EQ(full.Text(10, 53, 6), " None ");

  ReviewRun done;
  WriteWholeFile(done.folder.File("FOOTBALL.DAT"), before);
  done.Start(6);
  done.con
      .Type(
          "24\r17\rYN"
          "24\r17\rYN")
      .Key(kF10);
  EXPECT_EQ(done.Run(), 0);
  FootballFile f = done.File();
  const std::string after = done.Bytes();
  // Only the Giants (17 for, 24 against) and Dallas (24 for, 17 against)
  // changed among the team records.
  for (int team = 1; team <= 28; ++team) {
    if (team == kNyGiants || team == kDallas) continue;
    EXPECT_EQ(after.substr(static_cast<size_t>(32 * (team - 1)), 32),
              before.substr(static_cast<size_t>(32 * (team - 1)), 32))
        << team;
  }
  EXPECT_EQ(ReadTeamRecord(f, kNyGiants).stats[4], 17);
  EXPECT_EQ(ReadTeamRecord(f, kNyGiants).stats[5], 24);
  EXPECT_EQ(ReadTeamRecord(f, kDallas).stats[4], 24);
  SlateRecord second = ReadSlateRecord(f, 2);
  EXPECT_EQ(second.reviewMark, "Y   ");
  EXPECT_EQ(second.pickBetCode, 2.5f);  // written back as read
  EXPECT_EQ(ReadSlateRecord(f, 1).reviewMark, "W   ");
  EXPECT_EQ(ReadWeekRecord(f).weekTally, " 0 1 1 0");
}

// A console that takes FOOTBALL.DAT away once the screen waits for its first
// key: the file then reads as empty and can no longer be written.
class FileTakenAway : public HeadlessConsole {
 public:
  explicit FileTakenAway(std::string folder) : folder_(std::move(folder)) {}
  std::string ReadKey() override {
    if (!done_) {
      done_ = true;
      std::rename((folder_ + "/FOOTBALL.DAT").c_str(), (folder_ + "/FOOTBALL.OLD").c_str());
      EXPECT_EQ(::symlink("/proc/version", (folder_ + "/FOOTBALL.DAT").c_str()), 0);
    }
    return HeadlessConsole::ReadKey();
  }

 private:
  std::string folder_;
  bool done_ = false;
};

TEST(ReviewRecords, FailedWriteIsReportedAndEndsTheRun) {
  ReviewRun setup;
  setup.SaveSlate(5, {SavedGame(kDallas, kNyGiants, -3, 5, 100)});
  FileTakenAway con(setup.folder.path());
  con.SetMousePresent(false);
  Program p(con);
  p.context.folder = setup.folder.path();
  MouseReset(p.screen);
  {
    FootballFile f = setup.File();
    p.calendar.currentWeek = 6;
    ReadStoredWeekState(f, p.week, p.calendar);
    SettleSlateState(p.week, p.calendar);
  }
  const std::string before = setup.Bytes();
  con.Type("24\r17\rY").Type("x");
  int code = -1;
  try {
    RunWeekInReview(p);
  } catch (const ProgramExit& e) {
    code = e.code;
  }
  EXPECT_EQ(code, 1);
  EXPECT_NE(con.Text(11, 15, 52).find("ERROR: Cannot Save FOOTBALL.DAT"), std::string::npos)
      << con.Dump();
  EXPECT_EQ(con.Text(14, 15, 52).find("Press Any Key To End") != std::string::npos, true);
  // No menu: the game was not passed for recorded.
  EXPECT_EQ(con.Text(23, 26, 24), std::string(24, ' '));
  EXPECT_EQ(ReadWholeFile(setup.folder.File("FOOTBALL.OLD")), before);
}

}  // namespace
}  // namespace q::test
