#include "books/ledger.h"

#include "books/ledger_columns.h"
#include "books/statement.h"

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

// ---- the games table -----------------------------------------------------------

bool WriteGame(sqlite3* db, const LedgerGame& g, std::string& error) {
  Stmt s(db, InsertSql(GamesTable(), "INSERT OR REPLACE"));
  BindRow(s, GamesTable(), g);
  if (s.Run()) return true;
  error = "cannot write game " + std::to_string(g.game) + " of week " + std::to_string(g.week) +
          ": " + s.Error();
  return false;
}

bool ReadGame(sqlite3* db, int week, int game, std::optional<LedgerGame>& out, std::string& error) {
  Stmt s(db, SelectSql(GamesTable()) + " WHERE week = ?1 AND game = ?2");
  s.Int(1, week).Int(2, game);
  out.reset();
  if (s.Step()) out = RowOf(s, GamesTable());
  if (s.Ok()) return true;
  error = "cannot read the ledger: " + s.Error();
  return false;
}

// ---- the weeks table -----------------------------------------------------------

bool WriteWeekRow(sqlite3* db, const LedgerWeek& w, std::string& error) {
  Stmt s(db, InsertSql(WeeksTable(), "INSERT OR REPLACE"));
  BindRow(s, WeeksTable(), w);
  if (s.Run()) return true;
  error = "cannot write week " + std::to_string(w.week) + ": " + s.Error();
  return false;
}

bool ReadWeek(sqlite3* db, int week, std::optional<LedgerWeek>& out, std::string& error) {
  Stmt s(db, SelectSql(WeeksTable()) + " WHERE week = ?1");
  s.Int(1, week);
  out.reset();
  if (s.Step()) out = RowOf(s, WeeksTable());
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

void SetUpLedgerLibrary() { sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0); }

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

// One object a ledger of ours holds: its type, its name and its CREATE
// statement as the column lists make it.
struct OwnObject {
  const char* type;
  std::string name, sql;
  std::vector<std::string> columns;  // of a table
};

// What a ledger of this version holds, as it makes it; and what SQLite's
// ANALYZE adds, as SQLite makes it.
std::vector<OwnObject> ObjectsOf(long long version) {
  std::vector<OwnObject> own = {
      {"table", "games", TableSql(GamesTable()), GamesColumns()},
      {"table", "weeks", TableSql(WeeksTable()), WeeksColumns()},
  };
  if (version >= 2) {
    own.push_back({"table", "imports", TableSql(ImportsTable()), ImportsColumns()});
    own.push_back({"index", "imports_sha256", ImportsTable().indexes.at(0), {}});
  }
  own.push_back({"table", "sqlite_stat1", "CREATE TABLE sqlite_stat1(tbl,idx,stat)", {}});
  own.push_back(
      {"table", "sqlite_stat4", "CREATE TABLE sqlite_stat4(tbl,idx,neq,nlt,ndlt,sample)", {}});
  return own;
}

bool IsLedgerTable(const std::vector<OwnObject>& own, const std::string& name) {
  for (const OwnObject& o : own)
    if (o.type == std::string("table") && !o.columns.empty() && o.name == name) return true;
  return false;
}

std::string WhatObject(const std::string& type, const std::string& sql) {
  if (NormalSql(sql).rfind("CREATE VIRTUAL TABLE", 0) == 0) return "a virtual table";
  if (type == "index") return "an index";
  if (type == "table") return "a table";
  if (type == "view") return "a view";
  if (type == "trigger") return "a trigger";
  return "an object of type \"" + QuotedText(type) + "\"";
}

// An index of the user's own on a ledger's table that SQLite shows to be
// plain: on columns alone (no expression), of every row (no WHERE), in a
// collation of SQLite's own. Nothing in it is ever worked out.
bool IsPlainIndex(sqlite3* db, const std::string& table, const std::string& name) {
  Stmt s(db,
         "SELECT (SELECT partial FROM pragma_index_list(?1) WHERE name = ?2) = 0 AND NOT EXISTS "
         "(SELECT 1 FROM pragma_index_xinfo(?2) WHERE key = 1 AND (cid < 0 OR coll NOT IN "
         "('BINARY', 'NOCASE', 'RTRIM')))");
  s.Text(1, table).Text(2, name);
  return s.Step() && s.ColInt(0) == 1;
}

// One object of the file's schema: ours, as we make it.
bool IsOurs(sqlite3* db, const std::vector<OwnObject>& own, const std::string& type,
            const std::string& name, const std::string& table, const std::string& sql) {
  for (const OwnObject& o : own)
    if (type == o.type && name == o.name && NormalSql(sql) == NormalSql(o.sql)) return true;
  if (type != "index" || !IsLedgerTable(own, table)) return false;
  // The key's own index, which SQLite makes and keeps no statement of.
  if (sql.empty()) return name.rfind("sqlite_autoindex_" + table + "_", 0) == 0;
  return IsPlainIndex(db, table, name);
}

// What a ledger of ours holds: its tables and index as it makes them, to
// the letter (white space apart), indexes of the user's own on its columns,
// and the statistics SQLite's ANALYZE keeps. Nothing else: a view, a
// trigger or a virtual table would run code of the file's own or read as a
// table what is not one; a CHECK, a default or a generated column of the
// file's own, or an index on an expression or with a WHERE, would be worked
// out by SQLite on the ledger's rows.
LedgerStatus CheckObjects(sqlite3* db, const std::string& path, long long version,
                          std::string& error) {
  const std::vector<OwnObject> own = ObjectsOf(version);
  Stmt s(db, "SELECT type, name, tbl_name, ifnull(sql, '') FROM sqlite_schema ORDER BY rowid");
  while (s.Step()) {
    const std::string type = s.ColText(0), name = s.ColText(1), table = s.ColText(2),
                      sql = s.ColText(3);
    if (IsOurs(db, own, type, name, table, sql)) continue;
    if (type == "table" && IsLedgerTable(own, name) && WhatObject(type, sql) == "a table") {
      error =
          path + ": the table " + QuotedText(name) + " is not the ledger's; it is left as it is";
      return LedgerStatus::Foreign;
    }
    error = path + " holds " + WhatObject(type, sql) + " \"" + QuotedText(name) +
            "\" that is not the ledger's; it is left as it is";
    return LedgerStatus::Foreign;
  }
  if (s.Ok()) return LedgerStatus::Ok;
  error = "cannot read " + path + ": " + s.Error();
  return IsDamage(s.Code()) ? LedgerStatus::Damaged : LedgerStatus::Failed;
}

// Every column of the ledger's tables is one of ours, hidden and generated
// ones too (which pragma_table_info leaves out).
LedgerStatus CheckColumns(sqlite3* db, const std::string& path, long long version,
                          std::string& error) {
  for (const OwnObject& o : ObjectsOf(version)) {
    if (o.columns.empty()) continue;
    Stmt s(db, "SELECT name, hidden FROM pragma_table_xinfo(?1) ORDER BY cid");
    s.Text(1, o.name);
    std::vector<std::string> found;
    bool hidden = false;
    while (s.Step()) {
      found.push_back(s.ColText(0));
      hidden = hidden || s.ColInt(1) != 0;
    }
    if (!s.Ok()) {
      error = "cannot read " + path + ": " + s.Error();
      return LedgerStatus::Failed;
    }
    if (hidden || found != o.columns) {
      error = path + ": the table " + o.name + " is not the ledger's; it is left as it is";
      return LedgerStatus::Foreign;
    }
  }
  return LedgerStatus::Ok;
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
  if (LedgerStatus columns = CheckColumns(db, path, m.version, error); columns != LedgerStatus::Ok)
    return columns;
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
  const std::string shown = ShownText(path);
  if (!StartCall(error)) return LedgerStatus::Failed;
  struct stat st {};
  const bool exists = ::stat(path.c_str(), &st) == 0;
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
  int rc = sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    error = "cannot open " + shown + ": " + (db ? SqliteMessage(db, rc) : sqlite3_errstr(rc));
    sqlite3_close_v2(db);
    return LedgerStatus::Failed;
  }
  sqlite3_extended_result_codes(db, 1);
  LimitConnection(db);

  // Only reads until the database is known to be ours: a foreign or damaged
  // file is never written.
  Marks m;
  LedgerStatus status = LedgerStatus::Ok;
  if (!Guard(db, &deadline_)) {
    error = "cannot open " + shown + ": this SQLite cannot guard it (3.35 or later is needed)";
    status = LedgerStatus::Failed;
  }
  if (status == LedgerStatus::Ok) status = ReadMarks(db, shown, m, error);
  if (status == LedgerStatus::Ok && !m.Blank()) status = CheckLedger(db, shown, m, error);
  if (status == LedgerStatus::Ok && writing) status = SetUpForWriting(db, shown, m, error);
  if (status != LedgerStatus::Ok) {
    sqlite3_close_v2(db);
    return status;
  }
  db_ = db;
  path_ = shown;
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
  out.clear();
  if (!Ready(error)) return false;
  if (blank_) return true;
  Stmt s(db_, SelectSql(GamesTable()) + " ORDER BY week, game");
  while (s.Step()) out.push_back(RowOf(s, GamesTable()));
  if (s.Ok()) return true;
  error = "cannot read the ledger: " + s.Error();
  return false;
}

bool Ledger::ReadWeeks(std::vector<LedgerWeek>& out, std::string& error) const {
  out.clear();
  if (!Ready(error)) return false;
  if (blank_) return true;
  Stmt s(db_, SelectSql(WeeksTable()) + " ORDER BY week");
  while (s.Step()) out.push_back(RowOf(s, WeeksTable()));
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
  Stmt bad(db_, kBadImport);
  if (bad.Step()) {
    error = path_ + " is damaged: row " + std::to_string(bad.ColInt(0)) +
            " of its imports table is not an import; it is left as it is";
    return false;
  }
  Stmt s(db_, SelectSql(ImportsTable()) +
                  " WHERE sha256 = ?1 ORDER BY imported_at DESC, rowid DESC LIMIT 1");
  s.Text(1, sha256);
  if (s.Step()) found = RowOf(s, ImportsTable());
  for (const Stmt* q : {&bad, &s}) {
    if (q->Ok()) continue;
    error = "cannot read the imports of " + path_ + ": " + q->Error();
    return false;
  }
  return true;
}

bool Ledger::RecordImport(const LedgerImport& row, std::string& error) {
  if (!Ready(error)) return false;
  if (!IsSha256(row.sha256) || row.rows < 0 || row.importedAt.empty()) {
    error = "not an import to keep (a SHA-256 of 64 lowercase hex digits, rows, a time)";
    return false;
  }
  Stmt s(db_, InsertSql(ImportsTable(), "INSERT"));
  BindRow(s, ImportsTable(), row);
  if (s.Run()) return true;
  error = "cannot keep the import in " + path_ + ": " + s.Error();
  return false;
}

bool Ledger::RemoveImport(const std::string& sha256, const std::string& importedAt,
                          std::string& error) {
  if (!Ready(error)) return false;
  Stmt s(db_,
         "DELETE FROM imports WHERE rowid = (SELECT max(rowid) FROM imports WHERE sha256 = ?1 AND "
         "imported_at = ?2)");
  s.Text(1, sha256).Text(2, importedAt);
  if (s.Run()) return true;
  error = "cannot remove an import from " + path_ + ": " + s.Error();
  return false;
}

}  // namespace q
