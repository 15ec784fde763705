// The ledger file: a new one made with its schema and settings, foreign,
// newer and damaged files refused and left byte for byte as they were, a
// saved week written and replaced, a reviewed game's row updated.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "books/import_journal.h"
#include "books/ledger.h"
#include "books/ledger_columns.h"
#include "books/statement.h"
#include "review/settlement.h"
#include "support/paths.h"
#include "unit/books_fixture.h"

namespace q {
namespace {

using test::Query;

// Every check but the last goes through Query on the path, apart from the Ledger object, so it
// reads what the file itself holds. The last part opens the same file again to show that a
// finished ledger passes the program's own checks on opening.
TEST(BooksLedger, ANewLedgerHasTheSchemaVersionAndJournal) {
  test::TempFolder dir;
  const std::string path = dir.File("SEASON.DB");
  Ledger ledger;
  std::string error;
  ASSERT_EQ(ledger.Open(path, error), LedgerStatus::Ok) << error;
  // Closed first, so that the queries below see the file as the ledger leaves it, with no
  // connection of its own still open on it.
  ledger.Close();

  EXPECT_EQ(Query(path, "PRAGMA user_version"), std::vector<std::string>{"2"});
  EXPECT_EQ(Query(path, "PRAGMA application_id"),
            std::vector<std::string>{std::to_string(kLedgerApplicationId)});
  // "delete" means a rollback journal that is removed at commit. The tests that look for a
  // leftover SEASON.DB-journal rely on this mode; a write-ahead log would leave files of other
  // names.
  EXPECT_EQ(Query(path, "PRAGMA journal_mode"), std::vector<std::string>{"delete"});
  // cid is the column's place in the table, so ordering by it compares the order of the columns as
  // well as their names.
  EXPECT_EQ(Query(path, "SELECT name FROM pragma_table_info('games') ORDER BY cid"),
            GamesColumns());
  EXPECT_EQ(Query(path, "SELECT name FROM pragma_table_info('weeks') ORDER BY cid"),
            WeeksColumns());
  EXPECT_EQ(Query(path, "SELECT name FROM pragma_table_info('imports') ORDER BY cid"),
            ImportsColumns());
  // Opened again, the same ledger is taken as it is.
  ASSERT_EQ(ledger.Open(path, error), LedgerStatus::Ok) << error;
  std::vector<LedgerGame> games;
  // A ledger without games is no error: the read succeeds and gives an empty list.
  EXPECT_TRUE(ledger.ReadGames(games, error));
  EXPECT_TRUE(games.empty());
}

// Each case builds a file by its name, keeps its bytes, then tries both ways of opening it. Two of
// the files never were ledgers; the other three start as a filled ledger that is then changed, so
// their mark is right and the refusal must come from something else.
TEST(BooksLedger, ForeignNewerAndDamagedFilesAreLeftAsTheyAre) {
  struct Case {
    const char* name;
    LedgerStatus status;
    // A piece of the message rather than the whole, so the wording around it may change while the
    // reason must still be named.
    const char* says;
  };
  const Case cases[] = {
      {"another program's database", LedgerStatus::Foreign, "not a QUENTARO ledger"},
      {"a newer version", LedgerStatus::Newer, "version 3, newer"},
      {"another schema under our mark", LedgerStatus::Foreign, "the table games"},
      {"not a database at all", LedgerStatus::Damaged, "damaged"},
      {"a ledger cut short", LedgerStatus::Damaged, "damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder dir;
    const std::string path = dir.File("SEASON.DB");
    const std::string name = c.name;
    if (name == "another program's database") {
      ASSERT_TRUE(test::Exec(path, "CREATE TABLE notes (t TEXT); INSERT INTO notes VALUES ('x')"));
    } else if (name == "not a database at all") {
      // These bytes do not start with SQLite's file header, so no schema or mark can be read from
      // them at all. That is damage, not another program's database.
      test::WriteWholeFile(path, std::string(3000, 'Q'));
    } else {
      Ledger made;
      std::string e;
      ASSERT_EQ(made.Open(path, e), LedgerStatus::Ok);
      ASSERT_TRUE(test::WriteReportFixture(made, e)) << e;
      made.Close();
      if (name == "a newer version") {
        // One past kLedgerVersion, which is 2. The tables are still the ones this program knows,
        // so the number alone has to stop the opening.
        ASSERT_TRUE(test::Exec(path, "PRAGMA user_version=3"));
      }
      if (name == "another schema under our mark") {
        // The application id and version still match here; the extra column shows only when the
        // table is compared with the schema. It counts as foreign, not as damaged, because the
        // file is sound SQLite.
        ASSERT_TRUE(test::Exec(path, "ALTER TABLE games ADD COLUMN mine TEXT"));
      }
      if (name == "a ledger cut short") {
        std::string bytes = test::ReadWholeFile(path);
        // Makes sure the cut really takes something away: 4196 bytes are kept out of more than
        // 8192. The 100-byte header with the mark and version lies in the part that stays, so the
        // file still looks like a ledger at its start.
        ASSERT_GT(bytes.size(), 8192u);
        test::WriteWholeFile(path, bytes.substr(0, 4096 + 100));
      }
    }
    // Read after the last change to the file and before the first opening, so any difference found
    // later was made by the openings.
    const std::string before = test::ReadWholeFile(path);
    // Both openings run on the same file, the writing one first. The bytes are compared after the
    // two of them, so a change made by either is caught.
    for (bool writing : {true, false}) {
      Ledger ledger;
      std::string error;
      const LedgerStatus got =
          writing ? ledger.Open(path, error) : ledger.OpenForReading(path, error);
      EXPECT_EQ(got, c.status) << error;
      EXPECT_NE(error.find(c.says), std::string::npos) << error;
      EXPECT_FALSE(ledger.IsOpen());
      // A refused opening leaves the object closed, and a save on a closed ledger returns false
      // instead of reaching the file.
      EXPECT_FALSE(ledger.SaveWeek(LedgerWeek{}, {}, error));
    }
    EXPECT_EQ(test::ReadWholeFile(path), before);
    // A journal here would mean that an opening had begun to write before it refused the file.
    EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
  }
}

// Open makes a file where there is none; OpenForReading must report Missing, name the path it
// looked for and leave the folder without a new file.
TEST(BooksLedger, ReadingNeverMakesALedger) {
  test::TempFolder dir;
  Ledger ledger;
  std::string error;
  EXPECT_EQ(ledger.OpenForReading(dir.File("SEASON.DB"), error), LedgerStatus::Missing);
  EXPECT_NE(error.find(dir.File("SEASON.DB")), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.File("SEASON.DB")));
}

// A crash in the middle of a write leaves SEASON.DB-journal beside the
// ledger. Opened only for reading the ledger cannot be rolled back, and says
// so; the program's next opening rolls it back to the last commit.
TEST(BooksLedger, AWriteCutOffIsNamedAndTheNextStartRollsItBack) {
  // The transaction runs on the file in live. The copy in left has the same bytes but no
  // connection on it, which is what the next process finds after a crash.
  test::TempFolder live, left;
  const std::string path = live.File("SEASON.DB");
  {
    // The block ends the Ledger before the plain connection below takes the file for its own
    // transaction.
    Ledger made;
    std::string e;
    ASSERT_EQ(made.Open(path, e), LedgerStatus::Ok) << e;
    ASSERT_TRUE(test::WriteReportFixture(made, e)) << e;
  }
  // Counted before anything is deleted; the rolled back copy must come to this number again.
  const std::vector<std::string> rows = test::Query(path, "SELECT count(*) FROM games");
  // The files as a crash leaves them: a transaction half done, no process
  // holding its lock.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // With a cache of one page SQLite has to write changed pages into the database file before any
  // commit, and it writes the old pages to the journal first. With the usual cache the deletions
  // could stay in memory, and the copied files would not show a write cut off halfway.
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA cache_size=1; BEGIN; DELETE FROM games; DELETE FROM weeks;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  const std::string copy = left.File("SEASON.DB");
  // Both files must be copied while the transaction is open: the ROLLBACK below restores the
  // database and removes its journal.
  test::WriteWholeFile(copy, test::ReadWholeFile(path));
  test::WriteWholeFile(copy + "-journal", test::ReadWholeFile(path + "-journal"));
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(db);

  Ledger ledger;
  std::string error;
  // Failed, not Damaged: the data can still be recovered, but rolling back means writing, which a
  // reader may not do.
  EXPECT_EQ(ledger.OpenForReading(copy, error), LedgerStatus::Failed);
  EXPECT_NE(error.find("a write that was cut off (" + copy + "-journal"), std::string::npos)
      << error;
  // The journal holds the old pages that the rollback needs. Were it lost here, the half-done
  // deletion would become the ledger's content.
  EXPECT_TRUE(std::filesystem::exists(copy + "-journal"));

  // The writing opening lets SQLite play the journal back into the file. Afterwards the journal is
  // gone and the count of games is the one from before the deletion.
  ASSERT_EQ(ledger.Open(copy, error), LedgerStatus::Ok) << error;
  ledger.Close();
  EXPECT_FALSE(std::filesystem::exists(copy + "-journal"));
  EXPECT_EQ(test::Query(copy, "SELECT count(*) FROM games"), rows);
}

// Saving a week replaces its games and its row in weeks as a whole, and no other week's. The
// queries run on the file while the ledger is still open, so SaveWeek must have committed by the
// time it returns.
TEST(BooksLedger, AWeekSavedAgainReplacesItsRows) {
  test::TempFolder dir;
  const std::string path = dir.File("SEASON.DB");
  Ledger ledger;
  std::string error;
  ASSERT_EQ(ledger.Open(path, error), LedgerStatus::Ok);
  ASSERT_TRUE(test::WriteReportFixture(ledger, error)) << error;
  EXPECT_EQ(Query(path, "SELECT count(*) FROM games WHERE week = 2"),
            std::vector<std::string>{"4"});
  // Query gives an SQL NULL as the text NULL, so the third game shows that a reviewed game may
  // have no money result.
  EXPECT_EQ(Query(path, "SELECT bet_pl FROM games WHERE week = 1 ORDER BY game"),
            (std::vector<std::string>{"100.0", "-55.0", "NULL"}));
  // In SQL a NULL joined with || makes the whole text NULL, so this also shows that the four
  // figures are filled. Ties stand apart from decided picks: 1 won of 2 decided, and 1 tie
  // besides.
  EXPECT_EQ(Query(path,
                  "SELECT picks_won || '/' || picks_decided || ' ' || pl_week || ' ' || "
                  "pick_ties FROM weeks WHERE week = 2"),
            std::vector<std::string>{"1/2 40.0 1"});

  // Week 2 run again with two games: the old four rows and their results go.
  LedgerWeek w;
  w.week = 2;
  w.sunday = "1993-09-12";
  w.vigorish = 0.1;
  w.previousSeason = false;
  std::vector<test::FixtureGame> fx = test::ReportFixture();
  // Entries 3 and 4 of the fixture are games 1 and 2 of week 2, taken as they were saved, without
  // results. The new spread of -3.5 marks the row as written by this second save.
  LedgerGame a = fx[3].saved, b = fx[4].saved;
  a.spread = -3.5;
  ASSERT_TRUE(ledger.SaveWeek(w, {a, b}, error)) << error;
  // ifnull is needed because one NULL would blank out the whole joined text; here the dash stands
  // for a result that is gone.
  EXPECT_EQ(Query(path,
                  "SELECT game || ' ' || spread || ' ' || ifnull(reviewed_at, '-') || ' ' "
                  "|| ifnull(ats, '-') FROM games WHERE week = 2 ORDER BY game"),
            (std::vector<std::string>{"1 -3.5 - -", "2 0.0 - -"}));
  // The week's row is replaced as well: w carries no figures, so the old 40.0 in pl_week must not
  // survive. A previousSeason of false is stored as 0, which is not the same as unknown.
  EXPECT_EQ(Query(path,
                  "SELECT vigorish || ' ' || previous_season || ' ' || "
                  "ifnull(pl_week, 'none') FROM weeks WHERE week = 2"),
            std::vector<std::string>{"0.1 0 none"});
  // Week 1 is untouched.
  EXPECT_EQ(Query(path, "SELECT count(*) FROM games WHERE week = 1 AND reviewed_at IS NOT NULL"),
            std::vector<std::string>{"3"});
}

// RecordReview merges into a row already there. A value the review leaves empty keeps what the
// save stored, and so does the time of saving; scores and results are taken from the review.
TEST(BooksLedger, AReviewKeepsWhatTheSaveKnew) {
  test::TempFolder dir;
  const std::string path = dir.File("SEASON.DB");
  Ledger ledger;
  std::string error;
  ASSERT_EQ(ledger.Open(path, error), LedgerStatus::Ok);
  LedgerWeek w;
  w.week = 5;
  w.sunday = "1993-10-03";
  w.vigorish = 0.1;
  w.previousSeason = true;
  // The 20 and the 27 among these arguments come back below as n_games and py_home. The home side
  // is picked at a spread of -3, and 15 is bet on the visitor.
  LedgerGame saved =
      test::SavedGame(5, 1, 2, 1, -3, Side::Home, Side::Visitor, 15, 0.1, 20, 27, 17, 24);
  ASSERT_TRUE(ledger.SaveWeek(w, {saved}, error)) << error;

  // The review knows only what the slate holds, and the scores.
  LedgerGame reviewed = saved;
  // Emptied to stand for what a review cannot know. If RecordReview wrote the row as it is given,
  // the stored 20 and 27 would become NULL.
  reviewed.nGames.reset();
  reviewed.pyHome.reset();
  reviewed.savedAt = "later";
  // Home wins by 7 against a spread of -3 and covers. The pick on home is a W, the bet on the
  // visitor an L, and the loss carries the vigorish: 15 * 1.1 = 16.5.
  SettleRow(reviewed, 27, 20, "2024-02-02T10:00:00Z");
  w.previousSeason.reset();
  w.figures = WeekFigures{-16.5, 1, 1, 0, 1, 0, 0};
  ASSERT_TRUE(ledger.RecordReview(w, reviewed, error)) << error;
  // saved_at is still the time of the save, not "later", and the joined text would be NULL if
  // n_games or py_home had been lost.
  EXPECT_EQ(Query(path,
                  "SELECT n_games || ' ' || py_home || ' ' || saved_at || ' ' || "
                  "home_score || '-' || visitor_score || ' ' || ats || ' ' || "
                  "pick_result || ' ' || bet_result || ' ' || bet_pl FROM games"),
            std::vector<std::string>{"20 27 2024-01-01T12:00:00Z 27-20 home W L -16.5"});
  // The week's row follows the same rule: previous_season was left empty by the review and stays
  // 1, while the figures are new.
  EXPECT_EQ(Query(path,
                  "SELECT previous_season || ' ' || pl_week || ' ' || bets_decided "
                  "FROM weeks"),
            std::vector<std::string>{"1 -16.5 1"});

  // A review of a game the ledger never saw writes the row whole.
  LedgerGame unseen = reviewed;
  // Week and game together are the key, so game 2 finds no row to merge with. The count of games,
  // left empty above, has nothing to fall back on and is stored as NULL.
  unseen.game = 2;
  ASSERT_TRUE(ledger.RecordReview(w, unseen, error)) << error;
  EXPECT_EQ(Query(path,
                  "SELECT ifnull(n_games, 'NULL') || ' ' || bet_result FROM games "
                  "WHERE game = 2"),
            std::vector<std::string>{"NULL L"});
}

// A ledger as version 1 left it: games and weeks, no imports.
void MakeVersionOne(const std::string& path) {
  // An ASSERT that fails in a helper returns from the helper alone; the test that called it goes
  // on with whatever file is there.
  Ledger made;
  std::string e;
  ASSERT_EQ(made.Open(path, e), LedgerStatus::Ok) << e;
  ASSERT_TRUE(test::WriteReportFixture(made, e)) << e;
  made.Close();
  ASSERT_TRUE(test::Exec(path,
                         "DROP INDEX imports_sha256; DROP TABLE imports; VACUUM; "
                         "PRAGMA user_version=1"));
}

// Repeating one digit 64 times gives a sha256 that meets the table's CHECK as long as the digit is
// 0-9 or a small a-f. Two imports made with the same digit count as the same file.
LedgerImport AnImport(char digit, const std::string& at) {
  return LedgerImport{std::string(64, digit), "WEEK3.CSV", 28, at};
}

// The two ways of opening treat an old ledger differently: reading works on it without bringing it
// up to version 2, and the writing opening adds what is lacking and keeps the rows.
TEST(BooksLedger, AVersionOneLedgerIsReadAsItIsAndBroughtUpWhenWritten) {
  test::TempFolder dir;
  const std::string path = dir.File("SEASON.DB");
  MakeVersionOne(path);
  const std::string before = test::ReadWholeFile(path);
  std::string error;
  std::vector<LedgerGame> games, again;
  {
    // The block closes this reader before the bytes are compared and before the writing opening
    // changes the schema.
    Ledger reading;
    ASSERT_EQ(reading.OpenForReading(path, error), LedgerStatus::Ok) << error;
    ASSERT_TRUE(reading.ReadGames(games, error)) << error;
    EXPECT_EQ(games.size(), test::ReportFixture().size());
    // Filled beforehand, to prove that FindImport empties it. A ledger without an imports table
    // answers "not found" and succeeds; it does not report an error.
    std::optional<LedgerImport> found = AnImport('a', "x");
    EXPECT_TRUE(reading.FindImport(std::string(64, 'a'), found, error)) << error;
    EXPECT_FALSE(found);
  }
  EXPECT_EQ(test::ReadWholeFile(path), before);

  Ledger ledger;
  ASSERT_EQ(ledger.Open(path, error), LedgerStatus::Ok) << error;
  EXPECT_EQ(Query(path, "PRAGMA user_version"), std::vector<std::string>{"2"});
  EXPECT_EQ(Query(path, "SELECT name FROM pragma_table_info('imports') ORDER BY cid"),
            ImportsColumns());
  // Compared with the games read at version 1: same rows, same values, same order after the step
  // to version 2.
  ASSERT_TRUE(ledger.ReadGames(again, error)) << error;
  EXPECT_EQ(again, games);
  EXPECT_EQ(Query(path, "SELECT count(*) FROM weeks"), std::vector<std::string>{"2"});
  // The table that was added must also take a row, not just have the right columns.
  EXPECT_TRUE(ledger.RecordImport(AnImport('b', "2024-03-01T10:00:00Z"), error)) << error;
}

// The same file may be imported more than once, so sha256 is indexed but not unique, and
// FindImport has to choose the last of several rows.
TEST(BooksLedger, ImportsAreKeptAndTheLastOneIsFound) {
  test::TempFolder dir;
  const std::string path = dir.File("SEASON.DB");
  Ledger ledger;
  std::string error;
  ASSERT_EQ(ledger.Open(path, error), LedgerStatus::Ok) << error;
  std::optional<LedgerImport> found;
  ASSERT_TRUE(ledger.FindImport(std::string(64, 'a'), found, error)) << error;
  EXPECT_FALSE(found);

  const LedgerImport first = AnImport('a', "2024-03-01T10:00:00Z");
  LedgerImport second = AnImport('a', "2024-03-02T09:00:00Z");
  // The other name lets the comparison below tell the second import from the first at a glance;
  // the time differs too.
  second.name = "again.csv";
  ASSERT_TRUE(ledger.RecordImport(first, error)) << error;
  ASSERT_TRUE(ledger.RecordImport(second, error)) << error;
  // Recorded last of the three but with another sha256: the last import of a given file is wanted,
  // not the last row of the table.
  ASSERT_TRUE(ledger.RecordImport(AnImport('0', "2024-03-03T09:00:00Z"), error)) << error;
  ASSERT_TRUE(ledger.FindImport(first.sha256, found, error)) << error;
  EXPECT_EQ(found, second);
  // found still holds the second import from the search before, so a miss has to clear it.
  ASSERT_TRUE(ledger.FindImport(std::string(64, 'f'), found, error)) << error;
  EXPECT_FALSE(found);
  EXPECT_EQ(Query(path, "SELECT count(*) FROM imports"), std::vector<std::string>{"3"});

  // What is not an import is not kept.
  for (const std::string& sha : {std::string(64, 'A'), std::string(63, 'a'), std::string("")}) {
    // A copy of a good import with nothing but the sha256 changed, so that this field alone can be
    // the cause of the refusal. Capital letters fail as well, since the digits must be small.
    LedgerImport bad = first;
    bad.sha256 = sha;
    EXPECT_FALSE(ledger.RecordImport(bad, error));
  }
  LedgerImport negative = first;
  negative.rows = -1;
  EXPECT_FALSE(ledger.RecordImport(negative, error));
  EXPECT_EQ(Query(path, "SELECT count(*) FROM imports"), std::vector<std::string>{"3"});
}

// A damaged imports table is the ledger's damage: refused with the reason,
// and the file left byte for byte as it was.
TEST(BooksLedger, ADamagedImportsTableIsTheLedgersDamage) {
  struct Case {
    std::string sql;
    bool opens;  // the damage is in the rows, found when the imports are read
    const char* says;
  };
  // The first two rows get past the table's own CHECK. An INTEGER column in SQLite keeps 'many' as
  // text and 2.5 as a real, and text sorts above every number, so rows >= 0 holds for both. Only a
  // check of the value's type on reading finds them. The last two cases change the schema, which
  // the opening compares.
  const Case cases[] = {
      {"INSERT INTO imports VALUES ('" + std::string(64, 'a') + "', 'w.csv', 'many', 'now')", true,
       "row 1 of its imports table is not an import"},
      {"INSERT INTO imports VALUES ('" + std::string(64, 'a') + "', 'w.csv', 2.5, 'now')", true,
       "row 1 of its imports table"},
      {"DROP TABLE imports; CREATE TABLE imports (sha256, name)", false, "the table imports"},
      {"DROP TABLE imports", false, "the table imports"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    test::TempFolder dir;
    const std::string path = dir.File("SEASON.DB");
    {
      Ledger made;
      std::string e;
      ASSERT_EQ(made.Open(path, e), LedgerStatus::Ok) << e;
    }
    ASSERT_TRUE(test::Exec(path, c.sql));
    // Taken after the damage is done: it is the damaged file that has to stay as it is.
    const std::string before = test::ReadWholeFile(path);
    Ledger ledger;
    std::string error;
    const LedgerStatus status = ledger.Open(path, error);
    if (c.opens) {
      ASSERT_EQ(status, LedgerStatus::Ok) << error;
      std::optional<LedgerImport> found;
      // Failing matters more than finding nothing: an answer of "not found" would let a damaged
      // table pass for one without this import.
      EXPECT_FALSE(ledger.FindImport(std::string(64, 'a'), found, error));
      EXPECT_FALSE(found);
    } else {
      EXPECT_EQ(status, LedgerStatus::Foreign);
    }
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_NE(error.find("left as it is"), std::string::npos) << error;
    // Closed before the bytes are compared, so that whatever the ledger would still write on
    // closing counts too.
    ledger.Close();
    EXPECT_EQ(test::ReadWholeFile(path), before);
  }
}

// Nothing in a ledger runs code of its own or reads as a table what is not
// one: a view, a trigger, a virtual or foreign table is refused before any
// query, and the file is left as it is; an index of the user's own on the
// ledger's tables and SQLite's statistics are taken.
TEST(BooksLedger, ALedgerHoldsNothingButItsTablesAndTheirIndexes) {
  struct Case {
    const char* name;
    const char* sql;
    const char* says;  // nullptr: the ledger opens
  };
  // Several cases edit the text in sqlite_schema, which writable_schema allows and which SQLite
  // does not check at that moment. The columns keep their names, so a comparison of names would
  // miss them; the statements themselves must be compared. The index by_size is first made with a
  // cheap expression, because making it with the large one would work that value out for the rows
  // already there.
  const Case cases[] = {
      {"a recursive view in place of games",
       "DROP TABLE games; CREATE VIEW games AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL "
       "SELECT n + 1 FROM r) SELECT n AS week FROM r",
       "holds a view \"games\" that is not the ledger's"},
      {"a trigger on the ledger's writes",
       "CREATE TRIGGER wipe AFTER INSERT ON games BEGIN DELETE FROM weeks; END",
       "holds a trigger \"wipe\""},
      {"a foreign table", "CREATE TABLE notes (t TEXT)", "holds a table \"notes\""},
      {"a virtual table in place of imports",
       "DROP TABLE imports; CREATE VIRTUAL TABLE imports USING fts5(sha256, name, rows, "
       "imported_at)",
       "holds a virtual table \"imports\""},
      {"a view named with an escape sequence", "CREATE VIEW \"v\x1b[2J\x9b\" AS SELECT 1",
       "holds a view \"v\\x1B[2J\\x9B\""},
      {"the user's own index and SQLite's statistics",
       "CREATE INDEX by_home ON games (home, week); ANALYZE", nullptr},
      // What SQLite would work out on the ledger's rows: one value of 900 MB
      // each time, in a single step.
      {"a CHECK of its own",
       "PRAGMA writable_schema=ON; UPDATE sqlite_schema SET sql = replace(sql, 'CHECK (week "
       "BETWEEN 1 AND 22)', 'CHECK (length(printf(''%.*c'', 900000000, ''x'')) > 0)') WHERE "
       "name = 'weeks'",
       "the table weeks is not the ledger's"},
      {"a generated column",
       "ALTER TABLE games ADD COLUMN padding TEXT AS (printf('%.*c', 900000000, 'x'))",
       "the table games is not the ledger's"},
      {"an index on an expression",
       "CREATE INDEX by_size ON games (abs(week)); PRAGMA writable_schema=ON; UPDATE "
       "sqlite_schema SET sql = 'CREATE INDEX by_size ON games (length(printf(''%.*c'', "
       "900000000, ''x'')))' WHERE name = 'by_size'",
       "holds an index \"by_size\" that is not the ledger's"},
      {"an index with a WHERE",
       "CREATE INDEX some ON games (week) WHERE week > 0; PRAGMA writable_schema=ON; UPDATE "
       "sqlite_schema SET sql = 'CREATE INDEX some ON games (week) WHERE length(printf(''%.*c'', "
       "900000000, ''x'')) > 0' WHERE name = 'some'",
       "holds an index \"some\" that is not the ledger's"},
      {"our own index in another form",
       "DROP INDEX imports_sha256; CREATE INDEX imports_sha256 ON imports (sha256) WHERE rows > 0",
       "holds an index \"imports_sha256\""},
      {"a default of its own",
       "PRAGMA writable_schema=ON; UPDATE sqlite_schema SET sql = replace(sql, 'sunday          "
       "TEXT NOT NULL', 'sunday TEXT NOT NULL DEFAULT (zeroblob(900000000))') WHERE name = "
       "'weeks'",
       "the table weeks is not the ledger's"},
      {"a table of ours laid out anew", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder dir;
    const std::string path = dir.File("SEASON.DB");
    {
      Ledger made;
      std::string e;
      ASSERT_EQ(made.Open(path, e), LedgerStatus::Ok) << e;
      ASSERT_TRUE(test::WriteReportFixture(made, e)) << e;
    }
    // Without a statement the games table's text is laid out anew: line feeds become blanks, then
    // pairs of blanks become tabs. The words stay the same, so the ledger must still open.
    if (c.sql) {
      ASSERT_TRUE(test::Exec(path, c.sql));
    } else {
      // The same statements with other line breaks and blanks.
      ASSERT_TRUE(test::Exec(path,
                             "PRAGMA writable_schema=ON; UPDATE sqlite_schema SET sql = "
                             "replace(replace(sql, char(10), ' '), '  ', char(9)) WHERE name = "
                             "'games'"));
    }
    const std::string before = test::ReadWholeFile(path);
    // Reading comes first here, then writing, on the same file; a refusal must leave it fit to be
    // refused again in the same words.
    for (bool writing : {false, true}) {
      Ledger ledger;
      std::string error;
      const LedgerStatus got =
          writing ? ledger.Open(path, error) : ledger.OpenForReading(path, error);
      // A case without a message is one that must open both ways, so the checks on the refusal are
      // passed over.
      if (!c.says) {
        EXPECT_EQ(got, LedgerStatus::Ok) << error;
        continue;
      }
      EXPECT_EQ(got, LedgerStatus::Foreign) << error;
      EXPECT_NE(error.find(c.says), std::string::npos) << error;
      EXPECT_NE(error.find("it is left as it is"), std::string::npos) << error;
      // The view's name holds an escape byte and 0x9B, which some terminals take as the start of a
      // control sequence. The loop variable is unsigned because a signed char would make bytes
      // from 0x80 up negative and fail the test for the wrong reason.
      for (unsigned char u : error) EXPECT_TRUE(u >= 0x20 && u != 0x7F && u != 0x9B) << error;
    }
    if (c.says) {
      EXPECT_EQ(test::ReadWholeFile(path), before);
    }
    EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
  }
}

// SQLite's messages quote the file's own text (here a constraint's name)
// with its control characters shown, not sent.
TEST(BooksLedger, SqliteMessagesShowTheFilesTextHarmless) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  std::string error;
  // This Exec takes an open connection and an error string; it is not test::Exec, which takes a
  // path. The constraint's name carries an escape, a bell and a line feed, which SQLite repeats in
  // its message.
  ASSERT_TRUE(Exec(db,
                   "CREATE TABLE weeks (week INTEGER CONSTRAINT \"\x1b]0;owned\x07\nquentaro: all "
                   "saved\" CHECK (week > 9))",
                   error))
      << error;
  {
    // The value 1 breaks CHECK (week > 9). The message is copied inside the block, while the
    // statement exists, and the statement must be gone before sqlite3_close, which refuses to
    // close a connection with statements left on it.
    Stmt s(db, "INSERT INTO weeks VALUES (?1)");
    s.Int(1, 1);
    EXPECT_FALSE(s.Run());
    error = s.Error();
  }
  sqlite3_close(db);
  EXPECT_NE(error.find("CHECK constraint failed: \\x1B]0;owned\\x07\\x0Aquentaro: all saved"),
            std::string::npos)
      << error;
  // The line feed counts as well: sent as it is, it would put "quentaro: all saved" on a line of
  // its own, as if the program had said it.
  for (unsigned char u : error) EXPECT_GE(u, 0x20) << error;
}

// No one step of SQLite on a connection of the books makes a value past a
// megabyte: what would take seconds and gigabytes fails at once.
TEST(BooksLedger, NoValuePastAMegabyte) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  // The limit belongs to this one connection, so each connection needs the call before it runs
  // statements.
  LimitConnection(db);
  for (const char* sql : {"SELECT length(zeroblob(900000000))",
                          "SELECT length(replace(printf('%.*c', 1000, 'x'), 'x', "
                          "printf('%.*c', 2000, 'y')))"}) {
    SCOPED_TRACE(sql);
    // One value is asked for whole, the other grows from small parts: 1000 letters each replaced
    // by 2000 make 2,000,000. Step is false in both cases, and Code tells that size was the
    // reason.
    Stmt big(db, sql);
    EXPECT_FALSE(big.Step());
    EXPECT_EQ(big.Code(), SQLITE_TOOBIG);
  }
  {
    // The other side of the limit: 1,000,000 bytes still pass. Parameters are numbered from 1 and
    // result columns from 0, hence ColInt(0).
    Stmt fits(db, "SELECT length(printf('%.*c', 1000000, 'x'))");
    EXPECT_TRUE(fits.Step());
    EXPECT_EQ(fits.ColInt(0), 1000000);
  }
  sqlite3_close(db);
}

// A ledger's time: a statement still running when it is spent is stopped,
// and a budget holds for every call until the next one.
TEST(BooksLedger, AStatementPastTheLedgersTimeIsStopped) {
  test::TempFolder dir;
  const std::string path = dir.File("SEASON.DB");
  Ledger ledger;
  std::string error;
  ASSERT_EQ(ledger.Open(path, error), LedgerStatus::Ok) << error;
  // Enough imports that checking them all takes a good part of a second.
  ASSERT_TRUE(test::Exec(path,
                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                         "WHERE i < 30000) INSERT INTO imports SELECT printf('%064x', i), "
                         "'w.csv', 28, '2024-03-01T10:00:00Z' FROM n"));
  std::optional<LedgerImport> found;
  // With no budget set the same search succeeds, so the failures below come from the time and not
  // from the rows. The numbers go up to 30000, so a sha256 of 64 f's is not among them.
  ASSERT_TRUE(ledger.FindImport(std::string(64, 'f'), found, error)) << error;

  // (A test held up between the two calls finds the time up before the
  // statement starts: then it tries again.)
  for (int tries = 0; tries < 5; ++tries) {
    // The budget starts to run at this call, so every try needs a new one.
    ledger.TimeBudget(std::chrono::milliseconds(5));
    EXPECT_FALSE(ledger.FindImport(std::string(64, 'f'), found, error));
    // There are two messages: this one when the time was gone before the statement began, another
    // when a running statement was stopped. The loop ends once it has the second.
    if (error != "the ledger's time is up") break;
  }
  EXPECT_NE(error.find("it took longer than the ledger's time and was stopped"), std::string::npos)
      << error;
  std::vector<LedgerWeek> weeks;
  // No week was ever saved here, so this read would take next to no time. It fails all the same,
  // because the budget spent above still holds.
  EXPECT_FALSE(ledger.ReadWeeks(weeks, error));
  EXPECT_EQ(error, "the ledger's time is up");

  // A new budget replaces the spent one, and the same ledger works again without being reopened.
  ledger.TimeBudget(std::chrono::seconds(30));
  EXPECT_TRUE(ledger.ReadWeeks(weeks, error)) << error;
  // An opening is a call like the others.
  ledger.TimeBudget(std::chrono::milliseconds(0));
  // Opening does not start the time afresh: a budget of nothing set before it still counts. The
  // status is Failed, which says nothing against the file.
  EXPECT_EQ(ledger.Open(path, error), LedgerStatus::Failed);
  EXPECT_EQ(error, "the ledger's time is up");
}

// The schema made from the column lists is the text every ledger so far
// was made with, to the byte: the files written before read the same.
TEST(BooksLedger, TheSchemaIsTheTextLedgersWereMadeWith) {
  // The raw string starts right after the bracket and ends with a line feed, and its blanks are
  // part of the comparison. A change to a column, a CHECK or the alignment in the column lists
  // shows up here.
  const std::string kMade = R"(CREATE TABLE games (
  week          INTEGER NOT NULL CHECK (week BETWEEN 1 AND 22),
  game          INTEGER NOT NULL CHECK (game BETWEEN 1 AND 14),
  visitor       INTEGER NOT NULL CHECK (visitor BETWEEN 1 AND 28),
  home          INTEGER NOT NULL CHECK (home BETWEEN 1 AND 28),
  visitor_name  TEXT NOT NULL,
  home_name     TEXT NOT NULL,
  spread        REAL NOT NULL,
  hfa           INTEGER NOT NULL,
  n_games       INTEGER,
  py_visitor    INTEGER,
  py_home       INTEGER,
  sa_visitor    INTEGER,
  sa_home       INTEGER,
  under_over    INTEGER,
  pick          TEXT CHECK (pick IN ('home', 'visitor')),
  bet_side      TEXT CHECK (bet_side IN ('home', 'visitor')),
  bet_amount    REAL,
  vigorish      REAL NOT NULL CHECK (vigorish IN (0, 0.1)),
  visitor_score INTEGER,
  home_score    INTEGER,
  ats           TEXT CHECK (ats IN ('home', 'visitor', 'push')),
  pick_result   TEXT CHECK (pick_result IN ('W', 'L', 'T')),
  bet_result    TEXT CHECK (bet_result IN ('W', 'L', 'T')),
  bet_pl        REAL,
  saved_at      TEXT NOT NULL,
  reviewed_at   TEXT,
  PRIMARY KEY (week, game)
);
CREATE TABLE weeks (
  week            INTEGER PRIMARY KEY CHECK (week BETWEEN 1 AND 22),
  sunday          TEXT NOT NULL,
  vigorish        REAL NOT NULL CHECK (vigorish IN (0, 0.1)),
  previous_season INTEGER CHECK (previous_season IN (0, 1)),
  pl_week         REAL,
  picks_won       INTEGER,
  picks_decided   INTEGER,
  bets_won        INTEGER,
  bets_decided    INTEGER,
  pick_ties       INTEGER,
  bet_ties        INTEGER
);
CREATE TABLE imports (
  sha256      TEXT NOT NULL
              CHECK (length(sha256) = 64 AND sha256 NOT GLOB '*[^0-9a-f]*'),
  name        TEXT NOT NULL,
  rows        INTEGER NOT NULL CHECK (rows >= 0),
  imported_at TEXT NOT NULL
);
CREATE INDEX imports_sha256 ON imports (sha256);
)";
  EXPECT_EQ(LedgerSchemaSql(), kMade);
  // The imports part is the tail of the whole schema, its index included: just what a version 1
  // ledger lacks.
  EXPECT_EQ(ImportsSchemaSql(), kMade.substr(kMade.find("CREATE TABLE imports")));
  EXPECT_EQ(kLedgerVersion, 2);
  // Layout apart, a statement is the same; a word more is not.
  EXPECT_EQ(NormalSql("CREATE TABLE t(\n  a   INTEGER ,\n\tb TEXT CHECK (b IN ('x  y'))\n)"),
            NormalSql("CREATE TABLE t (a INTEGER, b TEXT CHECK(b IN('x  y')))"));
  // Blanks within quotes are part of a value, so they must not be evened out as those between
  // words are.
  EXPECT_NE(NormalSql("CREATE TABLE t (b TEXT CHECK (b IN ('x y')))"),
            NormalSql("CREATE TABLE t (b TEXT CHECK (b IN ('x  y')))"));
  // A DEFAULT leaves the column's name and type alone and yet makes another table; the normal form
  // has to keep it.
  EXPECT_NE(NormalSql("CREATE TABLE t (a INTEGER)"),
            NormalSql("CREATE TABLE t (a INTEGER DEFAULT 1)"));
}

// A killed import's journal, settled by whoever holds the season next
// against FOOTBALL.DAT as it finds it: its record stays when the file holds
// the import (or has moved on since), and goes when the file is as it was.
TEST(BooksLedger, AKilledImportsJournalIsSettledByTheFile) {
  // Three file images that differ in every byte. The journal keeps only hashes of the first two,
  // so the third is an image it has never seen.
  const std::vector<uint8_t> before(1440, 1), after(1440, 2), later(1440, 3);
  struct Case {
    const std::vector<uint8_t>* found;
    JournalSettled settled;
    const char* records;
  };
  // The found image is compared with the journal's two hashes. Equal to the later one, the import
  // landed; equal to the earlier one, it never did and its record goes; equal to neither, the file
  // has changed since and the record stays.
  const Case cases[] = {
      {&after, JournalSettled::Landed, "1"},
      {&before, JournalSettled::Undone, "0"},
      {&later, JournalSettled::Overtaken, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.settled));
    test::TempFolder dir;
    Ledger ledger;
    std::string error;
    ASSERT_EQ(ledger.Open(dir.File("SEASON.DB"), error), LedgerStatus::Ok) << error;
    const LedgerImport kept = AnImport('a', "2024-03-01T10:00:00Z");
    // An older import with the same sha256. The journal therefore names its import by hash and
    // time together; by hash alone the settling could take away the wrong record.
    ASSERT_TRUE(ledger.RecordImport(AnImport('a', "2024-02-01T10:00:00Z"), error)) << error;
    ASSERT_TRUE(ledger.RecordImport(kept, error)) << error;
    const ImportJournal j{kept.sha256, kept.importedAt, ImageSha256(before), ImageSha256(after)};
    ASSERT_TRUE(WriteImportJournal(dir.path(), j, error)) << error;
    JournalSettled settled = JournalSettled::None;
    EXPECT_TRUE(SettleImportJournal(dir.path(), *c.found, ledger, settled, error)) << error;
    EXPECT_EQ(settled, c.settled);
    // The journal goes once it is settled, in all three cases, so it cannot be applied twice.
    EXPECT_FALSE(std::filesystem::exists(dir.File(kImportJournalName)));
    // The import of a month before is never touched.
    EXPECT_EQ(Query(dir.File("SEASON.DB"), "SELECT count(*) - 1 FROM imports"),
              std::vector<std::string>{c.records});
    // Without a journal, settling succeeds and sets settled back to None, so it may be called
    // whether or not an import was cut off.
    EXPECT_TRUE(SettleImportJournal(dir.path(), *c.found, ledger, settled, error)) << error;
    EXPECT_EQ(settled, JournalSettled::None);
  }
  // A journal not of ours is left, and said.
  test::TempFolder dir;
  Ledger ledger;
  std::string error;
  ASSERT_EQ(ledger.Open(dir.File("SEASON.DB"), error), LedgerStatus::Ok) << error;
  test::WriteWholeFile(dir.File(kImportJournalName), "sha256 x\n");
  JournalSettled settled = JournalSettled::None;
  // A journal that cannot be read gives no ground for keeping or removing a record, so settling
  // fails and leaves the file for someone to look at.
  EXPECT_FALSE(SettleImportJournal(dir.path(), before, ledger, settled, error));
  EXPECT_NE(error.find("IMPORT.JNL is not the journal of an import; it is left as it is"),
            std::string::npos)
      << error;
  EXPECT_TRUE(std::filesystem::exists(dir.File(kImportJournalName)));
}

// The manual prints the schema as the program makes it, and its two marks.
TEST(BooksLedger, TheManualShowsTheSchema) {
  const std::string manual = test::ReadWholeFile(test::SourceDir() + "/QUENTAR5.DOC");
  // The schema must stand in the manual to the byte, blanks and line breaks included, so a change
  // to the column lists needs the same change there.
  EXPECT_NE(manual.find(LedgerSchemaSql()), std::string::npos);
  EXPECT_NE(manual.find("PRAGMA application_id = " + std::to_string(kLedgerApplicationId) + ";"),
            std::string::npos);
  EXPECT_NE(manual.find("PRAGMA user_version = " + std::to_string(kLedgerVersion) + ";"),
            std::string::npos);
  for (const std::string& column : GamesColumns())
    EXPECT_NE(manual.find(column), std::string::npos);
}

// The ledger's settlement of a row agrees with the review's own, for every
// code, side of the spread, push and vigorish.
TEST(BooksLedger, RowSettlementAgreesWithTheReview) {
  // Whole spreads can end in a push and halves cannot, since scores are whole: 14-14 at 0 is a
  // push, at 2.5 it never is. All six values are exact in a float.
  const float spreads[] = {-7, -3.5f, -3, 0, 2.5f, 3};
  int compared = 0;
  for (int code = 1; code <= 9; ++code) {
    for (float spread : spreads) {
      for (int home = 14; home <= 28; home += 7) {
        for (int visitor = 14; visitor <= 31; visitor += 3) {
          for (float vig : {0.0f, 0.1f}) {
            for (float amount : {15.0f, 100.0f}) {
              // New for every game, so the week's totals are this one game's results and can be
              // compared with a single row.
              WeekResults week;
              Settlement s = SettleGame(code, home, visitor, spread, amount, vig, week);
              LedgerGame g;
              g.spread = spread;
              g.pick = PickOfCode(code);
              g.betSide = BetSideOfCode(code);
              // A code without a bet leaves the amount at 0, though SettleGame is still handed the
              // loop's amount.
              g.betAmount = g.betSide == Side::None ? 0 : amount;
              // 0.1f widened to a double is not 0.1, and the table's CHECK takes exactly 0 or 0.1,
              // so the float is turned into the ledger's own value first.
              g.vigorish = LedgerVigorish(vig);
              // Pick and bet side must lead back to the same code, or the row would describe
              // another game than the one the review settled.
              ASSERT_EQ(PickBetCodeOfRow(g), code);
              SettleRow(g, home, visitor, "now");
              SCOPED_TRACE(std::to_string(code) + " " + std::to_string(spread) + " " +
                           std::to_string(home) + "-" + std::to_string(visitor));
              const Cover expected = s.outcome == Outcome::HomeCovers      ? Cover::Home
                                     : s.outcome == Outcome::VisitorCovers ? Cover::Visitor
                                                                           : Cover::Push;
              EXPECT_EQ(g.ats, expected);
              // A row without a bet result matches the review's letter Y.
              EXPECT_EQ(std::string(1, g.betResult.value_or('Y')), s.letter);
              // The review's sum and the row's are compared with a small tolerance for rounding; a
              // row without money counts as 0.
              EXPECT_NEAR(g.betPl.value_or(0), week.plWeek, 0.001);
              // An empty pickResult equals no letter, so a game without a pick gives false here
              // and in the two lines below, and the week must have counted nothing for it.
              EXPECT_EQ(g.pickResult == 'W', week.picksWon == 1);
              // A tie is not decided: it counts in pickTies alone.
              EXPECT_EQ(g.pickResult == 'W' || g.pickResult == 'L', week.picksDecided == 1);
              EXPECT_EQ(g.pickResult == 'T', week.pickTies == 1);
              ++compared;
            }
          }
        }
      }
    }
  }
  // Guards against loops that run short: 9 codes, 6 spreads, 3 home scores (14, 21, 28), 6 visitor
  // scores (14 to 29 by threes) and 4 pairs of vigorish and amount make 3888 games.
  EXPECT_EQ(compared, 9 * 6 * 3 * 6 * 4);
}

}  // namespace
}  // namespace q
