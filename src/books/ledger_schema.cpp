// The ledger's schema, version 2 (version 1 was games and weeks; version 2
// added imports). Users query these tables themselves: a column is never
// renamed, retyped or moved; a change makes a new version.
#include <string>
#include <vector>

#include "books/ledger.h"

namespace q {

// Joins the text of ImportsSchemaSql to the two tables written here, so running this one string
// creates games, weeks, imports and the index on imports.
const std::string& LedgerSchemaSql() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid. A CHECK passes when its value is NULL: pick may be NULL, but a pick that is set has to
  // be 'home' or 'visitor'. The key (week, game) lets a game of a week be stored once; a second
  // insert with the same pair fails.
  static const std::string kSchema = R"(CREATE TABLE games (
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
)" + ImportsSchemaSql();
  return kSchema;
}

const std::string& ImportsSchemaSql() {
  // GLOB is case-sensitive and its pattern matches text with some character outside 0-9 and a-f,
  // so together with the length the CHECK admits 64 lower-case hex digits and turns down an
  // upper-case one. The index is not UNIQUE, so one hash may stand in several rows.
  static const std::string kSchema = R"(CREATE TABLE imports (
  sha256      TEXT NOT NULL
              CHECK (length(sha256) = 64 AND sha256 NOT GLOB '*[^0-9a-f]*'),
  name        TEXT NOT NULL,
  rows        INTEGER NOT NULL CHECK (rows >= 0),
  imported_at TEXT NOT NULL
);
CREATE INDEX imports_sha256 ON imports (sha256);
)";
  return kSchema;
}

const std::vector<std::string>& GamesColumns() {
  // Has to follow the column order of CREATE TABLE games: ReportCsvColumns starts its header with
  // this list, and LedgerCells fills its cells by position.
  static const std::vector<std::string> kColumns = {
      "week",          "game",       "visitor", "home",        "visitor_name", "home_name",
      "spread",        "hfa",        "n_games", "py_visitor",  "py_home",      "sa_visitor",
      "sa_home",       "under_over", "pick",    "bet_side",    "bet_amount",   "vigorish",
      "visitor_score", "home_score", "ats",     "pick_result", "bet_result",   "bet_pl",
      "saved_at",      "reviewed_at"};
  return kColumns;
}

const std::vector<std::string>& WeeksColumns() {
  // Same names and order as CREATE TABLE weeks, so a change to one has to be made in both.
  static const std::vector<std::string> kColumns = {
      "week",          "sunday",   "vigorish",     "previous_season", "pl_week", "picks_won",
      "picks_decided", "bets_won", "bets_decided", "pick_ties",       "bet_ties"};
  return kColumns;
}

const std::vector<std::string>& ImportsColumns() {
  static const std::vector<std::string> kColumns = {"sha256", "name", "rows", "imported_at"};
  return kColumns;
}

}  // namespace q
