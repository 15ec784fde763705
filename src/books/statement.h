// The books' one way of talking to SQLite: a prepared statement whose
// values all go in through bound parameters, a transaction that rolls back
// unless committed, and SQLite's messages made harmless to show. The ledger
// and the report's reader both use it; nothing above the books includes
// sqlite3.h.
#pragma once

#include <sqlite3.h>

#include <optional>
#include <string>

namespace q {

// SQLite's message on an error, as a message may quote it: it may carry
// text of the ledger's own (a constraint's name, a trigger's RAISE).
std::string SqliteMessage(sqlite3* db, int rc);

// A code that says the file is not a database, or a damaged one.
bool IsDamage(int rc);

// Runs statements that give no rows; false with SQLite's reason.
bool Exec(sqlite3* db, const char* sql, std::string& error);

// One prepared statement.
class Stmt {
 public:
  Stmt(sqlite3* db, const std::string& sql);
  ~Stmt() { sqlite3_finalize(st_); }
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;

  bool Ok() const { return rc_ == SQLITE_OK || rc_ == SQLITE_ROW || rc_ == SQLITE_DONE; }
  int Code() const { return rc_; }

  Stmt& Int(int i, long long v);
  Stmt& Real(int i, double v);
  Stmt& Text(int i, const std::string& v);
  Stmt& Null(int i);
  Stmt& Int(int i, const std::optional<int>& v) { return v ? Int(i, *v) : Null(i); }
  Stmt& Real(int i, const std::optional<double>& v) { return v ? Real(i, *v) : Null(i); }
  Stmt& Text(int i, const char* v) { return Text(i, std::string(v)); }
  Stmt& Text(int i, const std::optional<std::string>& v) { return v ? Text(i, *v) : Null(i); }
  // Empty text is stored as NULL.
  Stmt& TextOrNull(int i, const std::string& v) { return v.empty() ? Null(i) : Text(i, v); }

  // One step: true with a row, false when done or on an error (see Ok()).
  bool Step();
  // Runs a statement that gives no rows.
  bool Run();
  void Reset();

  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL.
  int Type(int c) const { return sqlite3_column_type(st_, c); }
  bool IsNull(int c) const { return Type(c) == SQLITE_NULL; }
  long long ColInt(int c) const { return sqlite3_column_int64(st_, c); }
  double ColReal(int c) const { return sqlite3_column_double(st_, c); }
  std::string ColText(int c) const;
  std::string Error() const { return SqliteMessage(db_, rc_); }

 private:
  void Keep(int rc) {
    if (rc_ == SQLITE_OK && rc != SQLITE_OK) rc_ = rc;
  }
  sqlite3* db_;
  sqlite3_stmt* st_ = nullptr;
  int rc_ = SQLITE_OK;
};

// A transaction (BEGIN IMMEDIATE) that rolls back unless committed.
class Transaction {
 public:
  Transaction(sqlite3* db, std::string& error) : db_(db) {
    open_ = Exec(db, "BEGIN IMMEDIATE", error);
  }
  ~Transaction() {
    if (open_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  bool Begun() const { return open_; }
  bool Commit(std::string& error) {
    if (!Exec(db_, "COMMIT", error)) return false;
    open_ = false;
    return true;
  }

 private:
  sqlite3* db_;
  bool open_ = false;
};

// The longest value SQLite makes or loads on a connection of the books
// (1 MiB); a longer text of a ledger is read a piece at a time.
inline constexpr int kLongestValue = 1 << 20;

// What no ledger of ours comes near, on every connection the books open:
// no single value past a megabyte, no statement, expression or list past a
// size of ours, so that no one step can run for seconds or take gigabytes.
void LimitConnection(sqlite3* db);

}  // namespace q
