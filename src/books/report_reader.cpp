#include "books/report_reader.h"

#include "books/ledger_columns.h"
#include "books/statement.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>

namespace q {

namespace {

// The query of a table: the rowid, then every column the report reads. With
// `whole` it takes every value itself (each within SQLite's length limit);
// otherwise a number column's value only where it is a number (and the
// word 'text' where it is not), a text column's type only, the texts then
// read one by one. In the file's own order, sorted here: SQLite's sorter
// would spill a large table to temporary files.
template <typename Row>
std::string TableQuery(const StoredTable<Row>& t, bool whole) {
  std::string sql = "SELECT rowid";
  for (const StoredColumn<Row>& c : t.columns) {
    const std::string name = c.name;
    if (!c.read) sql += ", NULL";
    else if (whole) sql += ", " + name;
    else if (c.HoldsNumbers())
      sql += ", CASE WHEN typeof(" + name + ") IN ('integer', 'real', 'null') THEN " + name +
             " ELSE 'text' END";
    else sql += ", typeof(" + name + ")";
  }
  return sql + " FROM " + t.name;
}

// At most kReportTextBytes of a text, cut at the start of a character,
// with "..." when cut.
std::string Cut(std::string text, size_t whole) {
  if (text.size() > kReportTextBytes) text.resize(kReportTextBytes);
  if (text.size() == whole) return text;
  while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
  if (!text.empty() && static_cast<unsigned char>(text.back()) >= 0xC0) text.pop_back();
  return text + "...";
}

// One free text column read through SQLite's incremental reader: only its
// first kReportTextBytes bytes are ever taken from the file.
class CutText {
 public:
  CutText(sqlite3* db, const char* table, const char* column)
      : db_(db), table_(table), column_(column) {}
  ~CutText() { sqlite3_blob_close(blob_); }
  CutText(const CutText&) = delete;
  CutText& operator=(const CutText&) = delete;

  std::string Read(sqlite3_int64 rowid) {
    if (blob_ && sqlite3_blob_reopen(blob_, rowid) != SQLITE_OK) {
      sqlite3_blob_close(blob_);
      blob_ = nullptr;
    }
    if (!blob_ && sqlite3_blob_open(db_, "main", table_, column_, rowid, 0, &blob_) != SQLITE_OK) {
      sqlite3_blob_close(blob_);
      blob_ = nullptr;
      return "";
    }
    const int size = sqlite3_blob_bytes(blob_);
    const int n = size < static_cast<int>(kReportTextBytes) ? size : int{kReportTextBytes};
    std::string text(static_cast<size_t>(n), '\0');
    if (n > 0 && sqlite3_blob_read(blob_, text.data(), n, 0) != SQLITE_OK) return "";
    return Cut(std::move(text), static_cast<size_t>(size));
  }

 private:
  sqlite3* db_;
  const char* table_;
  const char* column_;
  sqlite3_blob* blob_ = nullptr;
};

// One row of a table as the report keeps it: its texts cut, a long one read
// a piece at a time.
template <typename Row>
class RowReader {
 public:
  RowReader(sqlite3* db, const StoredTable<Row>& t, bool whole) : table_(t), whole_(whole) {
    for (const StoredColumn<Row>& c : t.columns)
      cut_.push_back(!whole && c.read && !c.HoldsNumbers()
                         ? std::make_unique<CutText>(db, t.name, c.name)
                         : nullptr);
  }
  Row Read(const Stmt& s, int& notNumbers) {
    values_.clear();
    for (size_t i = 0; i < table_.columns.size(); ++i) values_.push_back(Value(s, i));
    return ReadRow(values_, table_, &notNumbers);
  }

 private:
  StoredValue Value(const Stmt& s, size_t i) {
    const int c = static_cast<int>(i) + 1;
    StoredValue v = ValueOf(s, c);
    if (table_.columns[i].HoldsNumbers() || v.type != StoredValue::Type::Text) return v;
    if (whole_) {
      const size_t size = v.text.size();
      return StoredValue::OfText(Cut(std::move(v.text), size));
    }
    if (v.text == "null") return {};
    if (v.text != "text" && v.text != "blob") return StoredValue::Of(0);  // a number
    return StoredValue::OfText(cut_[i]->Read(s.ColInt(0)));
  }
  const StoredTable<Row>& table_;
  bool whole_;
  std::vector<std::unique_ptr<CutText>> cut_;
  std::vector<StoredValue> values_;
};

// Steps through a query, handing each row to `take`: SQLITE_DONE, or the
// error's code with the reason.
template <typename Take>
int EachRow(sqlite3* db, const std::string& sql, Take take, std::string& error) {
  Stmt s(db, sql);
  while (s.Step()) take(s);
  if (s.Ok()) return SQLITE_DONE;
  error = "cannot read the ledger: " + s.Error();
  return s.Code() & 0xFF;
}

bool HasLedgerTables(sqlite3* db, bool& has, std::string& error) {
  return EachRow(
             db,
             "SELECT count(*) = 2 FROM sqlite_schema WHERE type = 'table' AND name IN "
             "('games', 'weeks')",
             [&](const Stmt& s) { has = s.ColInt(0) != 0; }, error) == SQLITE_DONE;
}

// Both tables, the texts whole or one by one; SQLITE_DONE or the code.
int ReadRows(sqlite3* db, bool whole, ReportRows& rows, std::string& error) {
  rows = ReportRows{};
  EachRow(
      db, "SELECT count(*) FROM games",
      [&](const Stmt& s) { rows.games.reserve(static_cast<size_t>(s.ColInt(0))); }, error);
  RowReader<LedgerGame> games(db, GamesTable(), whole);
  int rc = EachRow(
      db, TableQuery(GamesTable(), whole),
      [&](const Stmt& s) { rows.games.push_back(games.Read(s, rows.notNumbers)); }, error);
  if (rc != SQLITE_DONE) return rc;
  RowReader<LedgerWeek> weeks(db, WeeksTable(), whole);
  return EachRow(
      db, TableQuery(WeeksTable(), whole),
      [&](const Stmt& s) { rows.weeks.push_back(weeks.Read(s, rows.notNumbers)); }, error);
}

// The games by week and game, rows of the same game in the file's order.
void InWeekOrder(std::vector<LedgerGame>& games) {
  auto before = [&](const LedgerGame& a, const LedgerGame& b) {
    return a.week != b.week ? a.week < b.week : a.game < b.game;
  };
  if (std::is_sorted(games.begin(), games.end(), before)) return;
  // One key a row: the week and the game in 12 bits each (clamped: the
  // ledger's checks keep them far smaller), the row's place in 40.
  constexpr uint64_t kPlace = (uint64_t{1} << 40) - 1;
  auto field = [](int v) { return static_cast<uint64_t>(std::clamp(v, 0, 0xFFF)); };
  std::vector<uint64_t> keys(games.size());
  for (size_t i = 0; i < games.size(); ++i)
    keys[i] = field(games[i].week) << 52 | field(games[i].game) << 40 | (i & kPlace);
  std::sort(keys.begin(), keys.end());
  std::vector<LedgerGame> sorted;
  sorted.reserve(games.size());
  for (uint64_t k : keys) sorted.push_back(std::move(games[k & kPlace]));
  games = std::move(sorted);
}

}  // namespace

bool ReadReportRows(const std::string& path, ReportRows& rows, std::string& error) {
  rows = ReportRows{};
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    error = "cannot open " + path + ": " + (db ? SqliteMessage(db, SQLITE_ERROR) : "out of memory");
    sqlite3_close_v2(db);
    return false;
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_busy_timeout(db, 250);
  // No value longer than a megabyte is ever loaded whole: a ledger that
  // holds one is read again with its texts taken a piece at a time.
  LimitConnection(db);
  bool has = false;
  bool ok = HasLedgerTables(db, has, error);
  if (ok && has) {
    int rc = ReadRows(db, true, rows, error);
    if (rc == SQLITE_TOOBIG) rc = ReadRows(db, false, rows, error);
    ok = rc == SQLITE_DONE;
  }
  sqlite3_close_v2(db);
  InWeekOrder(rows.games);
  return ok;
}

bool ReadReportRows(const std::string& path, std::vector<LedgerGame>& games,
                    std::vector<LedgerWeek>& weeks, std::string& error) {
  ReportRows rows;
  const bool ok = ReadReportRows(path, rows, error);
  games = std::move(rows.games);
  weeks = std::move(rows.weeks);
  return ok;
}

}  // namespace q
