/*
 * Keeps games, weeks and imports in a SQLite database. Opening guards the connection, reads the
 * marks that identify a ledger, checks its objects, columns and pages, and for writing sets it up;
 * only then does the Ledger hold the handle. The reading and writing calls pass through Ready
 * before they use that handle, which also sets or checks the deadline that SQLite's handlers
 * enforce. Changes to games and weeks run inside a Transaction, so an early return on an error
 * undoes the whole call.
 */
#include "books/ledger.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <thread>

#include "common/basic.h"
#include "common/shown_text.h"
#include "season/calendar.h"

namespace q {

namespace {

// SQLite's message on an error, as a message may quote it: it may carry
// text of the ledger's own (a constraint's name, a trigger's RAISE).
std::string Message(sqlite3* db, int rc) {
  // Extended result codes keep the primary code in their low byte, so the mask matches those forms
  // too.
  if ((rc & 0xFF) == SQLITE_INTERRUPT)
    return "it took longer than the ledger's time and was stopped";
  return QuotedText(sqlite3_errmsg(db));
}

// One prepared statement; every value goes in through a bound parameter.
class Stmt {
 public:
  // A failed prepare leaves st_ null and its code in rc_. The binds that follow cannot replace
  // that first code, and Step then does nothing, so a caller may chain its binds and look at the
  // outcome once, at the end.
  Stmt(sqlite3* db, const char* sql) : db_(db) {
    rc_ = sqlite3_prepare_v2(db, sql, -1, &st_, nullptr);
  }
  ~Stmt() { sqlite3_finalize(st_); }
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;

  bool Ok() const { return rc_ == SQLITE_OK || rc_ == SQLITE_ROW || rc_ == SQLITE_DONE; }
  int Code() const { return rc_; }

  Stmt& Int(int i, long long v) {
    Keep(sqlite3_bind_int64(st_, i, v));
    return *this;
  }
  Stmt& Real(int i, double v) {
    Keep(sqlite3_bind_double(st_, i, v));
    return *this;
  }
  Stmt& Text(int i, const std::string& v) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes before the call returns. The const char*
    // overload needs this, since it passes a temporary string.
    Keep(sqlite3_bind_text(st_, i, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT));
    return *this;
  }
  Stmt& Null(int i) {
    Keep(sqlite3_bind_null(st_, i));
    return *this;
  }
  Stmt& Int(int i, const std::optional<int>& v) { return v ? Int(i, *v) : Null(i); }
  Stmt& Real(int i, const std::optional<double>& v) { return v ? Real(i, *v) : Null(i); }
  Stmt& Text(int i, const char* v) { return Text(i, std::string(v)); }
  Stmt& Text(int i, const std::optional<std::string>& v) { return v ? Text(i, *v) : Null(i); }
  // Empty text is stored as NULL.
  Stmt& TextOrNull(int i, const std::string& v) { return v.empty() ? Null(i) : Text(i, v); }

  // One step: true with a row, false when done or on an error (see Ok()).
  bool Step() {
    // A finished statement is not stepped again: another sqlite3_step could start it over from its
    // first row.
    if (!Ok() || rc_ == SQLITE_DONE) return false;
    rc_ = sqlite3_step(st_);
    return rc_ == SQLITE_ROW;
  }
  // Runs a statement that gives no rows.
  bool Run() {
    Step();
    return rc_ == SQLITE_DONE;
  }
  void Reset() {
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
    rc_ = SQLITE_OK;
  }

  bool IsNull(int c) const { return sqlite3_column_type(st_, c) == SQLITE_NULL; }
  long long ColInt(int c) const { return sqlite3_column_int64(st_, c); }
  double ColReal(int c) const { return sqlite3_column_double(st_, c); }
  std::string ColText(int c) const {
    // The text is fetched before its byte count, because fetching may convert the value and so
    // change its length. NULL gives an empty string; OptText is the one that tells the two apart.
    const unsigned char* t = sqlite3_column_text(st_, c);
    return t ? std::string(reinterpret_cast<const char*>(t),
                           static_cast<size_t>(sqlite3_column_bytes(st_, c)))
             : std::string();
  }
  std::optional<int> OptInt(int c) const {
    if (IsNull(c)) return std::nullopt;
    return static_cast<int>(ColInt(c));
  }
  std::optional<double> OptReal(int c) const {
    if (IsNull(c)) return std::nullopt;
    return ColReal(c);
  }
  std::optional<std::string> OptText(int c) const {
    if (IsNull(c)) return std::nullopt;
    return ColText(c);
  }
  std::string Error() const { return Message(db_, rc_); }

 private:
  void Keep(int rc) {
    if (rc_ == SQLITE_OK && rc != SQLITE_OK) rc_ = rc;
  }
  sqlite3* db_;
  sqlite3_stmt* st_ = nullptr;
  int rc_ = SQLITE_OK;
};

bool Exec(sqlite3* db, const char* sql, std::string& error) {
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return true;
  error = Message(db, rc);
  return false;
}

// A transaction that rolls back unless committed.
class Transaction {
 public:
  Transaction(sqlite3* db, std::string& error) : db_(db) {
    // IMMEDIATE takes the write lock at once. A busy file is therefore met here, and what a method
    // reads before it writes cannot be changed by another writer in between.
    open_ = Exec(db, "BEGIN IMMEDIATE", error);
  }
  ~Transaction() {
    if (open_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  bool Begun() const { return open_; }
  bool Commit(std::string& error) {
    // After a failed COMMIT open_ stays true, so the destructor still rolls back.
    if (!Exec(db_, "COMMIT", error)) return false;
    open_ = false;
    return true;
  }

 private:
  sqlite3* db_;
  bool open_ = false;
};

bool IsDamage(int rc) {
  const int primary = rc & 0xFF;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string ResultText(const std::optional<char>& r) {
  return r ? std::string(1, *r) : std::string();
}
std::optional<char> ResultFrom(const std::optional<std::string>& t) {
  if (!t || t->size() != 1) return std::nullopt;
  const char c = (*t)[0];
  if (c == 'W' || c == 'L' || c == 'T') return c;
  return std::nullopt;
}

// ---- the games table -----------------------------------------------------------

const char* kInsertGame =
    "INSERT OR REPLACE INTO games (week, game, visitor, home, visitor_name, home_name, spread, "
    "hfa, n_games, py_visitor, py_home, sa_visitor, sa_home, under_over, pick, bet_side, "
    "bet_amount, vigorish, visitor_score, home_score, ats, pick_result, bet_result, bet_pl, "
    "saved_at, reviewed_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, "
    "?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22, ?23, ?24, ?25, ?26)";

// GameOfRow reads these columns by position, from 0 for week to 23 for reviewed_at. A column added
// or moved here must be followed there.
const char* kSelectGames =
    "SELECT week, game, visitor, home, spread, hfa, n_games, py_visitor, py_home, sa_visitor, "
    "sa_home, under_over, pick, bet_side, bet_amount, vigorish, visitor_score, home_score, ats, "
    "pick_result, bet_result, bet_pl, saved_at, reviewed_at FROM games";

bool WriteGame(sqlite3* db, const LedgerGame& g, std::string& error) {
  Stmt s(db, kInsertGame);
  s.Int(1, g.week).Int(2, g.game).Int(3, g.visitor).Int(4, g.home);
  s.Text(5, TeamName(g.visitor)).Text(6, TeamName(g.home));
  s.Real(7, g.spread).Int(8, g.hfa).Int(9, g.nGames);
  s.Int(10, g.pyVisitor).Int(11, g.pyHome).Int(12, g.saVisitor).Int(13, g.saHome);
  s.Int(14, g.underOver);
  s.TextOrNull(15, SideText(g.pick)).TextOrNull(16, SideText(g.betSide));
  // NULL stands for no bet. GameOfRow reads it back as 0.0, the same amount RowOfSlateRecord gives
  // a game without a bet, so the two compare equal.
  if (g.betSide == Side::None) s.Null(17);
  else s.Real(17, g.betAmount);
  s.Real(18, LedgerVigorish(g.vigorish));
  s.Int(19, g.visitorScore).Int(20, g.homeScore);
  if (g.ats) s.Text(21, CoverText(*g.ats));
  else s.Null(21);
  s.TextOrNull(22, ResultText(g.pickResult)).TextOrNull(23, ResultText(g.betResult));
  s.Real(24, g.betPl).Text(25, g.savedAt).Text(26, g.reviewedAt);
  if (s.Run()) return true;
  error = "cannot write game " + std::to_string(g.game) + " of week " + std::to_string(g.week) +
          ": " + s.Error();
  return false;
}

LedgerGame GameOfRow(const Stmt& s) {
  LedgerGame g;
  g.week = static_cast<int>(s.ColInt(0));
  g.game = static_cast<int>(s.ColInt(1));
  g.visitor = static_cast<int>(s.ColInt(2));
  g.home = static_cast<int>(s.ColInt(3));
  g.spread = s.ColReal(4);
  g.hfa = static_cast<int>(s.ColInt(5));
  g.nGames = s.OptInt(6);
  g.pyVisitor = s.OptInt(7);
  g.pyHome = s.OptInt(8);
  g.saVisitor = s.OptInt(9);
  g.saHome = s.OptInt(10);
  g.underOver = s.OptInt(11);
  g.pick = SideFromText(s.ColText(12)).value_or(Side::None);
  g.betSide = SideFromText(s.ColText(13)).value_or(Side::None);
  g.betAmount = s.IsNull(14) ? 0.0 : s.ColReal(14);
  g.vigorish = s.ColReal(15);
  g.visitorScore = s.OptInt(16);
  g.homeScore = s.OptInt(17);
  g.ats = CoverFromText(s.ColText(18));
  g.pickResult = ResultFrom(s.OptText(19));
  g.betResult = ResultFrom(s.OptText(20));
  g.betPl = s.OptReal(21);
  g.savedAt = s.ColText(22);
  g.reviewedAt = s.OptText(23);
  return g;
}

// True with `out` empty means there is no such row; false means the read failed. Step gives false
// in both cases, so Ok has to be asked afterwards.
bool ReadGame(sqlite3* db, int week, int game, std::optional<LedgerGame>& out, std::string& error) {
  Stmt s(db, (std::string(kSelectGames) + " WHERE week = ?1 AND game = ?2").c_str());
  s.Int(1, week).Int(2, game);
  out.reset();
  if (s.Step()) out = GameOfRow(s);
  if (s.Ok()) return true;
  error = "cannot read the ledger: " + s.Error();
  return false;
}

// ---- the weeks table -----------------------------------------------------------

bool WriteWeekRow(sqlite3* db, const LedgerWeek& w, std::string& error) {
  Stmt s(db,
         "INSERT OR REPLACE INTO weeks (week, sunday, vigorish, previous_season, pl_week, "
         "picks_won, picks_decided, bets_won, bets_decided, pick_ties, bet_ties) "
         "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
  s.Int(1, w.week).Text(2, w.sunday).Real(3, LedgerVigorish(w.vigorish));
  if (w.previousSeason) s.Int(4, *w.previousSeason ? 1 : 0);
  else s.Null(4);
  // The seven figures are stored together or are all NULL. WeekOfRow relies on that: it looks at
  // pl_week alone to decide whether the week has figures.
  if (w.figures) {
    const WeekFigures& f = *w.figures;
    s.Real(5, Cents(f.plWeek)).Int(6, f.picksWon).Int(7, f.picksDecided).Int(8, f.betsWon);
    s.Int(9, f.betsDecided).Int(10, f.pickTies).Int(11, f.betTies);
  } else {
    for (int i = 5; i <= 11; ++i) s.Null(i);
  }
  if (s.Run()) return true;
  error = "cannot write week " + std::to_string(w.week) + ": " + s.Error();
  return false;
}

const char* kSelectWeeks =
    "SELECT week, sunday, vigorish, previous_season, pl_week, picks_won, picks_decided, "
    "bets_won, bets_decided, pick_ties, bet_ties FROM weeks";

LedgerWeek WeekOfRow(const Stmt& s) {
  LedgerWeek w;
  w.week = static_cast<int>(s.ColInt(0));
  w.sunday = s.ColText(1);
  w.vigorish = s.ColReal(2);
  if (!s.IsNull(3)) w.previousSeason = s.ColInt(3) != 0;
  if (!s.IsNull(4)) {
    WeekFigures f;
    f.plWeek = s.ColReal(4);
    f.picksWon = static_cast<int>(s.ColInt(5));
    f.picksDecided = static_cast<int>(s.ColInt(6));
    f.betsWon = static_cast<int>(s.ColInt(7));
    f.betsDecided = static_cast<int>(s.ColInt(8));
    f.pickTies = static_cast<int>(s.ColInt(9));
    f.betTies = static_cast<int>(s.ColInt(10));
    w.figures = f;
  }
  return w;
}

bool ReadWeek(sqlite3* db, int week, std::optional<LedgerWeek>& out, std::string& error) {
  Stmt s(db, (std::string(kSelectWeeks) + " WHERE week = ?1").c_str());
  s.Int(1, week);
  out.reset();
  if (s.Step()) out = WeekOfRow(s);
  if (s.Ok()) return true;
  error = "cannot read the ledger: " + s.Error();
  return false;
}

// The saved half of two rows: what the slate holds of a game.
bool SameSavedHalf(const LedgerGame& a, const LedgerGame& b) {
  // The engine's figures, the review and the times are not compared. A slate record does not
  // supply the figures, and a match here is what lets RecordReview and Reconcile keep those of the
  // stored row.
  return a.week == b.week && a.game == b.game && a.visitor == b.visitor && a.home == b.home &&
         a.spread == b.spread && a.hfa == b.hfa && a.pick == b.pick && a.betSide == b.betSide &&
         a.betAmount == b.betAmount && LedgerVigorish(a.vigorish) == LedgerVigorish(b.vigorish);
}

bool SameFigures(const std::optional<WeekFigures>& a, const std::optional<WeekFigures>& b) {
  // Two absent sets are equal, while one absent set is a difference, so figures that come or go
  // count as a change to the week.
  if (!a || !b) return !a && !b;
  return Cents(a->plWeek) == Cents(b->plWeek) && a->picksWon == b->picksWon &&
         a->picksDecided == b->picksDecided && a->betsWon == b->betsWon &&
         a->betsDecided == b->betsDecided && a->pickTies == b->pickTies && a->betTies == b->betTies;
}

}  // namespace

// ---- opening -------------------------------------------------------------------

Ledger::~Ledger() { Close(); }

// OpenWith calls this first, so a failed open leaves the ledger closed and not still on the
// previous file.
void Ledger::Close() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  blank_ = false;
  imports_ = false;
}

LedgerStatus Ledger::Open(const std::string& path, std::string& error) {
  return OpenWith(path, true, error);
}

// Nothing is created or upgraded on this path: a missing file gives Missing, and an empty database
// opens with blank_ set.
LedgerStatus Ledger::OpenForReading(const std::string& path, std::string& error) {
  return OpenWith(path, false, error);
}

namespace {

// What identifies a ledger before anything of it is trusted.
struct Marks {
  long long appId = 0, version = 0, objects = 0;
  // An empty database without marks, such as SQLite has just created, may become a new ledger. One
  // that holds objects but has no marks is not blank; it goes to CheckLedger and is refused as
  // foreign.
  bool Blank() const { return appId == 0 && version == 0 && objects == 0; }
};

LedgerStatus ReadMarks(sqlite3* db, const std::string& path, Marks& m, std::string& error) {
  Stmt a(db, "PRAGMA application_id");
  if (a.Step()) m.appId = a.ColInt(0);
  Stmt v(db, "PRAGMA user_version");
  if (v.Step()) m.version = v.ColInt(0);
  Stmt o(db, "SELECT count(*) FROM sqlite_schema");
  if (o.Step()) m.objects = o.ColInt(0);
  // A mark whose statement failed is still 0, so an unread file could pass for a blank one. For
  // that reason all three statements must have succeeded before the marks are used.
  for (const Stmt* s : {&a, &v, &o}) {
    if (s->Ok()) continue;
    if (IsDamage(s->Code())) {
      error = path + " is damaged or not a database (" + s->Error() + "); it is left as it is";
      return LedgerStatus::Damaged;
    }
    // This is an extended code, which arrives only because OpenWith turns extended codes on before
    // calling here. SQLite has to roll such a journal back before it can read, and a read-only
    // connection cannot do that.
    if (s->Code() == SQLITE_READONLY_ROLLBACK) {
      error = path + " has a write that was cut off (" + path +
              "-journal beside it) and is read only here; the next start of QUENTARO rolls it "
              "back";
      return LedgerStatus::Failed;
    }
    error = "cannot read " + path + ": " + s->Error();
    return LedgerStatus::Failed;
  }
  return LedgerStatus::Ok;
}

// The tables a ledger of this version holds, with their columns.
std::vector<std::pair<const char*, const std::vector<std::string>*>> TablesOf(long long version) {
  // CheckObjects and CheckLedger both go by this list, so a table added to the schema needs its
  // entry here, under the version that brings it, or the ledger will be refused as foreign.
  std::vector<std::pair<const char*, const std::vector<std::string>*>> tables = {
      {"games", &GamesColumns()}, {"weeks", &WeeksColumns()}};
  if (version >= 2) tables.push_back({"imports", &ImportsColumns()});
  return tables;
}

std::string WhatObject(const std::string& type, const std::string& sql) {
  // The SQL text is looked at before the type, because SQLite lists a virtual table under the type
  // "table".
  if (sql.rfind("CREATE VIRTUAL TABLE", 0) == 0) return "a virtual table";
  if (type == "index") return "an index";
  if (type == "table") return "a table";
  if (type == "view") return "a view";
  if (type == "trigger") return "a trigger";
  return "an object of type \"" + QuotedText(type) + "\"";
}

// What a ledger of ours holds: its tables, indexes on them, and the
// statistics SQLite's ANALYZE keeps. Nothing else: a view, a trigger or a
// virtual table would run code of the file's own, or read as a table what
// is not one.
LedgerStatus CheckObjects(sqlite3* db, const std::string& path, long long version,
                          std::string& error) {
  const auto tables = TablesOf(version);
  const auto ours = [&](const std::string& t) {
    for (const auto& table : tables)
      if (t == table.first) return true;
    return false;
  };
  Stmt s(db, "SELECT type, name, tbl_name, ifnull(sql, '') FROM sqlite_schema ORDER BY rowid");
  while (s.Step()) {
    const std::string type = s.ColText(0), name = s.ColText(1), sql = s.ColText(3);
    // The name alone is not enough: a virtual table called games also has the type "table", but
    // its SQL does not begin with "CREATE TABLE ", so it falls through to the refusal.
    if (type == "table" && ours(name) && sql.rfind("CREATE TABLE ", 0) == 0) continue;
    // An index is judged by the table it belongs to, not by its own name. The indexes SQLite makes
    // for itself have NULL as their SQL, which the query turns into empty text.
    if (type == "index" && ours(s.ColText(2))) continue;
    if (type == "table" && (name == "sqlite_stat1" || name == "sqlite_stat4")) continue;
    error = path + " holds " + WhatObject(type, sql) + " \"" + QuotedText(name) +
            "\" that is not the ledger's; it is left as it is";
    return LedgerStatus::Foreign;
  }
  if (s.Ok()) return LedgerStatus::Ok;
  error = "cannot read " + path + ": " + s.Error();
  return IsDamage(s.Code()) ? LedgerStatus::Damaged : LedgerStatus::Failed;
}

// SQLite's own check of the file.
LedgerStatus CheckPages(sqlite3* db, const std::string& path, std::string& error) {
  // A sound file gives one row, "ok"; otherwise the rows describe problems, and the first is
  // enough for the message. If the check itself cannot run, the result code tells damage from
  // other failures.
  Stmt check(db, "PRAGMA quick_check");
  if (check.Step()) {
    const std::string verdict = check.ColText(0);
    if (verdict == "ok") return LedgerStatus::Ok;
    error = path + " is damaged (" + QuotedText(verdict) + "); it is left as it is";
    return LedgerStatus::Damaged;
  }
  if (IsDamage(check.Code())) {
    error = path + " is damaged (" + check.Error() + "); it is left as it is";
    return LedgerStatus::Damaged;
  }
  error = "cannot check " + path + ": " + check.Error();
  return LedgerStatus::Failed;
}

// A ledger of ours: the mark, a version this program knows, nothing but its
// tables, their columns, and SQLite's own check.
LedgerStatus CheckLedger(sqlite3* db, const std::string& path, const Marks& m, std::string& error) {
  auto fail = [&](LedgerStatus status, const std::string& why) {
    error = path + why + "; it is left as it is";
    return status;
  };
  // The application id comes first, since a version number means nothing in another program's
  // file. A newer ledger is turned away before its tables are looked at, because TablesOf does not
  // know their layout.
  if (m.appId != kLedgerApplicationId)
    return fail(LedgerStatus::Foreign, " is not a QUENTARO ledger");
  if (m.version > kLedgerVersion)
    return fail(LedgerStatus::Newer, " is a ledger of version " + std::to_string(m.version) +
                                         ", newer than this program's version " +
                                         std::to_string(kLedgerVersion));
  if (m.version < 1)
    return fail(LedgerStatus::Foreign,
                " has an unknown ledger version " + std::to_string(m.version));
  if (LedgerStatus objects = CheckObjects(db, path, m.version, error); objects != LedgerStatus::Ok)
    return objects;
  for (const auto& [table, columns] : TablesOf(m.version)) {
    // Ordering by cid gives the columns as the table declares them, so a column that is missing,
    // extra, renamed or moved makes `found` differ from the expected list.
    Stmt s(db, "SELECT name FROM pragma_table_info(?1) ORDER BY cid");
    s.Text(1, table);
    std::vector<std::string> found;
    while (s.Step()) found.push_back(s.ColText(0));
    if (!s.Ok()) {
      error = "cannot read " + path + ": " + s.Error();
      return LedgerStatus::Failed;
    }
    if (found != *columns)
      return fail(LedgerStatus::Foreign,
                  ": the table " + std::string(table) + " is not the ledger's");
  }
  return CheckPages(db, path, error);
}

// Runs `sql` and sets the ledger's marks, all in one transaction.
bool MakeInOneStep(sqlite3* db, const std::string& sql, std::string& error) {
  Transaction t(db, error);
  if (!t.Begun() || !Exec(db, sql.c_str(), error)) return false;
  // SQLite keeps both marks in the database header, so they commit or roll back with the tables.
  // An interrupted setup therefore leaves neither tables without marks nor marks without tables.
  const std::string marks = "PRAGMA application_id=" + std::to_string(kLedgerApplicationId) +
                            "; PRAGMA user_version=" + std::to_string(kLedgerVersion) + ";";
  return Exec(db, marks.c_str(), error) && t.Commit(error);
}

// The journal, the flushes, and a new ledger made or an old one brought up
// to this version.
LedgerStatus SetUpForWriting(sqlite3* db, const std::string& path, const Marks& m,
                             std::string& error) {
  // SQLite may fall back to a read-only connection when read-write was asked for, so a successful
  // open does not show that the file can be written.
  if (sqlite3_db_readonly(db, "main") == 1) {
    error = path + " cannot be written";
    return LedgerStatus::Failed;
  }
  std::string why;
  // These come before any transaction, since SQLite does not change them inside one. The
  // synchronous setting lasts only as long as the connection and has to be made at each open.
  if (!Exec(db, "PRAGMA journal_mode=DELETE", why) || !Exec(db, "PRAGMA synchronous=FULL", why)) {
    error = "cannot set up " + path + ": " + why;
    return LedgerStatus::Failed;
  }
  if (m.Blank() && !MakeInOneStep(db, LedgerSchemaSql(), why)) {
    error = "cannot make a new ledger at " + path + ": " + why;
    return LedgerStatus::Failed;
  }
  // Any older version takes this single step, which runs the imports schema and raises the version
  // mark. When kLedgerVersion goes up, this branch must be looked at again.
  if (!m.Blank() && m.version < kLedgerVersion && !MakeInOneStep(db, ImportsSchemaSql(), why)) {
    error = "cannot bring " + path + " up to version " + std::to_string(kLedgerVersion) + ": " +
            why + "; it is left as it was";
    return LedgerStatus::Failed;
  }
  return LedgerStatus::Ok;
}

}  // namespace

namespace {

using Clock = std::chrono::steady_clock;

// A statement still running past the call's time is stopped.
int PastItsTime(void* deadline) {
  return Clock::now() >= *static_cast<Clock::time_point*>(deadline);
}

// Another reader (a user's own query) holds the file only for a moment;
// longer than a quarter of a second, or past the call's time, and the call
// is given up, so the screens never wait.
int WaitWhileBusy(void* deadline, int tries) {
  constexpr auto kStep = std::chrono::milliseconds(5);
  constexpr int kTries = 50;
  // Fifty waits of 5 ms make up the quarter second. The step is added to the present time so that
  // no sleep begins that would end past the deadline. Returning 0 makes SQLite give up as busy; 1
  // makes it try again.
  if (tries >= kTries || Clock::now() + kStep > *static_cast<Clock::time_point*>(deadline))
    return 0;
  std::this_thread::sleep_for(kStep);
  return 1;
}

// What a ledger is allowed to do: nothing of its own (no triggers, no views,
// no functions in its schema that are not harmless), no writes to SQLite's
// own tables, and no statement past the call's time.
bool Guard(sqlite3* db, Clock::time_point* deadline) {
  for (const int setting : {SQLITE_DBCONFIG_DEFENSIVE, SQLITE_DBCONFIG_TRUSTED_SCHEMA,
                            SQLITE_DBCONFIG_ENABLE_TRIGGER, SQLITE_DBCONFIG_ENABLE_VIEW}) {
    const int on = setting == SQLITE_DBCONFIG_DEFENSIVE ? 1 : 0;
    int now = -1;
    // A setting counts only when SQLite reports it back: `now` starts at -1 and so cannot match
    // `on` until it has been filled in.
    if (sqlite3_db_config(db, setting, on, &now) != SQLITE_OK || now != on) return false;
  }
  constexpr int kStepsBetweenLooks = 100;
  // The handlers keep the pointer, not the time it holds. StartCall can thus move the deadline
  // without registering them again, but the Ledger must stay at the same address while the
  // connection is open.
  sqlite3_progress_handler(db, kStepsBetweenLooks, PastItsTime, deadline);
  sqlite3_busy_handler(db, WaitWhileBusy, deadline);
  return true;
}

}  // namespace

// From now on one deadline covers all later calls together, where each would otherwise get its own
// kLedgerCallTime. Closing the ledger or opening another file does not lift it.
void Ledger::TimeBudget(std::chrono::milliseconds total) {
  budget_ = true;
  deadline_ = Clock::now() + total;
}

bool Ledger::StartCall(std::string& error) const {
  // Without a budget every call starts with fresh time. With one the deadline stays put, and a
  // call that comes after it fails here before SQLite is asked for anything.
  if (!budget_) deadline_ = Clock::now() + kLedgerCallTime;
  if (Clock::now() < deadline_) return true;
  error = "the ledger's time is up";
  return false;
}

bool Ledger::Ready(std::string& error) const {
  if (!db_) {
    error = "the ledger is not open";
    return false;
  }
  return StartCall(error);
}

LedgerStatus Ledger::OpenWith(const std::string& path, bool writing, std::string& error) {
  Close();
  // The shown form is for messages, and path_ keeps it for later ones; stat and SQLite get the
  // path as it was given.
  const std::string shown = ShownText(path);
  if (!StartCall(error)) return LedgerStatus::Failed;
  struct stat st {};
  const bool exists = ::stat(path.c_str(), &st) == 0;
  // ENOENT alone counts as missing. Another failure, such as a directory that may not be searched,
  // says nothing about whether the file exists and must not lead on to creating one.
  if (!exists && errno != ENOENT) {
    error = shown + ": " + std::strerror(errno);
    return LedgerStatus::Failed;
  }
  if (!exists && !writing) {
    error = "no ledger at " + shown;
    return LedgerStatus::Missing;
  }
  if (exists && !S_ISREG(st.st_mode)) {
    error = shown + " is not a regular file";
    return LedgerStatus::Failed;
  }
  const int flags = writing ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
  sqlite3* db = nullptr;
  // NOMUTEX leaves out SQLite's lock on the connection, so two threads must not use one Ledger at
  // the same time.
  int rc = sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    // A failed open may still hand back a connection. It then holds the message, and it has to be
    // closed like any other; closing a null one does nothing.
    error = "cannot open " + shown + ": " + (db ? Message(db, rc) : sqlite3_errstr(rc));
    sqlite3_close_v2(db);
    return LedgerStatus::Failed;
  }
  sqlite3_extended_result_codes(db, 1);

  // Only reads until the database is known to be ours: a foreign or damaged
  // file is never written.
  Marks m;
  LedgerStatus status = LedgerStatus::Ok;
  if (!Guard(db, &deadline_)) {
    error = "cannot open " + shown + ": this SQLite cannot guard it (3.35 or later is needed)";
    status = LedgerStatus::Failed;
  }
  if (status == LedgerStatus::Ok) status = ReadMarks(db, shown, m, error);
  // Each step runs only when the one before it succeeded. A blank database skips this check,
  // having no marks or tables to compare.
  if (status == LedgerStatus::Ok && !m.Blank()) status = CheckLedger(db, shown, m, error);
  if (status == LedgerStatus::Ok && writing) status = SetUpForWriting(db, shown, m, error);
  if (status != LedgerStatus::Ok) {
    sqlite3_close_v2(db);
    return status;
  }
  db_ = db;
  path_ = shown;
  // A blank database opened for reading has no tables, so blank_ makes the reading calls answer
  // with nothing instead of failing. In the same way imports_ is false for a version 1 ledger that
  // was opened only for reading.
  blank_ = m.Blank() && !writing;
  imports_ = writing || m.version >= 2;
  return LedgerStatus::Ok;
}

// ---- writing -------------------------------------------------------------------

bool Ledger::SaveWeek(const LedgerWeek& week, const std::vector<LedgerGame>& games,
                      std::string& error) {
  if (!Ready(error)) return false;
  Transaction t(db_, error);
  if (!t.Begun()) return false;
  // The week's old rows all go first; otherwise a game that is no longer in `games` would stay
  // behind from an earlier save.
  Stmt del(db_, "DELETE FROM games WHERE week = ?1");
  del.Int(1, week.week);
  if (!del.Run()) {
    error = "cannot replace week " + std::to_string(week.week) + ": " + del.Error();
    return false;
  }
  LedgerWeek w = week;
  w.figures.reset();  // a saved week has no results yet
  if (!WriteWeekRow(db_, w, error)) return false;
  for (const LedgerGame& g : games) {
    LedgerGame row = g;
    // The week argument overrides the one in the game, and ClearReview drops any result the
    // caller's copy still carries.
    row.week = week.week;
    ClearReview(row);
    if (!WriteGame(db_, row, error)) return false;
  }
  return t.Commit(error);
}

bool Ledger::RecordReview(const LedgerWeek& week, const LedgerGame& game, std::string& error) {
  if (!Ready(error)) return false;
  Transaction t(db_, error);
  if (!t.Begun()) return false;
  std::optional<LedgerGame> old;
  if (!ReadGame(db_, game.week, game.game, old, error)) return false;
  LedgerGame row = game;
  // If the teams, spread, pick or bet differ from the stored row, its figures belong to another
  // state of the game, and the caller's row replaces it whole.
  if (old && SameSavedHalf(*old, game)) {
    // Keep what the save knew (the engine's figures, the time of the save).
    LedgerGame kept = *old;
    kept.visitorScore = game.visitorScore;
    kept.homeScore = game.homeScore;
    kept.ats = game.ats;
    kept.pickResult = game.pickResult;
    kept.betResult = game.betResult;
    kept.betPl = game.betPl;
    kept.reviewedAt = game.reviewedAt;
    row = kept;
  }
  if (!WriteGame(db_, row, error)) return false;
  std::optional<LedgerWeek> oldWeek;
  if (!ReadWeek(db_, week.week, oldWeek, error)) return false;
  LedgerWeek w = week;
  // The week's row is replaced whole, so a flag the caller leaves unset would wipe the stored one
  // without this line.
  if (oldWeek && !w.previousSeason) w.previousSeason = oldWeek->previousSeason;
  if (!WriteWeekRow(db_, w, error)) return false;
  return t.Commit(error);
}

namespace {

// Removes the rows of the week that the slate does not hold.
bool RemoveStale(sqlite3* db, int week, const std::vector<int>& kept, int& removed,
                 std::string& error) {
  Stmt s(db, "SELECT game FROM games WHERE week = ?1");
  s.Int(1, week);
  // The numbers are collected first and deleted once the SELECT has run to its end, so the table
  // does not change under it. With games 1 to 4 stored and 1, 2 and 4 kept, game 3 goes; with
  // nothing kept, the whole week goes.
  std::vector<int> stale;
  while (s.Step()) {
    const int g = static_cast<int>(s.ColInt(0));
    bool held = false;
    for (int k : kept) held = held || k == g;
    if (!held) stale.push_back(g);
  }
  if (!s.Ok()) {
    error = "cannot read the ledger: " + s.Error();
    return false;
  }
  for (int g : stale) {
    Stmt d(db, "DELETE FROM games WHERE week = ?1 AND game = ?2");
    d.Int(1, week).Int(2, g);
    if (!d.Run()) {
      error = "cannot remove game " + std::to_string(g) + ": " + d.Error();
      return false;
    }
    ++removed;
  }
  return true;
}

// The week's figures once a game of it is reviewed.
WeekFigures FiguresOfWeek(const FileSlate& slate, const std::vector<LedgerGame>& rows,
                          int unreviewed, int betsWon, int betsDecided) {
  const WeekRecord& wr = slate.weekRecord;
  WeekFigures f;
  f.plWeek = Cents(wr.plWeek);
  f.pickTies = Cint(wr.pickTiesWeek);
  f.betTies = Cint(wr.betTiesWeek);
  f.betsWon = betsWon;
  f.betsDecided = betsDecided;
  // Only the pick counts have two sources: the file's tally while a game is still unreviewed, the
  // rows' results once none is. The bet counts come from Reconcile either way.
  if (unreviewed > 0) {
    // The tally still holds the week's counts.
    f.picksWon = ReadTwoCharCount(Mid(wr.weekTally, 1, 2));
    f.picksDecided = ReadTwoCharCount(Mid(wr.weekTally, 7, 2));
  } else {
    // The fold emptied the tally: count the rows' picks.
    for (const LedgerGame& g : rows) {
      if (g.pickResult == 'W') ++f.picksWon;
      // A tie enters neither count: results W, L, T and W give 2 won and 3 decided.
      if (g.pickResult == 'W' || g.pickResult == 'L') ++f.picksDecided;
    }
  }
  return f;
}

}  // namespace

bool Ledger::Reconcile(const FileSlate& slate, const std::string& now, ReconcileCount* count,
                       std::string& error) {
  ReconcileCount n;
  // The caller's count is zeroed here and filled in only after the commit, so a call that fails
  // reports no changes even if it had written rows before the rollback.
  if (count) *count = n;
  if (!Ready(error)) return false;
  if (slate.week < 1 || slate.week > 22) return true;
  Transaction t(db_, error);
  if (!t.Begun()) return false;

  // The games: the slate's saved half, then what its review marks say.
  std::vector<int> kept;
  int reviewed = 0, unreviewed = 0, betsWon = 0, betsDecided = 0;
  std::vector<LedgerGame> rows;
  for (size_t i = 0; i < slate.games.size(); ++i) {
    // Games count from 1, the vector from 0. A record without a game is skipped but still uses up
    // its number: records 1 and 3 stay games 1 and 3, and a stored row for game 2 is removed
    // below.
    const int k = static_cast<int>(i) + 1;
    const SlateRecord& r = slate.games[i];
    std::optional<LedgerGame> fromFile = RowOfSlateRecord(slate.week, k, r, slate.vigorish, now);
    if (!fromFile) continue;
    kept.push_back(k);
    std::optional<LedgerGame> old;
    if (!ReadGame(db_, slate.week, k, old, error)) return false;
    // A matching stored row is taken as the start because it also holds the engine's figures, the
    // scores and the times, which the file's record cannot give back.
    LedgerGame row = old && SameSavedHalf(*old, *fromFile) ? *old : *fromFile;
    if (!(old && SameSavedHalf(*old, *fromFile))) ClearReview(row);

    const char mark = r.reviewMark.empty() ? 'N' : r.reviewMark[0];
    if (mark == 'N') {
      ClearReview(row);
      ++unreviewed;
    } else {
      ++reviewed;
      // The review is rebuilt only when the row has none or its mark disagrees, since
      // ReviewFromMark starts by clearing and sets no scores. A row settled as W keeps its review
      // under mark W and gets a new one under L.
      if (!row.reviewedAt || MarkOfRow(row) != mark) ReviewFromMark(row, mark, now);
      if (row.betResult == 'W') ++betsWon;
      if (row.betResult == 'W' || row.betResult == 'L') ++betsDecided;
    }
    if (!old || !(*old == row)) {
      if (!WriteGame(db_, row, error)) return false;
      ++n.rowsWritten;
    }
    rows.push_back(row);
  }

  if (!RemoveStale(db_, slate.week, kept, n.rowsRemoved, error)) return false;

  // The week's row and, once a game is reviewed, its figures.
  std::optional<LedgerWeek> old;
  if (!ReadWeek(db_, slate.week, old, error)) return false;
  LedgerWeek w;
  w.week = slate.week;
  w.sunday = slate.sunday;
  w.vigorish = slate.vigorish;
  // The slate does not hold this flag, so it is carried over from the stored week.
  if (old) w.previousSeason = old->previousSeason;
  // With no game reviewed the figures stay unset, and any stored earlier then differ and are
  // cleared by the write below.
  if (reviewed > 0) w.figures = FiguresOfWeek(slate, rows, unreviewed, betsWon, betsDecided);
  // Only the stored vigorish is converted here; FileSlateOf has already put the slate's through
  // LedgerVigorish.
  if (!old || old->sunday != w.sunday || LedgerVigorish(old->vigorish) != w.vigorish ||
      !SameFigures(old->figures, w.figures)) {
    if (!WriteWeekRow(db_, w, error)) return false;
    n.weekWritten = true;
  }
  if (!t.Commit(error)) return false;
  if (count) *count = n;
  return true;
}

// ---- reading -------------------------------------------------------------------

bool Ledger::ReadGames(std::vector<LedgerGame>& out, std::string& error) const {
  // The list is emptied before anything can fail. After an error partway it holds the rows read so
  // far, so it is complete only when the call returns true.
  out.clear();
  if (!Ready(error)) return false;
  if (blank_) return true;
  Stmt s(db_, (std::string(kSelectGames) + " ORDER BY week, game").c_str());
  while (s.Step()) out.push_back(GameOfRow(s));
  if (s.Ok()) return true;
  error = "cannot read the ledger: " + s.Error();
  return false;
}

bool Ledger::ReadWeeks(std::vector<LedgerWeek>& out, std::string& error) const {
  out.clear();
  if (!Ready(error)) return false;
  if (blank_) return true;
  Stmt s(db_, (std::string(kSelectWeeks) + " ORDER BY week").c_str());
  while (s.Step()) out.push_back(WeekOfRow(s));
  if (s.Ok()) return true;
  error = "cannot read the ledger: " + s.Error();
  return false;
}

bool Ledger::ReadScores(int team, std::vector<LedgerScore>& out, std::string& error) const {
  out.clear();
  if (!Ready(error)) return false;
  if (blank_) return true;
  // An ordinary SQLite column may hold a value of another type than declared, so each score is
  // tested for its type as well as its range. NULL fails the type test, which leaves out games
  // reviewed from a mark alone, without scores.
  Stmt s(db_,
         "SELECT week, visitor, home, visitor_score, home_score FROM games "
         "WHERE (visitor = ?1 OR home = ?1) AND reviewed_at IS NOT NULL "
         "AND typeof(visitor_score) = 'integer' AND visitor_score BETWEEN 0 AND 999 "
         "AND typeof(home_score) = 'integer' AND home_score BETWEEN 0 AND 999 "
         "ORDER BY week, game");
  s.Int(1, team);
  while (s.Step()) {
    out.push_back(LedgerScore{static_cast<int>(s.ColInt(0)), static_cast<int>(s.ColInt(1)),
                              static_cast<int>(s.ColInt(2)), static_cast<int>(s.ColInt(3)),
                              static_cast<int>(s.ColInt(4))});
  }
  if (s.Ok()) return true;
  error = "cannot read the ledger: " + s.Error();
  return false;
}

// ---- the imports ---------------------------------------------------------------

namespace {

bool IsSha256(const std::string& s) {
  if (s.size() != 64) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// The first row of the imports table that the ledger would not have written.
const char* kBadImport =
    "SELECT rowid FROM imports WHERE typeof(sha256) != 'text' OR length(sha256) != 64 OR "
    "sha256 GLOB '*[^0-9a-f]*' OR typeof(name) != 'text' OR typeof(rows) != 'integer' OR "
    "rows < 0 OR typeof(imported_at) != 'text' OR imported_at = '' ORDER BY rowid LIMIT 1";

}  // namespace

bool Ledger::FindImport(const std::string& sha256, std::optional<LedgerImport>& found,
                        std::string& error) const {
  found.reset();
  if (!Ready(error)) return false;
  if (blank_ || !imports_) return true;
  // The whole table is tested, not just the hash asked for: a row with a spoiled hash would simply
  // not match, and its file would look as if it had never been imported.
  Stmt bad(db_, kBadImport);
  if (bad.Step()) {
    error = path_ + " is damaged: row " + std::to_string(bad.ColInt(0)) +
            " of its imports table is not an import; it is left as it is";
    return false;
  }
  // If several rows share the hash, the latest time wins, compared as text, and the higher rowid
  // settles a tie.
  Stmt s(db_,
         "SELECT sha256, name, rows, imported_at FROM imports WHERE sha256 = ?1 "
         "ORDER BY imported_at DESC, rowid DESC LIMIT 1");
  s.Text(1, sha256);
  if (s.Step())
    found = LedgerImport{s.ColText(0), s.ColText(1), static_cast<int>(s.ColInt(2)), s.ColText(3)};
  // A failed test for bad rows also gives no row, so both statements are checked before the answer
  // counts.
  for (const Stmt* q : {&bad, &s}) {
    if (q->Ok()) continue;
    error = "cannot read the imports of " + path_ + ": " + q->Error();
    return false;
  }
  return true;
}

bool Ledger::RecordImport(const LedgerImport& row, std::string& error) {
  if (!Ready(error)) return false;
  // These limits match kBadImport. A row that passed here but failed there, such as one with
  // upper-case hex digits, would make every later FindImport report damage.
  if (!IsSha256(row.sha256) || row.rows < 0 || row.importedAt.empty()) {
    error = "not an import to keep (a SHA-256 of 64 lowercase hex digits, rows, a time)";
    return false;
  }
  // A single INSERT is a transaction of its own in SQLite, so a failure leaves no part of the row
  // behind.
  Stmt s(db_, "INSERT INTO imports (sha256, name, rows, imported_at) VALUES (?1, ?2, ?3, ?4)");
  s.Text(1, row.sha256).Text(2, row.name).Int(3, row.rows).Text(4, row.importedAt);
  if (s.Run()) return true;
  error = "cannot keep the import in " + path_ + ": " + s.Error();
  return false;
}

}  // namespace q
