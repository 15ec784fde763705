// The reconciliation of the ledger with FOOTBALL.DAT at start-up: a crash
// between the data file's commit and the ledger's write, simulated by
// skipping the ledger's write, is healed from the slate, and a ledger in
// line with the file is not written at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "books/file_slate.h"
#include "books/ledger.h"
#include "common/basic.h"
#include "review/season_update.h"
#include "review/settlement.h"
#include "season/football_file.h"
#include "season/schedule.h"
#include "support/paths.h"
#include "unit/books_fixture.h"

namespace q {
namespace {

using test::Query;

constexpr int kWeek = 3;  // ten games
const std::string kNow = "2024-03-03T09:00:00Z";

struct SlateGame {
  int visitor, home, code;
  float homeSpread, bet;
};

// Week 3 as the plays summary saves it: game 1 Chicago at San Francisco -3,
// pick and $100 on home; game 2 Denver at Indianapolis +2.5, pick and $50
// on the visitor; game 3 Atlanta at Philadelphia -7, a pick of the home team
// without a bet; the other seven no play, no bet.
std::vector<SlateGame> Week3() {
  std::vector<SlateGame> games = {{2, 1, 5, -3, 100}, {4, 3, 9, 2.5f, 50}, {6, 5, 4, -7, 0}};
  for (int k = 4; k <= 10; ++k) games.push_back({2 * k + 1, 2 * k + 2, 1, -1, 0});
  return games;
}

class Season {
 public:
  Season() : path_(folder_.File("FOOTBALL.DAT")) {
    ScheduleFile s;
    OpenScheduleFile(s, folder_.File("SCHEDULE.93"));
    dates_ = ReadWeekDates(s);
  }

  // The save of the slate: every record 1-14, the week record reset.
  void SaveSlate(const std::vector<SlateGame>& games) {
    FootballFile f = Open();
    for (int k = 1; k <= 14; ++k) {
      SlateRecord r;
      r.pickBetCode = 0;
      if (k <= static_cast<int>(games.size())) {
        const SlateGame& g = games[static_cast<size_t>(k - 1)];
        r.homeTeam = static_cast<float>(g.home);
        r.visitorTeam = static_cast<float>(g.visitor);
        r.pickSpread = g.code >= 7 ? -g.homeSpread : g.homeSpread;
        r.homeFieldAdvantage = 3;
        r.betAmount = g.bet;
        r.pickBetCode = static_cast<float>(g.code);
      }
      r.reviewMark = "N";
      WriteSlateRecord(f, k, r);
    }
    WeekRecord w = ReadWeekRecord(f);
    w.weekTally = "00000000";
    w.plWeek = w.betTiesWeek = w.pickTiesWeek = 0;
    w.settingsText = MakeSettings(0.1f, kWeek, 0);
    WriteWeekRecord(f, w);
    Commit(f);
    StartReview();
  }

  // The review of game k as the week in review writes it; gives the row and
  // the week's figures that the ledger's write would take.
  std::pair<LedgerGame, WeekFigures> Review(int k, int homeScore, int visitorScore) {
    FootballFile f = Open();
    const SlateRecord r = ReadSlateRecord(f, k);
    const int code = PickBetCodeOf(r.pickBetCode);
    const Settlement settled =
        SettleGame(code, homeScore, visitorScore, HomeSpreadOf(r.pickSpread, code), r.betAmount,
                   0.1f, visit_.week);
    run_.gamesReviewed += 1;
    const ReviewedGame g{k,
                         TeamNumberOf(r.homeTeam),
                         TeamNumberOf(r.visitorTeam),
                         homeScore,
                         visitorScore,
                         settled.letter};
    ApplyReviewedGame(f, g, visit_, run_);
    Commit(f);

    LedgerGame row = *RowOfSlateRecord(kWeek, k, r, 0.1, kNow);
    SettleRow(row, homeScore, visitorScore, kNow);
    WeekFigures fig;
    fig.plWeek = Cents(visit_.week.plWeek);
    fig.picksWon = Cint(visit_.week.picksWon);
    fig.picksDecided = Cint(visit_.week.picksDecided);
    fig.betsWon = Cint(visit_.week.betsWon);
    fig.betsDecided = Cint(visit_.week.betsDecided);
    fig.pickTies = Cint(visit_.week.pickTies);
    fig.betTies = Cint(visit_.week.betTies);
    return {row, fig};
  }

  FileSlate Slate() { return FileSlateOf(Open(), dates_); }
  const test::TempFolder& folder() const { return folder_; }

 private:
  FootballFile Open() {
    FootballFile f;
    EXPECT_TRUE(OpenFootballFile(f, path_));
    return f;
  }
  void Commit(FootballFile& f) {
    std::string error;
    ASSERT_TRUE(CommitFootballFile(f, error)) << error;
  }
  void StartReview() {
    FootballFile f = Open();
    visit_ = StartVisit(ReadWeekRecord(f), ReadSeasonRecord(f));
    run_ = ReviewRun{};
    run_.currentWeek = kWeek + 1;
    run_.lastWeekRun = kWeek;
    run_.storedVigorish = 0.1f;
    run_.slateGames = 10;
    run_.gamesBet = 2;
    run_.playsCount = 3;
  }

  test::PlayFolder folder_;
  std::string path_;
  std::array<float, 22> dates_{};
  ReviewVisit visit_;
  ReviewRun run_;
};

// The plays summary's rows of week 3, with the engine's figures.
std::vector<LedgerGame> SavedRows(Season& s) {
  std::vector<LedgerGame> rows;
  const FileSlate slate = s.Slate();
  for (size_t i = 0; i < slate.games.size(); ++i) {
    LedgerGame g = *RowOfSlateRecord(kWeek, static_cast<int>(i) + 1, slate.games[i], 0.1,
                                     "2024-03-01T20:00:00Z");
    g.nGames = 4;
    g.pyVisitor = 17;
    g.pyHome = 24;
    g.saVisitor = 16;
    g.saHome = 25;
    g.underOver = 40;
    rows.push_back(g);
  }
  return rows;
}

LedgerWeek Week3Row(const FileSlate& slate) {
  LedgerWeek w;
  w.week = kWeek;
  w.sunday = slate.sunday;
  w.vigorish = 0.1;
  w.previousSeason = false;
  return w;
}

std::vector<LedgerGame> Games(const std::string& path) {
  Ledger l;
  std::string e;
  std::vector<LedgerGame> out;
  EXPECT_EQ(l.OpenForReading(path, e), LedgerStatus::Ok) << e;
  EXPECT_TRUE(l.ReadGames(out, e)) << e;
  return out;
}

std::optional<WeekFigures> FiguresOf(const std::string& path, int week) {
  Ledger l;
  std::string e;
  std::vector<LedgerWeek> weeks;
  EXPECT_EQ(l.OpenForReading(path, e), LedgerStatus::Ok) << e;
  EXPECT_TRUE(l.ReadWeeks(weeks, e)) << e;
  for (const LedgerWeek& w : weeks)
    if (w.week == week) return w.figures;
  return std::nullopt;
}

TEST(BooksReconcile, ASaveTheLedgerMissedIsWrittenFromTheSlate) {
  Season season;
  const std::string db = season.folder().File("SEASON.DB");
  Ledger ledger;
  std::string error;
  ASSERT_EQ(ledger.Open(db, error), LedgerStatus::Ok);
  season.SaveSlate(Week3());  // ... and the ledger's write never came

  ReconcileCount n;
  ASSERT_TRUE(ledger.Reconcile(season.Slate(), kNow, &n, error)) << error;
  EXPECT_EQ(n.rowsWritten, 10);
  EXPECT_TRUE(n.weekWritten);
  EXPECT_EQ(Query(db,
                  "SELECT game || ' ' || visitor_name || ' at ' || home_name || ' ' || "
                  "spread || ' ' || ifnull(pick, '-') || ' ' || ifnull(bet_side, '-') || ' ' "
                  "|| ifnull(bet_amount, '-') || ' ' || vigorish || ' ' || "
                  "ifnull(n_games, 'NULL') || ' ' || saved_at FROM games WHERE game <= 3 "
                  "ORDER BY game"),
            (std::vector<std::string>{
                "1 Chicago at San Francisco -3.0 home home 100.0 0.1 NULL " + kNow,
                "2 Denver at Indianapolis 2.5 visitor visitor 50.0 0.1 NULL " + kNow,
                "3 Atlanta at Philadelphia -7.0 home - - 0.1 NULL " + kNow}));
  EXPECT_EQ(Query(db, "SELECT count(*) FROM games"), std::vector<std::string>{"10"});
  EXPECT_EQ(Query(db,
                  "SELECT sunday || ' ' || ifnull(previous_season, 'NULL') || ' ' || "
                  "ifnull(pl_week, 'NULL') FROM weeks"),
            std::vector<std::string>{"1993-09-19 NULL NULL"});

  // In line with the file now: nothing more is written, the file untouched.
  const std::string before = test::ReadWholeFile(db);
  ASSERT_TRUE(ledger.Reconcile(season.Slate(), "2030-01-01T00:00:00Z", &n, error)) << error;
  EXPECT_EQ(n.rowsWritten + n.rowsRemoved, 0);
  EXPECT_FALSE(n.weekWritten);
  EXPECT_EQ(test::ReadWholeFile(db), before);
}

TEST(BooksReconcile, AReviewTheLedgerMissedIsWrittenFromTheMarks) {
  Season season;
  season.SaveSlate(Week3());
  // Two ledgers: one that got every write, one that missed the last.
  const std::string whole = season.folder().File("WHOLE.DB");
  const std::string db = season.folder().File("SEASON.DB");
  Ledger a, b;
  std::string error;
  ASSERT_EQ(a.Open(whole, error), LedgerStatus::Ok);
  ASSERT_EQ(b.Open(db, error), LedgerStatus::Ok);
  const FileSlate slate = season.Slate();
  ASSERT_TRUE(a.SaveWeek(Week3Row(slate), SavedRows(season), error));
  ASSERT_TRUE(b.SaveWeek(Week3Row(slate), SavedRows(season), error));

  auto [row1, fig1] = season.Review(1, 24, 17);  // home covers: W +100
  LedgerWeek w = Week3Row(slate);
  w.figures = fig1;
  ASSERT_TRUE(a.RecordReview(w, row1, error));
  ASSERT_TRUE(b.RecordReview(w, row1, error));
  auto [row2, fig2] = season.Review(2, 20, 21);  // 22.5 against 21: home covers, L -55
  w.figures = fig2;
  ASSERT_TRUE(a.RecordReview(w, row2, error));
  auto [row3, fig3] = season.Review(3, 30, 20);  // 23 against 20: the home pick wins
  w.figures = fig3;
  ASSERT_TRUE(a.RecordReview(w, row3, error));
  // b missed games 2 and 3.

  ReconcileCount n;
  ASSERT_TRUE(b.Reconcile(season.Slate(), kNow, &n, error)) << error;
  EXPECT_EQ(n.rowsWritten, 2);
  EXPECT_EQ(Query(db,
                  "SELECT game || ' ' || ifnull(home_score, 'NULL') || ' ' || "
                  "ifnull(ats, 'NULL') || ' ' || ifnull(pick_result, 'NULL') || ' ' || "
                  "ifnull(bet_result, 'NULL') || ' ' || ifnull(bet_pl, 'NULL') || ' ' || "
                  "ifnull(reviewed_at, 'NULL') || ' ' || n_games FROM games WHERE game <= 4"
                  " ORDER BY game"),
            (std::vector<std::string>{
                "1 24 home W W 100.0 " + kNow + " 4", "2 NULL home L L -55.0 " + kNow + " 4",
                "3 NULL NULL NULL NULL NULL " + kNow + " 4", "4 NULL NULL NULL NULL NULL NULL 4"}));
  // The week's figures as the panel showed them, from the week record.
  ASSERT_TRUE(FiguresOf(db, kWeek).has_value());
  EXPECT_EQ(FiguresOf(db, kWeek), FiguresOf(whole, kWeek));
  EXPECT_EQ(FiguresOf(db, kWeek)->picksWon, 2);
  EXPECT_DOUBLE_EQ(FiguresOf(db, kWeek)->plWeek, 45);

  // The rows the mark can tell agree with the direct write but for the scores.
  LedgerGame healed = Games(db)[1], direct = Games(whole)[1];
  EXPECT_EQ(healed.betResult, direct.betResult);
  EXPECT_EQ(healed.betPl, direct.betPl);
  EXPECT_EQ(healed.ats, direct.ats);
  EXPECT_EQ(healed.pickResult, direct.pickResult);
}

TEST(BooksReconcile, AFoldedWeekTakesItsPicksFromTheRows) {
  Season season;
  season.SaveSlate(Week3());
  const std::string whole = season.folder().File("WHOLE.DB");
  const std::string db = season.folder().File("SEASON.DB");
  Ledger a, b;
  std::string error;
  ASSERT_EQ(a.Open(whole, error), LedgerStatus::Ok);
  ASSERT_EQ(b.Open(db, error), LedgerStatus::Ok);
  const FileSlate slate = season.Slate();
  ASSERT_TRUE(a.SaveWeek(Week3Row(slate), SavedRows(season), error));
  ASSERT_TRUE(b.SaveWeek(Week3Row(slate), SavedRows(season), error));
  LedgerWeek w = Week3Row(slate);
  for (int k = 1; k <= 10; ++k) {
    auto [row, fig] = season.Review(k, k == 3 ? 27 : 21, k == 3 ? 20 : 21);
    w.figures = fig;
    ASSERT_TRUE(a.RecordReview(w, row, error));
    if (k < 10) {
      ASSERT_TRUE(b.RecordReview(w, row, error));  // the last write is missed
    }
  }
  EXPECT_EQ(season.Slate().weekRecord.weekTally, "00000000");  // folded

  ASSERT_TRUE(b.Reconcile(season.Slate(), kNow, nullptr, error)) << error;
  ASSERT_TRUE(FiguresOf(db, kWeek).has_value());
  EXPECT_EQ(FiguresOf(db, kWeek), FiguresOf(whole, kWeek));
  const WeekFigures f = *FiguresOf(db, kWeek);
  // Game 1 home -3, 21-21: the visitor covers, L -110; game 2 home +2.5,
  // 21-21: the home covers, L -55; game 3 -7, 27-20: a push.
  EXPECT_DOUBLE_EQ(f.plWeek, -165);
  EXPECT_EQ(f.picksWon, 0);
  EXPECT_EQ(f.picksDecided, 2);
  EXPECT_EQ(f.pickTies, 1);
  EXPECT_EQ(f.betsDecided, 2);
}

TEST(BooksReconcile, AWeekSavedAgainThatTheLedgerMissedLosesItsResults) {
  Season season;
  season.SaveSlate(Week3());
  const std::string db = season.folder().File("SEASON.DB");
  Ledger ledger;
  std::string error;
  ASSERT_EQ(ledger.Open(db, error), LedgerStatus::Ok);
  const FileSlate slate = season.Slate();
  ASSERT_TRUE(ledger.SaveWeek(Week3Row(slate), SavedRows(season), error));
  LedgerWeek w = Week3Row(slate);
  for (int k = 1; k <= 2; ++k) {
    auto [row, fig] = season.Review(k, 24, 17);
    w.figures = fig;
    ASSERT_TRUE(ledger.RecordReview(w, row, error));
  }
  // Run again and saved with game 1 at -3.5 and game 10 gone from the
  // slate's week (a damaged record); the ledger's write never came.
  std::vector<SlateGame> again = Week3();
  again[0].homeSpread = -3.5f;
  season.SaveSlate(again);
  {
    FootballFile f;
    ASSERT_TRUE(OpenFootballFile(f, season.folder().File("FOOTBALL.DAT")));
    SlateRecord r = ReadSlateRecord(f, 10);
    r.homeTeam = 0;
    WriteSlateRecord(f, 10, r);
    ASSERT_TRUE(CommitFootballFile(f, error));
  }

  ReconcileCount n;
  ASSERT_TRUE(ledger.Reconcile(season.Slate(), kNow, &n, error)) << error;
  EXPECT_EQ(n.rowsWritten, 2);  // game 1 rewritten, game 2's results cleared
  EXPECT_EQ(n.rowsRemoved, 1);
  EXPECT_EQ(Query(db,
                  "SELECT game || ' ' || spread || ' ' || ifnull(n_games, 'NULL') || ' ' || "
                  "ifnull(reviewed_at, 'NULL') FROM games WHERE game <= 2 ORDER BY game"),
            (std::vector<std::string>{"1 -3.5 NULL NULL", "2 2.5 4 NULL"}));
  EXPECT_EQ(Query(db, "SELECT count(*) FROM games WHERE reviewed_at IS NOT NULL OR game = 10"),
            std::vector<std::string>{"0"});
  EXPECT_FALSE(FiguresOf(db, kWeek).has_value());
}

TEST(BooksReconcile, NothingSavedMeansNothingToDo) {
  test::PlayFolder folder;  // a fresh season: no week run yet
  FootballFile f;
  ASSERT_TRUE(OpenFootballFile(f, folder.File("FOOTBALL.DAT")));
  std::array<float, 22> dates{};
  const FileSlate slate = FileSlateOf(f, dates);
  EXPECT_EQ(slate.week, 0);
  Ledger ledger;
  std::string error;
  ASSERT_EQ(ledger.Open(folder.File("SEASON.DB"), error), LedgerStatus::Ok);
  ReconcileCount n;
  ASSERT_TRUE(ledger.Reconcile(slate, kNow, &n, error));
  EXPECT_EQ(n.rowsWritten, 0);
  EXPECT_EQ(Query(folder.File("SEASON.DB"), "SELECT count(*) FROM weeks"),
            std::vector<std::string>{"0"});
}

}  // namespace
}  // namespace q
