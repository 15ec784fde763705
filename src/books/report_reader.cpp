#include "books/report_reader.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>

namespace q {

namespace {

// A number column as the report takes it: its value when it holds a number,
// NULL otherwise; typeof() looks at the record's header only, so a long
// text in its place is never loaded.
std::string Number(const char* column) {
  return std::string("CASE WHEN typeof(") + column + ") IN ('integer', 'real') THEN " + column +
         " END";
}

// The games' text columns, after the numbers.
const char* const kGameTexts[] = {"pick",       "bet_side", "ats",        "pick_result",
                                  "bet_result", "saved_at", "reviewed_at"};
constexpr int kFirstText = 18;  // after the rowid and 17 numbers

// The query of the games; `whole` takes every value itself (each within
// SQLite's length limit), otherwise the numbers only where they are numbers
// and only the texts' types, the texts then read one by one.
std::string GamesQuery(bool whole) {
  std::string sql = "SELECT rowid";
  for (const char* c : {"week", "game", "visitor", "home", "spread", "hfa", "n_games", "py_visitor",
                        "py_home", "sa_visitor", "sa_home", "under_over", "bet_amount", "vigorish",
                        "visitor_score", "home_score", "bet_pl"})
    sql += ", " + (whole ? std::string(c) : Number(c));
  for (const char* c : kGameTexts)
    sql += whole ? std::string(", ") + c : ", typeof(" + std::string(c) + ")";
  // In the file's own order, sorted here: SQLite's sorter would spill a
  // large table to temporary files.
  return sql + " FROM games";
}

std::string WeeksQuery(bool whole) {
  return std::string("SELECT rowid, week, vigorish, previous_season, ") +
         (whole ? "sunday" : "typeof(sunday)") + " FROM weeks";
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

// A number column's value; none for NULL and for anything not a number.
bool IsNumber(sqlite3_stmt* s, int c) {
  const int type = sqlite3_column_type(s, c);
  return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}
std::optional<int> OptInt(sqlite3_stmt* s, int c) {
  if (!IsNumber(s, c)) return std::nullopt;
  return static_cast<int>(sqlite3_column_int64(s, c));
}
std::optional<double> OptReal(sqlite3_stmt* s, int c) {
  if (!IsNumber(s, c)) return std::nullopt;
  return sqlite3_column_double(s, c);
}
std::string Text(sqlite3_stmt* s, int c) {
  const unsigned char* t = sqlite3_column_text(s, c);
  return t ? std::string(reinterpret_cast<const char*>(t),
                         static_cast<size_t>(sqlite3_column_bytes(s, c)))
           : std::string();
}
// The texts of one row: taken from the query, or read one by one.
class RowTexts {
 public:
  RowTexts(sqlite3* db, const char* table, std::vector<const char*> columns, int first, bool whole)
      : first_(first), whole_(whole) {
    if (!whole)
      for (const char* c : columns) cut_.push_back(std::make_unique<CutText>(db, table, c));
  }
  // The n-th text of the row (from 0); nullopt for NULL.
  std::optional<std::string> Get(sqlite3_stmt* s, int n) {
    const int c = first_ + n;
    if (sqlite3_column_type(s, c) == SQLITE_NULL) return std::nullopt;
    if (whole_) return Cut(Text(s, c), static_cast<size_t>(sqlite3_column_bytes(s, c)));
    const std::string type = Text(s, c);
    if (type != "text" && type != "blob") return std::nullopt;
    return cut_[static_cast<size_t>(n)]->Read(sqlite3_column_int64(s, 0));
  }

 private:
  int first_;
  bool whole_;
  std::vector<std::unique_ptr<CutText>> cut_;
};

std::optional<char> ResultOfText(const std::optional<std::string>& t) {
  if (t && (*t == "W" || *t == "L" || *t == "T")) return (*t)[0];
  return std::nullopt;
}

LedgerGame GameOf(sqlite3_stmt* s, RowTexts& texts) {
  LedgerGame g;
  auto number = [&](int c) { return OptInt(s, c).value_or(0); };
  g.week = number(1);
  g.game = number(2);
  g.visitor = number(3);
  g.home = number(4);
  g.spread = OptReal(s, 5).value_or(0);
  g.hfa = number(6);
  g.nGames = OptInt(s, 7);
  g.pyVisitor = OptInt(s, 8);
  g.pyHome = OptInt(s, 9);
  g.saVisitor = OptInt(s, 10);
  g.saHome = OptInt(s, 11);
  g.underOver = OptInt(s, 12);
  g.betAmount = OptReal(s, 13).value_or(0);
  g.vigorish = OptReal(s, 14).value_or(0);
  g.visitorScore = OptInt(s, 15);
  g.homeScore = OptInt(s, 16);
  g.betPl = OptReal(s, 17);
  g.pick = SideFromText(texts.Get(s, 0).value_or("")).value_or(Side::None);
  g.betSide = SideFromText(texts.Get(s, 1).value_or("")).value_or(Side::None);
  g.ats = CoverFromText(texts.Get(s, 2).value_or(""));
  g.pickResult = ResultOfText(texts.Get(s, 3));
  g.betResult = ResultOfText(texts.Get(s, 4));
  g.savedAt = texts.Get(s, 5).value_or("");
  g.reviewedAt = texts.Get(s, 6);
  return g;
}

LedgerWeek WeekOf(sqlite3_stmt* s, RowTexts& texts) {
  LedgerWeek w;
  w.week = OptInt(s, 1).value_or(0);
  w.vigorish = OptReal(s, 2).value_or(0);
  if (sqlite3_column_type(s, 3) != SQLITE_NULL) w.previousSeason = sqlite3_column_int64(s, 3) != 0;
  w.sunday = texts.Get(s, 0).value_or("");
  return w;
}

// Steps through a query, handing each row to `take`: SQLITE_DONE, or the
// error's code with the reason.
template <typename Take>
int EachRow(sqlite3* db, const std::string& sql, Take take, std::string& error) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr);
  while (rc == SQLITE_OK && (rc = sqlite3_step(s)) == SQLITE_ROW) {
    take(s);
    rc = SQLITE_OK;
  }
  if (rc != SQLITE_DONE) error = std::string("cannot read the ledger: ") + sqlite3_errmsg(db);
  sqlite3_finalize(s);
  return rc & 0xFF;
}

bool HasLedgerTables(sqlite3* db, bool& has, std::string& error) {
  return EachRow(
             db,
             "SELECT count(*) = 2 FROM sqlite_schema WHERE type = 'table' AND name IN "
             "('games', 'weeks')",
             [&](sqlite3_stmt* s) { has = sqlite3_column_int64(s, 0) != 0; }, error) == SQLITE_DONE;
}

// Both tables, the texts whole or one by one; SQLITE_DONE or the code.
int ReadRows(sqlite3* db, bool whole, std::vector<LedgerGame>& games,
             std::vector<LedgerWeek>& weeks, std::string& error) {
  games.clear();
  weeks.clear();
  EachRow(
      db, "SELECT count(*) FROM games",
      [&](sqlite3_stmt* s) { games.reserve(static_cast<size_t>(sqlite3_column_int64(s, 0))); },
      error);
  RowTexts gameTexts(db, "games", {std::begin(kGameTexts), std::end(kGameTexts)}, kFirstText,
                     whole);
  int rc = EachRow(
      db, GamesQuery(whole), [&](sqlite3_stmt* s) { games.push_back(GameOf(s, gameTexts)); },
      error);
  if (rc != SQLITE_DONE) return rc;
  RowTexts weekTexts(db, "weeks", {"sunday"}, 4, whole);
  return EachRow(
      db, WeeksQuery(whole), [&](sqlite3_stmt* s) { weeks.push_back(WeekOf(s, weekTexts)); },
      error);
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

bool ReadReportRows(const std::string& path, std::vector<LedgerGame>& games,
                    std::vector<LedgerWeek>& weeks, std::string& error) {
  games.clear();
  weeks.clear();
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    error = "cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_close_v2(db);
    return false;
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_busy_timeout(db, 250);
  // No value longer than this is ever loaded whole: a ledger that holds one
  // is read again with its texts taken a piece at a time.
  sqlite3_limit(db, SQLITE_LIMIT_LENGTH, kReportLoadedBytes);
  bool has = false;
  bool ok = HasLedgerTables(db, has, error);
  if (ok && has) {
    int rc = ReadRows(db, true, games, weeks, error);
    if (rc == SQLITE_TOOBIG) rc = ReadRows(db, false, games, weeks, error);
    ok = rc == SQLITE_DONE;
  }
  sqlite3_close_v2(db);
  InWeekOrder(games);
  return ok;
}

}  // namespace q
