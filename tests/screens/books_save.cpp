// The ledger beside the plays summary's save on the headless console: the
// week's rows as the analysis showed them, and a ledger that cannot be
// opened or written changing nothing but one line for the shell.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "analysis/analysis.h"
#include "books/season_books.h"
#include "screens/analysis_fixture.h"
#include "unit/books_fixture.h"

namespace q::test {
namespace {

// The worked example in the final week (one game): spread -3, advantage 3,
// $30 on DALLAS, Next Game, then Continue on the plays summary.
const char* const kSaveWeek22[] = {"-3\r\r\r\r", "b1", "30\r", "n", "c"};

struct SavedWeek {
  AnalysisRun run{false, 22};
  std::vector<std::string> startLines;  // what the start-up told the shell

  SavedWeek() { run.Game(1, kChicago, kDallas, 10, 10); }

  std::string Db() const { return run.folder.File("SEASON.DB"); }
  // The start-up's opening of the ledger, then the analysis to the save.
  void StartAndSave() {
    FootballFile f;
    ASSERT_TRUE(OpenFootballFile(f, run.folder.File("FOOTBALL.DAT")));
    OpenSeasonBooks(run.p.books, Db(), f, run.p.calendar, run.p.context.stderrLines);
    for (const char* keys : kSaveWeek22) run.con.Type(keys);
    ASSERT_EQ(run.Analyse(false), 0);
  }
  std::string Screen() const {
    std::string all;
    for (int r = 1; r <= 25; ++r) all += run.Line(r) + "\n";
    return all;
  }
};

TEST(BooksSave, TheWeeksRowsAreWhatTheAnalysisShowed) {
  SavedWeek w;
  w.StartAndSave();
  EXPECT_TRUE(w.run.p.context.stderrLines.empty());
  // The analysis screen's figures of the worked example: N 20, Points/Yard
  // 28-34, Sum/Averages 27-37, Under / Over 54, BET DALLAS -3.
  EXPECT_EQ(Query(w.Db(),
                  "SELECT week || ' ' || game || ' ' || visitor_name || ' at ' || "
                  "home_name || ' ' || spread || ' ' || hfa || ' ' || n_games || ' ' || "
                  "py_visitor || '-' || py_home || ' ' || sa_visitor || '-' || sa_home || "
                  "' ' || under_over || ' ' || pick || ' ' || bet_side || ' ' || "
                  "bet_amount || ' ' || vigorish || ' ' || ifnull(home_score, 'NULL') "
                  "FROM games"),
            std::vector<std::string>{
                "22 1 Chicago at Dallas -3.0 3 20 28-34 27-37 54 home home 30.0 0.0 NULL"});
  EXPECT_EQ(Query(w.Db(),
                  "SELECT sunday || ' ' || vigorish || ' ' || previous_season || ' ' || "
                  "ifnull(pl_week, 'NULL') FROM weeks"),
            std::vector<std::string>{IsoDateOf(WeekDate(w.run.p.calendar, 22)) + " 0.0 0 NULL"});

  // The week analysed and saved again (+1.5, a pick without a bet): its rows are replaced.
  AnalysisRun again{false, 22};
  std::filesystem::copy_file(w.run.folder.File("FOOTBALL.DAT"), again.folder.File("FOOTBALL.DAT"),
                             std::filesystem::copy_options::overwrite_existing);
  again.Game(1, kChicago, kDallas, 10, 10);
  FootballFile f;
  ASSERT_TRUE(OpenFootballFile(f, again.folder.File("FOOTBALL.DAT")));
  OpenSeasonBooks(again.p.books, w.Db(), f, again.p.calendar, again.p.context.stderrLines);
  again.con.Type("1.5\r\r\r\r").Type("n").Type("c");
  ASSERT_EQ(again.Analyse(false), 0);
  EXPECT_EQ(Query(w.Db(),
                  "SELECT spread || ' ' || ifnull(pick, 'NULL') || ' ' || "
                  "ifnull(bet_side, 'NULL') || ' ' || ifnull(bet_amount, 'NULL') FROM games"),
            std::vector<std::string>{"1.5 home NULL NULL"});
}

// What the same save does beside a ledger that fails in one way.
struct Failing {
  const char* what;
  void (*make)(const std::string& db);
  const char* said;  // in the one line
  bool keepsBytes;   // the file there is left exactly as it was
};

void Directory(const std::string& db) { std::filesystem::create_directory(db); }
void Garbage(const std::string& db) { std::ofstream(db) << std::string(4096, 'x'); }
void Foreign(const std::string& db) { ASSERT_TRUE(Exec(db, "CREATE TABLE bets (x);")); }
void Newer(const std::string& db) {
  ASSERT_TRUE(Exec(db,
                   "PRAGMA application_id=1364474163; PRAGMA user_version=3;"
                   "CREATE TABLE games (x);"));
}

TEST(BooksSave, ALedgerThatFailsChangesNothingButOneLine) {
  SavedWeek plain;  // --no-ledger
  plain.run.p.books.enabled = false;
  plain.StartAndSave();
  EXPECT_TRUE(plain.run.p.context.stderrLines.empty());
  EXPECT_FALSE(std::filesystem::exists(plain.Db()));

  const Failing cases[] = {
      {"a folder", Directory, "is not a regular file", false},
      {"not a database", Garbage, "is damaged or not a database", true},
      {"another program's", Foreign, "is not a QUENTARO ledger", true},
      {"a newer version", Newer, "newer than this program's version 2", true},
  };
  for (const Failing& c : cases) {
    SCOPED_TRACE(c.what);
    SavedWeek w;
    c.make(w.Db());
    const std::string before = c.keepsBytes ? ReadWholeFile(w.Db()) : "";
    w.StartAndSave();
    EXPECT_EQ(w.Screen(), plain.Screen());
    EXPECT_EQ(ReadWholeFile(w.run.folder.File("FOOTBALL.DAT")),
              ReadWholeFile(plain.run.folder.File("FOOTBALL.DAT")));
    ASSERT_EQ(w.run.p.context.stderrLines.size(), 1u);
    const std::string& line = w.run.p.context.stderrLines[0];
    EXPECT_EQ(line.rfind("the season's ledger: " + w.Db(), 0), 0u) << line;
    EXPECT_NE(line.find(c.said), std::string::npos) << line;
    if (c.keepsBytes) {
      EXPECT_EQ(ReadWholeFile(w.Db()), before);
    }
  }
}

// A ledger opened well that another program then keeps locked: the save's
// write fails, the screens go on, and the run says so once however many
// writes fail.
TEST(BooksSave, AWriteThatFailsIsToldOnce) {
  SavedWeek w;
  FootballFile f;
  ASSERT_TRUE(OpenFootballFile(f, w.run.folder.File("FOOTBALL.DAT")));
  OpenSeasonBooks(w.run.p.books, w.Db(), f, w.run.p.calendar, w.run.p.context.stderrLines);
  ASSERT_TRUE(w.run.p.books.ledger.IsOpen());
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(w.Db().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  for (const char* keys : kSaveWeek22) w.run.con.Type(keys);
  ASSERT_EQ(w.run.Analyse(false), 0);
  EXPECT_EQ(w.run.SlateOnDisk(1).betAmount, 30);  // FOOTBALL.DAT saved all the same
  BooksSaveWeek(w.run.p.books, f, w.run.p.calendar, false, {}, w.run.p.context.stderrLines);
  ASSERT_EQ(w.run.p.context.stderrLines.size(), 1u);
  EXPECT_NE(w.run.p.context.stderrLines[0].find("locked"), std::string::npos)
      << w.run.p.context.stderrLines[0];
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(Query(w.Db(), "SELECT count(*) FROM games"), std::vector<std::string>{"0"});
}

}  // namespace
}  // namespace q::test
