// The team schedules on the headless console.
#include <gtest/gtest.h>

#include <string>

#include "books/season_books.h"
#include "charts/charts.h"
#include "screen/colours.h"
#include "screens/charts_fixture.h"
#include "selection/game_selection.h"
#include "unit/books_fixture.h"

namespace q::test {
namespace {

constexpr int kQuit = 0;
constexpr int kReturned = -1;

// From the season's schedule: Chicago (key B) is in none of week 3's ten
// games; week 9 (Sunday 10/31/93) ends with Washington (W) at Buffalo (X) on
// Monday night; week 1 ends with Dallas at Washington on Monday night.
constexpr char kChicago = 'B';
constexpr char kWashington = 'W';
constexpr char kBuffalo = 'X';
constexpr int kOpenWeekRow = 7;     // week 3
constexpr int kMondayWeekRow = 13;  // week 9

std::string Keys(char c) { return std::string(1, c); }

std::string Repeat(const std::string& piece, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += piece;
  return out;
}

// Columns 13-66 of a schedule line.
std::string Line(const std::string& date, const std::string& visitor, const std::string& home) {
  std::string line = "  " + date;  // from column 13
  line.resize(13, ' ');            // to column 25
  line += visitor;
  line.resize(34, ' ');  // to column 46
  line += home;
  line.resize(54, ' ');
  return line;
}

TEST(TeamSchedules, TheChoiceScreen) {
  ChartsRun run;
  run.con.Key(kEsc);
  ASSERT_EQ(run.Run(ShowTeamSchedules), kReturned);
  ExpectScreen(run, "team_schedules_choice");
}

TEST(TeamSchedules, AnOpenWeekAndTheHighlightedTeam) {
  ChartsRun run;
  run.con.Type(Keys(kChicago)).Key(kEsc);
  ASSERT_EQ(run.Run(ShowTeamSchedules), kReturned);
  // Week 1 NY Gnts at Chicago, the chosen team at home; week 3 the open
  // week; week 9 Chicago at Green Bay, the chosen team visiting.
  ExpectScreen(run, "team_schedule_open_week");
}

TEST(TeamSchedules, TheMondayNightDateAndMarkEveryTime) {
  ChartsRun run;
  run.con.Type(Keys(kWashington)).Type("n").Type(Keys(kWashington)).Key(kEsc);
  ASSERT_EQ(run.Run(ShowTeamSchedules), kReturned);
  EXPECT_TRUE(run.FlashSeen(25, 10, 12, kKeyPressed));
  EXPECT_EQ(run.Text(1, 22, 35), "│  Washington 1993 Team Schedule  │");
  EXPECT_EQ(run.Text(kMondayWeekRow, 13, 54), Line("11/01/93m", "Washington", "BUFFALO"));
  EXPECT_EQ(run.Attr(kMondayWeekRow, 23), kHeading);
  EXPECT_EQ(run.Attr(kMondayWeekRow, 26), kHeading);
  EXPECT_EQ(run.Attr(kMondayWeekRow, 47), kFrame);
  // Week 1: Dallas at Washington, also a Monday night.
  EXPECT_EQ(run.Text(5, 13, 54), Line("09/06/93m", "Dallas", "WASHINGTON"));
  EXPECT_EQ(run.Attr(5, 26), kFrame);
  EXPECT_EQ(run.Attr(5, 47), kHeading);
  // The stored week date is not changed by the Monday date.
  EXPECT_EQ(WeekDate(run.p.calendar, 9), 931031.0f);

  ChartsRun home;
  home.con.Type(Keys(kBuffalo)).Key(kEsc);
  ASSERT_EQ(home.Run(ShowTeamSchedules), kReturned);
  EXPECT_EQ(home.Text(kMondayWeekRow, 13, 54), Line("11/01/93m", "Washington", "BUFFALO"));
  EXPECT_EQ(home.Attr(kMondayWeekRow, 26), kFrame);
  EXPECT_EQ(home.Attr(kMondayWeekRow, 47), kHeading);
}

// A schedule line with the two scores in their columns (41-43 and 61-63).
std::string Scored(std::string line, const std::string& visitor, const std::string& home) {
  line.replace(28, 3, visitor);
  line.replace(48, 3, home);
  return line;
}

// Chicago's season in a ledger: week 1 NY Gnts at Chicago 10-26 and week 9
// Chicago at Green Bay 17-3 reviewed, week 4 Tampa Bay at Chicago saved
// only, and a reviewed game of two other teams.
void WriteChicagoLedger(const std::string& path) {
  constexpr int kChi = 2, kGiants = 7, kGreenBay = 16, kTampaBay = 20;
  struct Game {
    int week, game, visitor, home;
    bool reviewed;
    int visitorScore, homeScore;
  };
  const Game games[] = {{1, 1, kGiants, kChi, true, 10, 26},
                        {1, 2, 1, 3, true, 35, 7},
                        {4, 1, kTampaBay, kChi, false, 0, 0},
                        {9, 3, kChi, kGreenBay, true, 17, 3}};
  Ledger ledger;
  std::string error;
  ASSERT_EQ(ledger.Open(path, error), LedgerStatus::Ok) << error;
  const auto row = [](const Game& g) {
    return SavedGame(g.week, g.game, g.visitor, g.home, -3, Side::Home, Side::None, 0, 0, 20, 27,
                     17, 24);
  };
  for (int week : {1, 4, 9}) {
    LedgerWeek w;
    w.week = week;
    w.sunday = "1993-09-05";
    std::vector<LedgerGame> saved;
    for (const Game& g : games)
      if (g.week == week) saved.push_back(row(g));
    ASSERT_TRUE(ledger.SaveWeek(w, saved, error)) << error;
    for (const Game& g : games) {
      if (g.week != week || !g.reviewed) continue;
      LedgerGame reviewed = row(g);
      SettleRow(reviewed, g.homeScore, g.visitorScore, "2024-01-02T12:00:00Z");
      ASSERT_TRUE(ledger.RecordReview(w, reviewed, error)) << error;
    }
  }
}

// The scores the ledger holds of the team's reviewed games, under the two
// Score columns in the colours of the teams' names; a game not reviewed, a
// run without the ledger and a ledger that cannot be read leave them empty.
TEST(TeamSchedules, TheScoresOfTheGamesTheLedgerHoldsReviewed) {
  constexpr int kWeek4Row = 8;
  ChartsRun run;
  const std::string db = run.folder.File("SEASON.DB");
  WriteChicagoLedger(db);
  std::string error;
  run.p.books.path = db;
  ASSERT_EQ(run.p.books.ledger.Open(db, error), LedgerStatus::Ok) << error;
  run.con.Type(Keys(kChicago)).Key(kEsc);
  ASSERT_EQ(run.Run(ShowTeamSchedules), kReturned);
  EXPECT_EQ(run.Text(5, 13, 54), Scored(Line("09/05/93", "NY Gnts", "CHICAGO"), " 10", " 26"));
  EXPECT_EQ(run.Attr(5, 41), 23);
  EXPECT_EQ(run.Attr(5, 43), 23);
  EXPECT_EQ(run.Attr(5, 61), 31);
  EXPECT_EQ(run.Attr(5, 63), 31);
  EXPECT_EQ(run.Text(kMondayWeekRow, 13, 54),
            Scored(Line("10/31/93", "Chicago", "GREEN BAY"), " 17", "  3"));
  EXPECT_EQ(run.Attr(kMondayWeekRow, 43), 31);
  EXPECT_EQ(run.Attr(kMondayWeekRow, 63), 23);
  EXPECT_EQ(run.Text(kWeek4Row, 13, 54), Line("09/26/93", "Tampa Bay", "CHICAGO"));
  EXPECT_EQ(run.Text(kOpenWeekRow, 13, 54),
            "  09/19/93" + Repeat(" ", 9) + "***  Open Week  ***" + Repeat(" ", 16));
  EXPECT_TRUE(run.p.context.stderrLines.empty());

  // The same ledger with --no-ledger: nothing is read.
  ChartsRun plain;
  WriteChicagoLedger(plain.folder.File("SEASON.DB"));
  plain.p.books.enabled = false;
  plain.con.Type(Keys(kChicago)).Key(kEsc);
  ASSERT_EQ(plain.Run(ShowTeamSchedules), kReturned);
  EXPECT_EQ(plain.Text(5, 13, 54), Line("09/05/93", "NY Gnts", "CHICAGO"));

  // A ledger that fails under the program's feet: the line says why.
  ChartsRun failing;
  const std::string gone = failing.folder.File("SEASON.DB");
  WriteChicagoLedger(gone);
  failing.p.books.path = gone;
  ASSERT_EQ(failing.p.books.ledger.Open(gone, error), LedgerStatus::Ok) << error;
  ASSERT_TRUE(Exec(gone, "DROP TABLE games; CREATE TABLE games (week)"));
  failing.con.Type(Keys(kChicago)).Key(kEsc);
  ASSERT_EQ(failing.Run(ShowTeamSchedules), kReturned);
  EXPECT_EQ(failing.Text(5, 13, 54), Line("09/05/93", "NY Gnts", "CHICAGO"));
  EXPECT_EQ(failing.Text(kMondayWeekRow, 13, 54), Line("10/31/93", "Chicago", "GREEN BAY"));
  ASSERT_EQ(failing.p.context.stderrLines.size(), 1u);
  EXPECT_NE(failing.p.context.stderrLines[0].find("cannot read the scores in " + gone),
            std::string::npos)
      << failing.p.context.stderrLines[0];
}

TEST(TeamSchedules, DigitsChooseTheLastTwoTeamsAndOtherKeysBeep) {
  ChartsRun run;
  run.con.Type("3[").Key(kF1).Type("2").Key(kEsc);
  ASSERT_EQ(run.Run(ShowTeamSchedules), kReturned);
  EXPECT_EQ(run.Beeps(), 3);  // 3, [ and F1
  EXPECT_EQ(run.Text(1, 22, 36), "│  Kansas City 1993 Team Schedule  │");

  ChartsRun refused;
  refused.con.Type("3").Key(kEsc);
  ASSERT_EQ(refused.Run(ShowTeamSchedules), kReturned);
  EXPECT_EQ(refused.Beeps(), 1);  // the 3
  EXPECT_EQ(refused.Text(2, 19, 39), " * *  T E A M   S C H E D U L E S  * * ");

  ChartsRun lower;
  lower.con.Type("b").Key(kEsc);
  ASSERT_EQ(lower.Run(ShowTeamSchedules), kReturned);
  EXPECT_EQ(lower.Text(1, 24, 32), "│  Chicago 1993 Team Schedule  │");
}

TEST(TeamSchedules, TheMenuKeys) {
  // Enter goes back to the choice screen, like N; x beeps; C leaves.
  ChartsRun run;
  run.con.Type(Keys(kChicago)).Type("x").Key(kEnter).Type("A").Type("C");
  ASSERT_EQ(run.Run(ShowTeamSchedules), kReturned);
  EXPECT_EQ(run.Beeps(), 1);  // the x
  EXPECT_TRUE(run.FlashSeen(25, 54, 56, kKeyPressed));
  EXPECT_EQ(run.Text(1, 21, 38), "│  San Francisco 1993 Team Schedule  │");

  ChartsRun quit;
  quit.con.Type(Keys(kChicago)).Key(kF10);
  ASSERT_EQ(quit.Run(ShowTeamSchedules), kQuit);
  EXPECT_TRUE(quit.FlashSeen(25, 72, 74, kKeyPressed));

  ChartsRun quitChoice;
  quitChoice.con.Key(kF10);
  ASSERT_EQ(quitChoice.Run(ShowTeamSchedules), kQuit);
}

TEST(TeamSchedules, ClicksOnTheGridAndTheMenu) {
  ChartsRun run;
  // The label of Chicago (row 6, columns 24-26), then the menu's N, then a
  // right click outside the zones: Esc.
  run.con.Click(6, 25).Click(25, 11).Click(12, 40, 2);
  ASSERT_EQ(run.Run(ShowTeamSchedules), kReturned);
  EXPECT_TRUE(run.FlashSeen(6, 24, 26, kFrame));
  EXPECT_TRUE(run.TextSeen(1, 24, "│  Chicago 1993 Team Schedule  │"));
  EXPECT_EQ(run.Text(2, 19, 39), " * *  T E A M   S C H E D U L E S  * * ");

  ChartsRun quit;
  quit.con.Click(20, 7);
  ASSERT_EQ(quit.Run(ShowTeamSchedules), kQuit);
}

TEST(TeamSchedules, AScheduleCutShortShowsTheMissingWeeksOpen) {
  ChartsRun run;
  // The week dates and week 1's games only (records 12-25 end at byte 300).
  std::string bytes = ReadWholeFile(run.folder.File("SCHEDULE.93")).substr(0, 300);
  WriteWholeFile(run.folder.File("SCHEDULE.93"), bytes);
  run.con.Type(Keys(kWashington)).Key(kEsc);
  ASSERT_EQ(run.Run(ShowTeamSchedules), kReturned);
  EXPECT_EQ(run.Text(5, 13, 54), Line("09/06/93m", "Dallas", "WASHINGTON"));
  for (int row = 6; row <= 22; ++row)
    EXPECT_EQ(run.Text(row, 32, 19), "***  Open Week  ***") << row;
}

TEST(TeamSchedules, LeavingTakesTheTeamGridOutOfTheGridZones) {
  ChartsRun run;
  run.con.Type(Keys(kChicago)).Key(kEsc);
  ASSERT_EQ(run.Run(ShowTeamSchedules), kReturned);
  EXPECT_TRUE(Zones(run.p.screen, Slot::Grid).empty());
}

TEST(TeamSchedules, AfterLeavingAClickInTheGameListChoosesTheGameClicked) {
  ChartsRun run;
  run.p.calendar.currentWeek = 1;
  DeriveWeekFigures(run.p.calendar);
  // Chicago's schedule, then Esc: back at the Data Section.
  run.con.Type(Keys(kChicago)).Key(kEsc);
  ASSERT_EQ(run.Run(ShowTeamSchedules), kReturned);
  // The Game Selection: its introduction, a click on the label of week 1's
  // third game (row 6, columns 6-8: Phoenix at Philadelphia), yes, then F10
  // at the analysis's first question.
  run.con.Key(kEnter).Click(6, 7).Key(kEnter).Key(kF10);
  EXPECT_EQ(run.Run([](Program& pr) { return RunGameSelection(pr); }), kQuit);
  EXPECT_EQ(run.p.matchup.visitor, 8);
  EXPECT_EQ(run.p.matchup.home, 5);
}

TEST(TeamSchedules, PrintScheduleSendsTheScreenAsOnePage) {
  ChartsRun run;
  run.con.SetPrinterReady(true);
  run.con.Type(Keys(kChicago)).Type("P").Key(kEsc);
  ASSERT_EQ(run.Run(ShowTeamSchedules), kReturned);
  EXPECT_TRUE(run.FlashSeen(25, 34, 36, kKeyPressed));
  EXPECT_TRUE(run.TextSeen(24, 47, "  Printing Schedule...  "));

  std::string want;
  for (int i = 0; i < 8; ++i) want += "\r\n";
  for (int r = 1; r <= 24; ++r) want += run.RowBytes(r) + "\r\n";
  want += std::string(80, ' ') + "\r\n";  // the menu is not on paper
  want += "\f\r\n";
  EXPECT_EQ(run.con.Printed(), want);
  EXPECT_EQ(PrintedLine(run.con.Printed(), 8 + kOpenWeekRow - 1),
            Repeat(" ", 11) + "║  09/19/93" + Repeat(" ", 9) + "***  Open Week  ***" +
                Repeat(" ", 16) + "║" + Repeat(" ", 13));
  // The menu is back.
  EXPECT_EQ(run.Text(25, 10, 3), " N ");
  EXPECT_EQ(run.Attr(25, 34), kKeyName);
}

TEST(TeamSchedules, PrintScheduleWithThePrinterOffAsksAndEscChangesNothing) {
  ChartsRun plain;
  plain.con.Type(Keys(kChicago)).Key(kEsc);
  ASSERT_EQ(plain.Run(ShowTeamSchedules), kReturned);

  ChartsRun run;
  run.con.Type(Keys(kChicago)).Type("p").Key(kEsc).Key(kEsc);
  ASSERT_EQ(run.Run(ShowTeamSchedules), kReturned);
  EXPECT_TRUE(run.TextSeen(22, 45, "     Print Cancelled...    "));  // the dialog answered
  EXPECT_TRUE(run.con.Printed().empty());
  EXPECT_TRUE(run.con.Cells() == plain.con.Cells());
}

}  // namespace
}  // namespace q::test
