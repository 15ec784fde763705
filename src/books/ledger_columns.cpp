// The ledger's schema, version 2 (version 1 was games and weeks; version 2
// added imports), as its column lists. Users query these tables themselves:
// a column is never renamed, retyped or moved; a change makes a new version.
#include "books/ledger_columns.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "season/calendar.h"

namespace q {

// ---- values ----------------------------------------------------------------------

std::optional<int> StoredValue::Int() const {
  // A fraction in a REAL value is dropped toward zero, so 2.9 reads as 2 and -2.9 as -2.
  if (type == Type::Integer) return static_cast<int>(integer);
  // (SQLite's own conversion saturates; so does this one.)
  if (type == Type::Real) return static_cast<int>(std::clamp(real, -2147483648.0, 2147483647.0));
  // NULL and text both end here, and text is not parsed: a stored '12' gives no number. GAME_INT
  // then reads 0 and GAME_OPT_INT an empty field; ReadRow's count is what tells such text from a
  // real 0 or NULL.
  return std::nullopt;
}

// A whole number is taken as a real too, so 3 reads as 3.0; text and NULL give nullopt.
std::optional<double> StoredValue::Real() const {
  if (type == Type::Integer) return static_cast<double>(integer);
  if (type == Type::Real) return real;
  return std::nullopt;
}

// Numbers are not turned into text here, so a number found in a text column reads as if nothing
// were there.
std::optional<std::string> StoredValue::Text() const {
  if (type == Type::Text) return text;
  return std::nullopt;
}

// Judged by the start of the declaration, so both "INTEGER NOT NULL CHECK ..." and "INTEGER
// PRIMARY KEY ..." count as numbers. A declaration must therefore begin with its type in capitals;
// with anything before it, ReadRow would no longer notice text in that column.
template <typename Row>
bool StoredColumn<Row>::HoldsNumbers() const {
  return std::strncmp(declaration, "INTEGER", 7) == 0 || std::strncmp(declaration, "REAL", 4) == 0;
}

namespace {

using V = StoredValue;

// No result becomes an empty string, which GAME_RESULT passes on through TextOrNull. The columns'
// CHECK lets NULL through but would refuse an empty text.
std::string ResultText(const std::optional<char>& r) {
  return r ? std::string(1, *r) : std::string();
}
// Takes exactly one of the three capitals. NULL, "w" or "WL" reads as no result, so a field filled
// from here holds W, L or T or is empty.
std::optional<char> ResultFrom(const std::optional<std::string>& t) {
  if (t && (*t == "W" || *t == "L" || *t == "T")) return (*t)[0];
  return std::nullopt;
}

// ---- the games table ---------------------------------------------------------------

using G = LedgerGame;

// A column of a game's whole number, optional number, real, text.
#define GAME_INT(field) \
  [](const G& g) { return V::Of(g.field); }, [](const V& v, G& g) { g.field = v.Int().value_or(0); }
// Keeps NULL apart from 0: a score of 0 comes back as 0, a score not yet known as an empty
// optional. GAME_INT would turn both into 0, which suits NOT NULL columns.
#define GAME_OPT_INT(field) \
  [](const G& g) { return V::Of(g.field); }, [](const V& v, G& g) { g.field = v.Int(); }
// Like the macros above, it expands to two initialisers, the writer and then the reader, so it
// fills two places in a column's entry.
#define GAME_RESULT(field)                                       \
  [](const G& g) { return V::TextOrNull(ResultText(g.field)); }, \
      [](const V& v, G& g) { g.field = ResultFrom(v.Text()); }

// The order of the entries is a contract: entry i is parameter i+1 in InsertSql and BindRow, value
// i in ReadRow and bit i of a game's notNumbers. visitor_name and home_name have no reader: they
// are made from the team numbers when a row is written, and a changed name in the database does
// not reach the game.
const StoredTable<G>& MadeGames() {
  static const StoredTable<G> kTable = {
      "games",
      {
          {"week", "INTEGER NOT NULL CHECK (week BETWEEN 1 AND 22)", GAME_INT(week)},
          {"game", "INTEGER NOT NULL CHECK (game BETWEEN 1 AND 14)", GAME_INT(game)},
          {"visitor", "INTEGER NOT NULL CHECK (visitor BETWEEN 1 AND 28)", GAME_INT(visitor)},
          {"home", "INTEGER NOT NULL CHECK (home BETWEEN 1 AND 28)", GAME_INT(home)},
          {"visitor_name", "TEXT NOT NULL",
           [](const G& g) { return V::OfText(TeamName(g.visitor)); }, nullptr},
          {"home_name", "TEXT NOT NULL", [](const G& g) { return V::OfText(TeamName(g.home)); },
           nullptr},
          {"spread", "REAL NOT NULL", [](const G& g) { return V::OfReal(g.spread); },
           [](const V& v, G& g) { g.spread = v.Real().value_or(0); }},
          {"hfa", "INTEGER NOT NULL", GAME_INT(hfa)},
          {"n_games", "INTEGER", GAME_OPT_INT(nGames)},
          {"py_visitor", "INTEGER", GAME_OPT_INT(pyVisitor)},
          {"py_home", "INTEGER", GAME_OPT_INT(pyHome)},
          {"sa_visitor", "INTEGER", GAME_OPT_INT(saVisitor)},
          {"sa_home", "INTEGER", GAME_OPT_INT(saHome)},
          {"under_over", "INTEGER", GAME_OPT_INT(underOver)},
          {"pick", "TEXT CHECK (pick IN ('home', 'visitor'))",
           [](const G& g) { return V::TextOrNull(SideText(g.pick)); },
           [](const V& v, G& g) {
             // Text that SideFromText finds no side in ends as Side::None; the row is still read.
             g.pick = SideFromText(v.Text().value_or("")).value_or(Side::None);
           }},
          {"bet_side", "TEXT CHECK (bet_side IN ('home', 'visitor'))",
           [](const G& g) { return V::TextOrNull(SideText(g.betSide)); },
           [](const V& v, G& g) {
             // The amount in the next column depends on this side: with Side::None it is written
             // as NULL whatever betAmount holds, and NULL reads back as 0.
             g.betSide = SideFromText(v.Text().value_or("")).value_or(Side::None);
           }},
          {"bet_amount", "REAL",
           [](const G& g) { return g.betSide == Side::None ? V{} : V::OfReal(g.betAmount); },
           [](const V& v, G& g) { g.betAmount = v.Real().value_or(0); }},
          {"vigorish", "REAL NOT NULL CHECK (vigorish IN (0, 0.1))",
           [](const G& g) { return V::OfReal(LedgerVigorish(g.vigorish)); },
           [](const V& v, G& g) { g.vigorish = v.Real().value_or(0); }},
          {"visitor_score", "INTEGER", GAME_OPT_INT(visitorScore)},
          {"home_score", "INTEGER", GAME_OPT_INT(homeScore)},
          {"ats", "TEXT CHECK (ats IN ('home', 'visitor', 'push'))",
           [](const G& g) { return g.ats ? V::OfText(CoverText(*g.ats)) : V{}; },
           [](const V& v, G& g) { g.ats = CoverFromText(v.Text().value_or("")); }},
          {"pick_result", "TEXT CHECK (pick_result IN ('W', 'L', 'T'))", GAME_RESULT(pickResult)},
          {"bet_result", "TEXT CHECK (bet_result IN ('W', 'L', 'T'))", GAME_RESULT(betResult)},
          {"bet_pl", "REAL", [](const G& g) { return V::OfReal(g.betPl); },
           [](const V& v, G& g) { g.betPl = v.Real(); }},
          {"saved_at", "TEXT NOT NULL", [](const G& g) { return V::OfText(g.savedAt); },
           [](const V& v, G& g) { g.savedAt = v.Text().value_or(""); }},
          {"reviewed_at", "TEXT", [](const G& g) { return V::OfText(g.reviewedAt); },
           [](const V& v, G& g) { g.reviewedAt = v.Text(); }},
      },
      "PRIMARY KEY (week, game)",
      {},
  };
  return kTable;
}

#undef GAME_INT
#undef GAME_OPT_INT
#undef GAME_RESULT

// ---- the weeks table ---------------------------------------------------------------

using W = LedgerWeek;

// A count of the week's figures, there once a game of it is reviewed.
#define WEEK_COUNT(field)                                                                      \
  [](const W& w) { return w.figures ? V::Of(w.figures->field) : V{}; }, [](const V& v, W& w) { \
    if (w.figures) w.figures->field = v.Int().value_or(0);                                     \
  }

// INTEGER PRIMARY KEY makes week the table's rowid, so a week has at most one row and no table
// constraint is needed, unlike games with its key of two columns.
const StoredTable<W>& MadeWeeks() {
  static const StoredTable<W> kTable = {
      "weeks",
      {
          {"week", "INTEGER PRIMARY KEY CHECK (week BETWEEN 1 AND 22)",
           [](const W& w) { return V::Of(w.week); },
           [](const V& v, W& w) { w.week = v.Int().value_or(0); }},
          {"sunday", "TEXT NOT NULL", [](const W& w) { return V::OfText(w.sunday); },
           [](const V& v, W& w) { w.sunday = v.Text().value_or(""); }},
          {"vigorish", "REAL NOT NULL CHECK (vigorish IN (0, 0.1))",
           [](const W& w) { return V::OfReal(LedgerVigorish(w.vigorish)); },
           [](const V& v, W& w) { w.vigorish = v.Real().value_or(0); }},
          {"previous_season", "INTEGER CHECK (previous_season IN (0, 1))",
           [](const W& w) { return w.previousSeason ? V::Of(*w.previousSeason ? 1 : 0) : V{}; },
           [](const V& v, W& w) {
             // Three states are kept: NULL leaves previousSeason unset, 0 is false and any other
             // number is true.
             if (const std::optional<int> p = v.Int()) w.previousSeason = *p != 0;
           }},
          // The figures are there when pl_week is.
          {"pl_week", "REAL",
           [](const W& w) { return w.figures ? V::OfReal(Cents(w.figures->plWeek)) : V{}; },
           [](const V& v, W& w) {
             // pl_week has to stand before the counts. ReadRow goes through the columns in order,
             // and WEEK_COUNT stores a count only once figures exists; were a count read first, it
             // would be dropped. With NULL here the week has no figures, whatever its count
             // columns hold.
             if (v.IsNull()) return;
             // Any value but NULL creates the figures, text included, which then gives a plWeek of
             // 0.
             w.figures.emplace();
             w.figures->plWeek = v.Real().value_or(0);
           }},
          {"picks_won", "INTEGER", WEEK_COUNT(picksWon)},
          {"picks_decided", "INTEGER", WEEK_COUNT(picksDecided)},
          {"bets_won", "INTEGER", WEEK_COUNT(betsWon)},
          {"bets_decided", "INTEGER", WEEK_COUNT(betsDecided)},
          {"pick_ties", "INTEGER", WEEK_COUNT(pickTies)},
          {"bet_ties", "INTEGER", WEEK_COUNT(betTies)},
      },
      nullptr,
      {},
  };
  return kTable;
}

#undef WEEK_COUNT

// ---- the imports table -------------------------------------------------------------

using I = LedgerImport;

// There is no key, and the index is not unique, because the same content may be imported again and
// gets another row. The GLOB refuses a text with any character outside 0-9 and a-f, so capital hex
// digits fail too. The line break inside the first declaration is laid out by TableSql.
const StoredTable<I>& MadeImports() {
  static const StoredTable<I> kTable = {
      "imports",
      {
          {"sha256", "TEXT NOT NULL\nCHECK (length(sha256) = 64 AND sha256 NOT GLOB '*[^0-9a-f]*')",
           [](const I& i) { return V::OfText(i.sha256); },
           [](const V& v, I& i) { i.sha256 = v.Text().value_or(""); }},
          {"name", "TEXT NOT NULL", [](const I& i) { return V::OfText(i.name); },
           [](const V& v, I& i) { i.name = v.Text().value_or(""); }},
          {"rows", "INTEGER NOT NULL CHECK (rows >= 0)", [](const I& i) { return V::Of(i.rows); },
           [](const V& v, I& i) { i.rows = v.Int().value_or(0); }},
          {"imported_at", "TEXT NOT NULL", [](const I& i) { return V::OfText(i.importedAt); },
           [](const V& v, I& i) { i.importedAt = v.Text().value_or(""); }},
      },
      nullptr,
      {"CREATE INDEX imports_sha256 ON imports (sha256)"},
  };
  return kTable;
}

}  // namespace

// The tables are built at the first call and live until the program ends, so callers may keep the
// references, and it does not matter which file's statics are set up first.
const StoredTable<LedgerGame>& GamesTable() { return MadeGames(); }
const StoredTable<LedgerWeek>& WeeksTable() { return MadeWeeks(); }
const StoredTable<LedgerImport>& ImportsTable() { return MadeImports(); }

// ---- what is made from a table ----------------------------------------------------

template <typename Row>
std::string TableSql(const StoredTable<Row>& t) {
  // Declarations are lined up one blank past the longest name. In imports that is imported_at with
  // 11 letters, so a declaration starts after 2 + 11 + 1 = 14 characters, and a continued line is
  // indented by 14 blanks.
  size_t width = 0;
  for (const StoredColumn<Row>& c : t.columns) width = std::max(width, std::strlen(c.name));
  const std::string under(2 + width + 1, ' ');
  std::string sql = std::string("CREATE TABLE ") + t.name + " (\n";
  for (size_t i = 0; i < t.columns.size(); ++i) {
    const StoredColumn<Row>& c = t.columns[i];
    std::string name = c.name;
    name.resize(width + 1, ' ');
    sql += "  " + name;
    for (const char* d = c.declaration; *d; ++d)
      sql += *d == '\n' ? "\n" + under : std::string(1, *d);
    // The last column takes a comma only when a constraint follows: reviewed_at in games does,
    // bet_ties in weeks does not.
    sql += i + 1 < t.columns.size() || t.constraint ? ",\n" : "\n";
  }
  if (t.constraint) sql += std::string("  ") + t.constraint + "\n";
  // No semicolon here: SQLite keeps a table's statement in its schema without one. CreateSql adds
  // it for running.
  return sql + ")";
}

// The table comes before its indexes, since CREATE INDEX fails while the table does not exist.
template <typename Row>
std::string CreateSql(const StoredTable<Row>& t) {
  std::string sql = TableSql(t) + ";\n";
  for (const std::string& index : t.indexes) sql += index + ";\n";
  return sql;
}

template <typename Row>
std::vector<std::string> ColumnNames(const StoredTable<Row>& t) {
  std::vector<std::string> names;
  for (const StoredColumn<Row>& c : t.columns) names.push_back(c.name);
  return names;
}

// For imports and the verb "INSERT" this gives INSERT INTO imports (sha256, name, rows,
// imported_at) VALUES (?1, ?2, ?3, ?4). The verb is pasted in as it stands; a row's values come in
// through BindRow alone.
template <typename Row>
std::string InsertSql(const StoredTable<Row>& t, const char* verb) {
  std::string names, marks;
  for (size_t i = 0; i < t.columns.size(); ++i) {
    names += (i ? ", " : "") + std::string(t.columns[i].name);
    marks += (i ? ", ?" : "?") + std::to_string(i + 1);
  }
  return std::string(verb) + " INTO " + t.name + " (" + names + ") VALUES (" + marks + ")";
}

// Columns are named one by one so that the result has the order RowOf expects. Nothing follows the
// table's name, so a caller can append its own WHERE or ORDER BY; without the latter the order of
// rows is not fixed.
template <typename Row>
std::string SelectSql(const StoredTable<Row>& t) {
  std::string sql = "SELECT ";
  for (size_t i = 0; i < t.columns.size(); ++i)
    sql += (i ? ", " : "") + std::string(t.columns[i].name);
  return sql + " FROM " + t.name;
}

// SQLite numbers parameters from 1, hence i + 1. NULLs are bound explicitly as well, because a
// statement that is reset keeps its old bindings and would otherwise carry a value over from the
// row before.
template <typename Row>
void BindRow(Stmt& s, const StoredTable<Row>& t, const Row& row) {
  for (size_t i = 0; i < t.columns.size(); ++i) {
    const int at = static_cast<int>(i) + 1;
    const StoredValue v = t.columns[i].write(row);
    switch (v.type) {
      case StoredValue::Type::Null: s.Null(at); break;
      case StoredValue::Type::Integer: s.Int(at, v.integer); break;
      case StoredValue::Type::Real: s.Real(at, v.real); break;
      case StoredValue::Type::Text: s.Text(at, v.text); break;
    }
  }
}

// Fields beyond the end of a short list of values keep their defaults, and surplus values are
// ignored. The count is added to and never reset, so the caller sets it to 0 first and can total
// several rows.
template <typename Row>
Row ReadRow(const std::vector<StoredValue>& values, const StoredTable<Row>& t, int* notNumbers) {
  Row row{};
  for (size_t i = 0; i < t.columns.size() && i < values.size(); ++i) {
    const StoredColumn<Row>& c = t.columns[i];
    // SQLite stores text in an INTEGER or REAL column when it does not look like a number, so a
    // user's edit can leave some there. The row is still read, with the reader's fallback for that
    // field, and the text is counted.
    if (c.HoldsNumbers() && values[i].type == StoredValue::Type::Text) {
      if (notNumbers) ++*notNumbers;
      // It must be if constexpr, as LedgerImport has no such member. Text in spread, column 6
      // counting from 0, sets the bit 0x40. The limit of 32 keeps the shift within the mask's
      // width; a later column would be counted but not marked.
      if constexpr (std::is_same_v<Row, LedgerGame>)
        if (i < 32) row.notNumbers |= std::uint32_t{1} << i;
    }
    if (c.read) c.read(values[i], row);
  }
  return row;
}

// Goes by the type of the value itself, not the column's declared type. A blob in a number column
// comes out as text and so is counted by ReadRow.
StoredValue ValueOf(const Stmt& s, int c) {
  switch (s.Type(c)) {
    case SQLITE_INTEGER: return StoredValue::Of(s.ColInt(c));
    case SQLITE_FLOAT: return StoredValue::OfReal(s.ColReal(c));
    case SQLITE_NULL: return {};
    default: return StoredValue::OfText(s.ColText(c));  // text, or a blob taken as text
  }
}

// `first` is the result column where the table's columns begin, for a query that selects others
// ahead of them. The statement must have all of the table's columns from there on, in the table's
// order.
template <typename Row>
Row RowOf(const Stmt& s, const StoredTable<Row>& t, int first, int* notNumbers) {
  std::vector<StoredValue> values;
  values.reserve(t.columns.size());
  for (size_t i = 0; i < t.columns.size(); ++i)
    values.push_back(ValueOf(s, first + static_cast<int>(i)));
  return ReadRow(values, t, notNumbers);
}

// The template bodies are in this file, so other files can link only against the row types
// instantiated here. A new table needs its own line below.
#define STORED_TABLE_OF(Row)                                                            \
  template struct StoredColumn<Row>;                                                    \
  template std::string TableSql(const StoredTable<Row>&);                               \
  template std::string CreateSql(const StoredTable<Row>&);                              \
  template std::string InsertSql(const StoredTable<Row>&, const char*);                 \
  template std::string SelectSql(const StoredTable<Row>&);                              \
  template std::vector<std::string> ColumnNames(const StoredTable<Row>&);               \
  template void BindRow(Stmt&, const StoredTable<Row>&, const Row&);                    \
  template Row ReadRow(const std::vector<StoredValue>&, const StoredTable<Row>&, int*); \
  template Row RowOf(const Stmt&, const StoredTable<Row>&, int, int*);
STORED_TABLE_OF(LedgerGame)
STORED_TABLE_OF(LedgerWeek)
STORED_TABLE_OF(LedgerImport)
#undef STORED_TABLE_OF

// ---- comparing schema texts --------------------------------------------------------

std::string NormalSql(const std::string& sql) {
  // Blanks beside these characters mean nothing in SQL and are dropped: "CHECK ( week" and
  // "CHECK(week" both become "CHECK(week". Case is left alone, so texts that differ in capitals
  // stay different.
  const auto tight = [](char c) { return c == '(' || c == ')' || c == ','; };
  std::string out;
  bool blank = false;
  char quote = 0;
  for (char c : sql) {
    // Quoted text is copied untouched, since blanks inside it count. A doubled quote closes and at
    // once reopens, which copies both characters and keeps the state right.
    if (quote) {
      out += c;
      if (c == quote) quote = 0;
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
      blank = true;
      continue;
    }
    // A run of blanks is held back until the next character and then becomes one space at most, so
    // blanks at the start and the end vanish.
    if (blank && !out.empty() && !tight(out.back()) && !tight(c)) out += ' ';
    blank = false;
    if (c == '\'' || c == '"' || c == '`' || c == '[') quote = c == '[' ? ']' : c;
    out += c;
  }
  return out;
}

}  // namespace q
