// The ledger beside the week in review on the headless console: each
// reviewed game's row and the week's figures right after the game's commit,
// and after the fold of the week's last game.
#include <gtest/gtest.h>

#include "books/season_books.h"
#include "screens/review_fixture.h"
#include "season/schedule.h"
#include "unit/books_fixture.h"

namespace q::test {
namespace {

struct ReviewedWeek {
  ReviewRun run;
  std::string Db() const { return run.folder.File("SEASON.DB"); }

  // The start-up: the Sundays, the stored week state, the ledger opened and
  // brought in line with the saved slate.
  void Start(int currentWeek) {
    ScheduleFile schedule;
    ASSERT_TRUE(OpenScheduleFile(schedule, run.folder.File("SCHEDULE.93")));
    const auto dates = ReadWeekDates(schedule);
    for (int w = 1; w <= 22; ++w)
      run.p.calendar.weekDate[static_cast<size_t>(w)] = dates[static_cast<size_t>(w - 1)];
    run.Start(currentWeek);
    FootballFile f = run.File();
    OpenSeasonBooks(run.p.books, Db(), f, run.p.calendar, run.p.context.stderrLines);
  }
  std::vector<std::string> Game(int k) {
    return Query(Db(),
                 "SELECT ifnull(visitor_score, 'NULL') || '-' || ifnull(home_score, "
                 "'NULL') || ' ' || ifnull(ats, 'NULL') || ' ' || ifnull(pick_result, "
                 "'NULL') || ' ' || ifnull(bet_result, 'NULL') || ' ' || ifnull(bet_pl, "
                 "'NULL') || ' ' || (reviewed_at IS NOT NULL) FROM games WHERE game = " +
                     std::to_string(k));
  }
  std::vector<std::string> Figures() {
    return Query(Db(),
                 "SELECT ifnull(pl_week, 'NULL') || ' ' || ifnull(picks_won, 'NULL') || "
                 "'/' || ifnull(picks_decided, 'NULL') || ' ' || ifnull(bets_won, 'NULL') "
                 "|| '/' || ifnull(bets_decided, 'NULL') || ' ' || ifnull(pick_ties, "
                 "'NULL') || ' ' || ifnull(bet_ties, 'NULL') FROM weeks");
  }
};

TEST(BooksReview, EachReviewedGameUpdatesItsRowAndTheWeek) {
  ReviewedWeek w;
  // Week 5 at 10 %: $100 on DALLAS -3 over the Giants, San Francisco +2.5
  // picked (code 7: the visitor) without a bet.
  w.run.SaveSlate(
      5, {SavedGame(kDallas, kNyGiants, -3, 5, 100), SavedGame(kSanFrancisco, 2, 2.5f, 7)}, 0.1f);
  w.Start(6);
  EXPECT_EQ(w.Game(1), std::vector<std::string>{"NULL-NULL NULL NULL NULL NULL 0"});

  w.run.con.Type("24\r17\rY").Type("n").Type("20\r24\rY").Key(kF10);
  EXPECT_EQ(w.run.Run(), 0);
  EXPECT_TRUE(w.run.p.context.stderrLines.empty());
  EXPECT_EQ(w.Game(1), std::vector<std::string>{"17-24 home W W 100.0 1"});
  // 20 + 2.5 against 24: the visitor covers, the visitor pick wins.
  EXPECT_EQ(w.Game(2), std::vector<std::string>{"24-20 visitor W NULL NULL 1"});
  EXPECT_EQ(w.Figures(), std::vector<std::string>{"100.0 2/2 1/1 0 0"});
  EXPECT_EQ(w.Game(3), std::vector<std::string>{"NULL-NULL NULL NULL NULL NULL 0"});
}

TEST(BooksReview, TheWeeksLastGameGivesTheFiguresAfterTheFold) {
  ReviewedWeek w;
  // The final week's one game: $50 on San Francisco -7, at 10 %: a loss.
  w.run.SaveSlate(22, {SavedGame(kSanFrancisco, kDallas, -7, 5, 50)}, 0.1f);
  w.Start(22);
  w.run.con.Type("20\r17\rY").Key(kF10);
  EXPECT_EQ(w.run.Run(), 0);
  EXPECT_EQ(ReadWeekRecord(w.run.File()).weekTally, "00000000");  // folded
  EXPECT_EQ(w.Game(1), std::vector<std::string>{"17-20 visitor L L -55.0 1"});
  EXPECT_EQ(w.Figures(), std::vector<std::string>{"-55.0 0/1 0/1 0 0"});
}

}  // namespace
}  // namespace q::test
