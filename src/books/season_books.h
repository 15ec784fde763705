// The running program's link to its ledger: opened at start-up and brought
// in line with FOOTBALL.DAT, then written right after each commit of the
// plays summary and of the week in review. Each call takes the data file's
// image as just committed, so the ledger's rows are what the file holds,
// plus what only the program knows (the engine's figures, the final
// scores, the week's figures as the results panel shows them).
//
// A ledger that cannot be opened or written never stops anything: the
// first failure of a run adds one line to `stderrLines` (shown after the
// terminal is put back, its control characters as \xNN) and later failures
// add none. Nor does it keep anything waiting: a start gives the ledger a
// quarter of a second in all, and each later write the same. A ledger that is
// another program's, newer or damaged is never opened for writing.
#pragma once

#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "books/ledger.h"
#include "books/ledger_game.h"
#include "season/calendar.h"
#include "season/football_file.h"

namespace q {

// What the ledger may take of a start (opening it and bringing it in line)
// and of each later write: longer, and the ledger's part is given up.
inline constexpr std::chrono::milliseconds kBooksTime{250};

struct SeasonBooks {
  bool enabled = true;    // false with --no-ledger
  Ledger ledger;          // open from a successful start on
  std::string path;       // where it is
  bool reported = false;  // the run's one line is written
};

// Start-up, with the folder's lock held and FOOTBALL.DAT read: opens (or
// makes) `ledgerPath` and writes what it lacks of the file's last week run.
// The calendar gives the weeks' Sundays.
void OpenSeasonBooks(SeasonBooks& b, const std::string& ledgerPath, const FootballFile& committed,
                     const Calendar& calendar, std::vector<std::string>& stderrLines);

// The plays summary's save: the week's rows from the committed slate, with
// the engine's figures of game k in figures[k] (nullopt: not known).
void BooksSaveWeek(SeasonBooks& b, const FootballFile& committed, const Calendar& calendar,
                   bool previousSeason, const std::array<std::optional<EngineFigures>, 15>& figures,
                   std::vector<std::string>& stderrLines);

// One reviewed game k of the committed slate: its scores and the week's
// figures after it (and after the fold, when it was the week's last).
void BooksReviewGame(SeasonBooks& b, const FootballFile& committed, const Calendar& calendar, int k,
                     int homeScore, int visitorScore, const WeekFigures& figures,
                     std::vector<std::string>& stderrLines);

// The final scores the ledger holds of the team's reviewed games, for the
// screens that show them. None with --no-ledger or a ledger that is not
// open; none when it cannot be read (the run's one line says why).
std::vector<LedgerScore> BooksTeamScores(SeasonBooks& b, int team,
                                         std::vector<std::string>& stderrLines);

}  // namespace q
