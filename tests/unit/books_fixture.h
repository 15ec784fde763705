// A small season in the ledger, worked out by hand (see books_report.cpp),
// and a look into a ledger file with SQLite itself.
#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

#include "books/ledger.h"
#include "books/ledger_game.h"

namespace q::test {

// One saved game: the plays summary's half of a row.
inline LedgerGame SavedGame(int week, int game, int visitor, int home, double spread, Side pick,
                            Side bet, double amount, double vigorish, int pyV, int pyH, int saV,
                            int saH) {
  LedgerGame g;
  g.week = week;
  g.game = game;
  g.visitor = visitor;
  g.home = home;
  g.spread = spread;
  g.hfa = 3;
  g.nGames = 20;
  g.pyVisitor = pyV;
  g.pyHome = pyH;
  g.saVisitor = saV;
  g.saHome = saH;
  g.underOver = 41;
  g.pick = pick;
  g.betSide = bet;
  g.betAmount = bet == Side::None ? 0 : amount;
  g.vigorish = vigorish;
  g.savedAt = "2024-01-01T12:00:00Z";
  return g;
}

struct FixtureGame {
  LedgerGame saved;
  bool reviewed;
  int homeScore, visitorScore;
};

// Week 1 at 10 % vigorish, week 2 at 0 %:
//  1/1  Chicago at San Francisco -3: both methods and the pick home, $100 on
//       home; 24-17, home covers: pick W, bet W +100.
//  1/2  Denver at Indianapolis +2.5: pick visitor, $50 on visitor; 20-21,
//       20 + 2.5 > 21, home covers: pick L, bet L -55.
//  1/3  Atlanta at Philadelphia -7: no play (Points/Yard lands on the
//       spread), no bet; 27-20, a push.
//  2/1  Phoenix at NY Gnts -3: pick home, no bet; 24-21, a push: pick T.
//  2/2  NY Jts at Cincinnati, pick 'em: pick visitor, $80 on visitor; 10-13,
//       visitor covers: pick W, bet W +80.
//  2/3  Detroit at LA Rms -1: pick home, $40 on home; 17-20, visitor covers:
//       pick L, bet L -40.
//  2/4  New England at Miami -4.5: pick home, $30 on home; not reviewed.
inline std::vector<FixtureGame> ReportFixture() {
  using S = Side;
  return {
      {SavedGame(1, 1, 2, 1, -3, S::Home, S::Home, 100, 0.1, 20, 27, 17, 24), true, 24, 17},
      {SavedGame(1, 2, 4, 3, 2.5, S::Visitor, S::Visitor, 50, 0.1, 24, 20, 23, 19), true, 20, 21},
      {SavedGame(1, 3, 6, 5, -7, S::None, S::None, 0, 0.1, 20, 27, 17, 28), true, 27, 20},
      {SavedGame(2, 1, 8, 7, -3, S::Home, S::None, 0, 0, 21, 25, 20, 24), true, 24, 21},
      {SavedGame(2, 2, 10, 9, 0, S::Visitor, S::Visitor, 80, 0, 24, 20, 22, 21), true, 10, 13},
      {SavedGame(2, 3, 12, 11, -1, S::Home, S::Home, 40, 0, 17, 20, 18, 21), true, 17, 20},
      {SavedGame(2, 4, 14, 13, -4.5, S::Home, S::Home, 30, 0, 17, 24, 18, 25), false, 0, 0},
  };
}

// Writes the fixture through the ledger: both weeks saved, then each
// reviewed game recorded with the week's running figures.
inline bool WriteReportFixture(Ledger& ledger, std::string& error) {
  const std::vector<FixtureGame> all = ReportFixture();
  for (int week = 1; week <= 2; ++week) {
    LedgerWeek w;
    w.week = week;
    w.sunday = week == 1 ? "1993-09-05" : "1993-09-12";
    w.vigorish = week == 1 ? 0.1 : 0;
    w.previousSeason = true;
    std::vector<LedgerGame> saved;
    for (const FixtureGame& g : all)
      if (g.saved.week == week) saved.push_back(g.saved);
    if (!ledger.SaveWeek(w, saved, error)) return false;
    WeekFigures f;
    for (const FixtureGame& g : all) {
      if (g.saved.week != week || !g.reviewed) continue;
      LedgerGame row = g.saved;
      SettleRow(row, g.homeScore, g.visitorScore, "2024-01-02T12:00:00Z");
      if (row.betResult) {
        f.plWeek += *row.betPl;
        if (*row.betResult == 'W') ++f.betsWon;
        if (*row.betResult == 'T') ++f.betTies;
        else ++f.betsDecided;
      }
      if (row.pickResult) {
        if (*row.pickResult == 'W') ++f.picksWon;
        if (*row.pickResult == 'T') ++f.pickTies;
        else ++f.picksDecided;
      }
      w.figures = f;
      if (!ledger.RecordReview(w, row, error)) return false;
    }
  }
  return true;
}

// Runs one query on a ledger file with its own connection and gives the
// first column of every row as text ("NULL" for a null).
inline std::vector<std::string> Query(const std::string& path, const std::string& sql) {
  std::vector<std::string> out;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return {"cannot open"};
  }
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
    while (sqlite3_step(st) == SQLITE_ROW) {
      const unsigned char* t = sqlite3_column_text(st, 0);
      out.push_back(t ? reinterpret_cast<const char*>(t) : "NULL");
    }
  } else {
    out.push_back(std::string("error: ") + sqlite3_errmsg(db));
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return out;
}

// Runs statements on a file with its own connection (to make foreign files).
inline bool Exec(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

}  // namespace q::test
