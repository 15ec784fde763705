/*
 * Runs SQLite statements and keeps one result code per statement, which later calls consult. A
 * failed prepare or bind stays in that code, so binds can be chained unchecked and Step then
 * refuses to run. Reset comes before a statement is bound and run again.
 */
#include "books/statement.h"

#include "common/shown_text.h"

namespace q {

std::string SqliteMessage(sqlite3* db, int rc) {
  if ((rc & 0xFF) == SQLITE_INTERRUPT)
    return "it took longer than the ledger's time and was stopped";
  // sqlite3_errmsg describes the connection's latest call, so ask before making another.
  return QuotedText(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
}

bool IsDamage(int rc) {
  // Extended codes keep the primary one in their low byte: 267 (SQLITE_CORRUPT_VTAB) gives 11,
  // SQLITE_CORRUPT.
  const int primary = rc & 0xFF;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool Exec(sqlite3* db, const char* sql, std::string& error) {
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return true;
  error = SqliteMessage(db, rc);
  return false;
}

Stmt::Stmt(sqlite3* db, const std::string& sql) : db_(db) {
  rc_ = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &st_, nullptr);
}

Stmt& Stmt::Int(int i, long long v) {
  Keep(sqlite3_bind_int64(st_, i, v));
  return *this;
}

Stmt& Stmt::Real(int i, double v) {
  Keep(sqlite3_bind_double(st_, i, v));
  return *this;
}

Stmt& Stmt::Text(int i, const std::string& v) {
  // SQLITE_TRANSIENT has SQLite copy the text, so v may be a temporary.
  Keep(sqlite3_bind_text(st_, i, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT));
  return *this;
}

Stmt& Stmt::Null(int i) {
  Keep(sqlite3_bind_null(st_, i));
  return *this;
}

bool Stmt::Step() {
  // Stepping past SQLITE_DONE would start the statement over.
  if (!Ok() || rc_ == SQLITE_DONE) return false;
  rc_ = sqlite3_step(st_);
  return rc_ == SQLITE_ROW;
}

bool Stmt::Run() {
  // A row leaves SQLITE_ROW, so Run then returns false.
  Step();
  return rc_ == SQLITE_DONE;
}

void Stmt::Reset() {
  sqlite3_reset(st_);
  // Bindings outlive sqlite3_reset; cleared, an unbound parameter reads as NULL.
  sqlite3_clear_bindings(st_);
  rc_ = SQLITE_OK;
}

std::string Stmt::ColText(int c) const {
  // Fetch the text before its byte count, since fetching may convert the value.
  const unsigned char* t = sqlite3_column_text(st_, c);
  return t ? std::string(reinterpret_cast<const char*>(t),
                         static_cast<size_t>(sqlite3_column_bytes(st_, c)))
           : std::string();
}

void LimitConnection(sqlite3* db) {
  struct Cap {
    int limit, value;
  };
  // The ledger's longest text is a time stamp; its longest statement a few
  // kilobytes of its own schema; its widest table 26 columns.
  static constexpr Cap kCaps[] = {
      {SQLITE_LIMIT_LENGTH, kLongestValue},
      {SQLITE_LIMIT_SQL_LENGTH, 100000},
      {SQLITE_LIMIT_COLUMN, 100},
      {SQLITE_LIMIT_EXPR_DEPTH, 100},
      {SQLITE_LIMIT_COMPOUND_SELECT, 10},
      {SQLITE_LIMIT_VDBE_OP, 100000},
      {SQLITE_LIMIT_FUNCTION_ARG, 8},
      {SQLITE_LIMIT_ATTACHED, 0},
      {SQLITE_LIMIT_LIKE_PATTERN_LENGTH, 1000},
      {SQLITE_LIMIT_VARIABLE_NUMBER, 100},
      {SQLITE_LIMIT_TRIGGER_DEPTH, 1},
      {SQLITE_LIMIT_WORKER_THREADS, 0},
  };
  for (const Cap& c : kCaps) sqlite3_limit(db, c.limit, c.value);
}

}  // namespace q
