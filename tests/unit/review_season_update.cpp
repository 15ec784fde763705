/*
 * Applies single reviewed games to a football file image held in memory, then reads the records
 * back to check what changed and what stayed. The fixture writes every team, slate, week and
 * season record first and only then starts the visit, because the visit's counts are taken from
 * those stored records. Tests adjust the visit and run figures directly, so no settlement takes
 * part. ApplyReviewedGame returns false within the week and true when the last game folds the week
 * into the season totals.
 */
#include <gtest/gtest.h>

#include "review/season_update.h"
#include "review/visit.h"
#include "season/football_file.h"

namespace q {
namespace {

struct Fixture {
  FootballFile f;
  ReviewVisit v;
  ReviewRun run;

  Fixture() {
    // 45 records of 32 bytes, zeroed, so a field that no write reaches reads as NULs. The image is
    // marked open by hand because no file on disk is involved.
    f.bytes.assign(45 * 32, 0);
    f.open = true;
    for (int team = 1; team <= 28; ++team) {
      TeamRecord t;
      t.atsText = "3-2-0   ";
      t.stats = {1000, 2000, 900, 1800, 100, 90};
      WriteTeamRecord(f, team, t);
    }
    for (int k = 1; k <= 14; ++k) {
      SlateRecord s;
      s.homeTeam = static_cast<float>(k);
      // Home team k meets team k + 14, so the 14 games use each of the 28 teams once and game 3
      // concerns teams 3 and 17.
      s.visitorTeam = static_cast<float>(k + 14);
      s.pickSpread = -3;
      s.homeFieldAdvantage = 3;
      s.betAmount = 50;
      s.pickBetCode = 5;
      WriteSlateRecord(f, k, s);
    }
    WeekRecord w;
    // Four two-character counts in the order picks won, bets won, bets decided, picks decided: 3,
    // 2, 4 and 5.
    w.weekTally = " 3 2 4 5";
    w.plWeek = -10;
    w.plBefore = 250;
    w.betTiesWeek = 1;
    w.settingsText = "1 51";
    w.pickTiesWeek = 2;
    w.betsWonBefore = 12;
    WriteWeekRecord(f, w);
    SeasonRecord s;
    s.seasonTextA = "ABCDEFGH";
    s.betsYtd = 20;
    s.betTiesYtd = 1;
    s.pickTiesYtd = 2;
    s.picksWonYtd = 15;
    s.playsYtd = 30;
    s.seasonTextB = "WXYZ";
    WriteSeasonRecord(f, s);

    v = StartVisit(ReadWeekRecord(f), ReadSeasonRecord(f));
    run.currentWeek = 6;
    run.lastWeekRun = 5;
    run.storedVigorish = 0.1f;
    run.resultsMode = 0;  // switched with Tab since start-up
    run.gamesBet = 9;
    run.playsCount = 11;
    run.gamesReviewed = 8;
    run.slateGames = 14;
  }

  ReviewedGame Game(int k, int home, int visitor, const char* letter) {
    ReviewedGame g;
    g.k = k;
    g.homeTeam = k;
    g.visitorTeam = k + 14;
    g.homeScore = home;
    g.visitorScore = visitor;
    g.letter = letter;
    return g;
  }
};

TEST(ReviewSeasonUpdate, VisitStartsFromTheStoredWeek) {
  Fixture x;
  EXPECT_EQ(x.v.week.picksWon, 3);
  EXPECT_EQ(x.v.week.betsWon, 2);
  EXPECT_EQ(x.v.week.betsDecided, 4);
  EXPECT_EQ(x.v.week.picksDecided, 5);
  EXPECT_EQ(x.v.week.plWeek, -10);
  EXPECT_EQ(x.v.week.betTies, 1);
  EXPECT_EQ(x.v.week.pickTies, 2);
}

TEST(ReviewSeasonUpdate, GameWithinTheWeek) {
  Fixture x;
  x.v.week.picksWon = 4;
  x.v.week.picksDecided = 12;
  x.v.week.plWeek = 40;
  ReviewedGame g = x.Game(3, 24, 17, "W");
  g.outcome = Outcome::HomeCovers;
  EXPECT_FALSE(ApplyReviewedGame(x.f, g, x.v, x.run));

  TeamRecord visitor = ReadTeamRecord(x.f, 17), home = ReadTeamRecord(x.f, 3);
  // The home side covered, so 3-2-0 becomes 4-2-0 for team 3 and 3-3-0 for team 17.
  EXPECT_EQ(visitor.atsText, "3-3-0   ");
  EXPECT_EQ(home.atsText, "4-2-0   ");
  // Slot 4 gains the team's own points and slot 5 the opponent's: 100 + 17 and 90 + 24 for the
  // visitor, 100 + 24 and 90 + 17 for the home team.
  EXPECT_EQ(visitor.stats[4], 117);
  EXPECT_EQ(visitor.stats[5], 114);
  EXPECT_EQ(home.stats[4], 124);
  EXPECT_EQ(home.stats[5], 107);
  EXPECT_EQ(home.stats[0], 1000);
  EXPECT_EQ(home.stats[3], 1800);
  EXPECT_EQ(ReadTeamRecord(x.f, 4).atsText, "3-2-0   ");

  SlateRecord s = ReadSlateRecord(x.f, 3);
  EXPECT_EQ(s.reviewMark, "W   ");
  EXPECT_EQ(s.homeTeam, 3);
  EXPECT_EQ(s.pickBetCode, 5);
  EXPECT_EQ(s.betAmount, 50);
  EXPECT_EQ(s.homeFieldAdvantage, 3);
  // Raw bytes 4 to 7 of the 33rd record, read without the decoder: they must be spaces, not NULs.
  EXPECT_EQ(std::string(x.f.bytes.begin() + 32 * 32 + 4, x.f.bytes.begin() + 32 * 32 + 8), "    ");

  WeekRecord w = ReadWeekRecord(x.f);
  EXPECT_EQ(w.weekTally, " 4 2 412");
  EXPECT_EQ(w.plWeek, 40);
  EXPECT_EQ(w.plBefore, 250);
  EXPECT_EQ(w.betsWonBefore, 12);
  // The stored text was "1 51"; its last digit now follows the run's results mode, 0.
  EXPECT_EQ(w.settingsText, "1 50");

  SeasonRecord season = ReadSeasonRecord(x.f);
  EXPECT_EQ(season.seasonTextA, "ABCDEFGH");
  EXPECT_EQ(season.betsYtd, 20);
  EXPECT_EQ(season.playsYtd, 30);
  EXPECT_EQ(season.seasonTextB, "WXYZ");
}

TEST(ReviewSeasonUpdate, LastGameFoldsTheWeek) {
  Fixture x;
  x.run.gamesReviewed = 14;
  x.v.week.plWeek = -110;
  EXPECT_TRUE(ApplyReviewedGame(x.f, x.Game(14, 10, 10, "T"), x.v, x.run));

  WeekRecord w = ReadWeekRecord(x.f);
  EXPECT_EQ(w.weekTally, "00000000");
  EXPECT_EQ(w.plWeek, -110);  // stays until the next slate is saved
  // Profit folds as 250 - 110 = 140 and bets won as 12 + 2 = 14.
  EXPECT_EQ(w.plBefore, 140);
  EXPECT_EQ(w.betsWonBefore, 14);
  EXPECT_EQ(w.betTiesWeek, 1);
  EXPECT_EQ(w.pickTiesWeek, 2);

  SeasonRecord season = ReadSeasonRecord(x.f);
  // Season totals take the bets and plays from the run (20 + 9, 30 + 11) and the ties and picks
  // won from the visit (1 + 1, 2 + 2, 15 + 3).
  EXPECT_EQ(season.betsYtd, 29);
  EXPECT_EQ(season.betTiesYtd, 2);
  EXPECT_EQ(season.pickTiesYtd, 4);
  EXPECT_EQ(season.picksWonYtd, 18);
  EXPECT_EQ(season.playsYtd, 41);
  EXPECT_EQ(ReadSlateRecord(x.f, 14).reviewMark, "T   ");
}

TEST(ReviewSeasonUpdate, TeamsKeptAfterTheRegularSeasonAndForUnknownNumbers) {
  Fixture x;
  x.run.currentWeek = 19;
  ApplyReviewedGame(x.f, x.Game(2, 30, 3, "Y"), x.v, x.run);
  EXPECT_EQ(ReadTeamRecord(x.f, 2).stats[4], 100);
  EXPECT_EQ(ReadTeamRecord(x.f, 16).atsText, "3-2-0   ");
  EXPECT_EQ(ReadSlateRecord(x.f, 2).reviewMark, "Y   ");

  // A team number that names no team: only the other team is written.
  x.run.currentWeek = 18;
  ReviewedGame g = x.Game(5, 21, 14, "L");
  g.homeTeam = 0;
  std::vector<uint8_t> before = x.f.bytes;
  ApplyReviewedGame(x.f, g, x.v, x.run);
  for (int team = 1; team <= 28; ++team) {
    // Team 19 is the visitor of game 5 (5 + 14), the one record allowed to differ.
    if (team == 19) continue;
    EXPECT_TRUE(std::equal(before.begin() + 32 * (team - 1), before.begin() + 32 * team,
                           x.f.bytes.begin() + 32 * (team - 1)))
        << "team " << team;
  }
  EXPECT_EQ(ReadTeamRecord(x.f, 19).stats[4], 114);
}

}  // namespace
}  // namespace q
