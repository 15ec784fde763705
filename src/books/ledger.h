// The season ledger SEASON.DB: an SQLite database beside FOOTBALL.DAT with
// one row per game of every saved slate, one row per week run and one row
// per statistics file imported, kept for the season's report, the import's
// check for a file imported before, and the user's own queries.
//
// The schema (ledger_columns.cpp) is stable and described in the manual. A
// database that is not this schema, of a newer version, or damaged is
// reported and left exactly as it is, and so is one whose schema holds
// anything but the ledger's tables as it makes them, to the letter, and
// plain indexes on their columns (a view, a trigger, a virtual table, a
// CHECK or a generated column of its own, an index on an expression or
// with a WHERE): a ledger runs no code of its own, and no value in it
// grows past a megabyte. A ledger of version 1
// (no imports table) opened for writing is brought up to version 2 in
// place, in one transaction; opened for reading it is read as it is.
// Writes go through a rollback journal with synchronous=FULL, each call in
// one transaction. Every call returns false (or a status) with a reason;
// nothing is thrown, and no call takes longer than its time (TimeBudget).
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "books/file_slate.h"
#include "books/ledger_game.h"

struct sqlite3;

namespace q {

inline constexpr const char* kLedgerFileName = "SEASON.DB";
inline constexpr int kLedgerVersion = 2;                 // PRAGMA user_version
inline constexpr int kLedgerApplicationId = 0x51543933;  // PRAGMA application_id, "QT93"
// What one call of the ledger may take, unless a time budget says otherwise.
inline constexpr std::chrono::milliseconds kLedgerCallTime{10000};

enum class LedgerStatus {
  Ok,
  Missing,  // no file there (reading only: a write opening creates it)
  Foreign,  // not this program's ledger, or another schema
  Newer,    // a later version of the schema
  Damaged,  // not a database, or one that fails its check
  Failed,   // cannot be opened or written (permissions, locks, the disk)
};

// One import of a statistics file.
struct LedgerImport {
  std::string sha256;      // the file's content's SHA-256, 64 lowercase hex digits
  std::string name;        // the file's name as the import was given it
  int rows = 0;            // the rows imported
  std::string importedAt;  // when, as ISO 8601 text (NowUtc())

  bool operator==(const LedgerImport&) const = default;
};

// A reviewed game's final score as the ledger keeps it.
struct LedgerScore {
  int week = 0, visitor = 0, home = 0;
  int visitorScore = 0, homeScore = 0;

  bool operator==(const LedgerScore&) const = default;
};

// What a reconciliation changed.
struct ReconcileCount {
  int rowsWritten = 0;  // game rows written or rewritten from the slate
  int rowsRemoved = 0;  // rows of the week that the slate no longer holds
  bool weekWritten = false;
};

class Ledger {
 public:
  Ledger() = default;
  ~Ledger();
  Ledger(const Ledger&) = delete;
  Ledger& operator=(const Ledger&) = delete;

  // Opens the ledger for writing; a missing file becomes a new, empty ledger.
  LedgerStatus Open(const std::string& path, std::string& error);
  // Opens an existing ledger for reading only; nothing is created.
  LedgerStatus OpenForReading(const std::string& path, std::string& error);
  bool IsOpen() const { return db_ != nullptr; }
  void Close();

  // The time the ledger may take: every call from now on, together, until
  // the next TimeBudget. A statement still running then is stopped, and its
  // call and those after it fail with the reason. Without a budget each call
  // may take kLedgerCallTime.
  void TimeBudget(std::chrono::milliseconds total);

  // The plays summary's save: the week's row and its games' rows, replacing
  // whatever the ledger held for that week.
  bool SaveWeek(const LedgerWeek& week, const std::vector<LedgerGame>& games, std::string& error);
  // A reviewed game: its row's review half and the week's figures. A row the
  // ledger lacks, or whose saved half differs, is written whole from `game`.
  bool RecordReview(const LedgerWeek& week, const LedgerGame& game, std::string& error);
  // Brings the ledger's rows of the file's last week run in line with the
  // slate: rows written as the slate holds them where they are missing or
  // differ, results cleared where the slate has none, results written as the
  // review marks tell where the ledger lacks them. `now` stamps what it writes.
  bool Reconcile(const FileSlate& slate, const std::string& now, ReconcileCount* count,
                 std::string& error);

  bool ReadGames(std::vector<LedgerGame>& out, std::string& error) const;
  bool ReadWeeks(std::vector<LedgerWeek>& out, std::string& error) const;
  // The final scores of the team's reviewed games whose scores the ledger
  // knows (0 to 999), by week.
  bool ReadScores(int team, std::vector<LedgerScore>& out, std::string& error) const;

  // The last import of a file whose content has this SHA-256, or nullopt
  // when none was (also in a ledger of version 1 opened for reading). A row
  // that is not what the ledger writes is the ledger's damage: false, with
  // the reason.
  bool FindImport(const std::string& sha256, std::optional<LedgerImport>& found,
                  std::string& error) const;
  // Keeps one import (an import done again is a row of its own).
  bool RecordImport(const LedgerImport& row, std::string& error);
  // Removes the last record of an import with this SHA-256 and time (an
  // import that never reached FOOTBALL.DAT); none there is no error.
  bool RemoveImport(const std::string& sha256, const std::string& importedAt, std::string& error);

 private:
  LedgerStatus OpenWith(const std::string& path, bool writing, std::string& error);
  bool StartCall(std::string& error) const;  // false: the budget is spent
  bool Ready(std::string& error) const;      // open, and time left
  sqlite3* db_ = nullptr;
  mutable std::chrono::steady_clock::time_point deadline_{};  // the running call's end
  bool budget_ = false;                                       // TimeBudget sets deadline_
  std::string path_;
  bool blank_ = false;    // opened for reading: an empty database with no ledger yet
  bool imports_ = false;  // the ledger has its imports table (version 2)
};

// SQLite's set-up for a program that opens one small ledger, before it
// opens any: the page cache takes the ledger's few pages one by one as they
// are read, not room for twenty at its opening.
void SetUpLedgerLibrary();

// The statements that make a new ledger, as the manual shows them.
const std::string& LedgerSchemaSql();
// The statements version 2 added (the end of LedgerSchemaSql()).
const std::string& ImportsSchemaSql();
// Column names of the tables, in order.
const std::vector<std::string>& GamesColumns();
const std::vector<std::string>& WeeksColumns();
const std::vector<std::string>& ImportsColumns();
// Whether the games' column of this name held text where a number belongs.
bool HeldNotANumber(const LedgerGame& g, const std::string& column);

}  // namespace q
