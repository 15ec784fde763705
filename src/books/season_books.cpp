/*
 * Keeps the season's ledger in step with the data file's committed image. OpenSeasonBooks has to
 * run first: it opens the ledger, settles an interrupted import and then reconciles. The later
 * calls pass through InUse, which turns them into no-ops while the ledger is disabled or closed,
 * and the writing ones rebuild their rows from the image each time. All of them share one
 * SeasonBooks, and failures reach the caller only as a line in stderrLines, not as a return value.
 */
#include "books/season_books.h"

#include "books/file_slate.h"
#include "books/import_journal.h"
#include "common/shown_text.h"

namespace q {

namespace {

// The run's one line about the ledger; later failures are not repeated.
void Report(SeasonBooks& b, const std::string& what, std::vector<std::string>& stderrLines) {
  // The flag belongs to the SeasonBooks and nothing here clears it, so a failed opening also
  // silences a failed write later on.
  if (b.reported) return;
  b.reported = true;
  stderrLines.push_back(ShownText("the season's ledger: " + what +
                                  " (the screens and FOOTBALL.DAT are not affected)"));
}

// Weeks count from 1 and the array from 0: week 17's Sunday is at index 16.
std::array<float, 22> SundaysOf(const Calendar& c) {
  std::array<float, 22> dates{};
  for (int w = 1; w <= 22; ++w) dates[static_cast<size_t>(w - 1)] = WeekDate(c, w);
  return dates;
}

// Open and in use, with a new budget of time for what follows.
bool InUse(SeasonBooks& b) {
  // After a failed opening the ledger is not open, so the later calls stop here without a word;
  // the reason was already reported.
  if (!b.enabled || !b.ledger.IsOpen()) return false;
  b.ledger.TimeBudget(kBooksTime);
  return true;
}

// Fills only what the slate knows. The callers add the rest: previousSeason when a week is saved,
// the figures when a game is reviewed.
LedgerWeek WeekRowOf(const FileSlate& slate) {
  LedgerWeek w;
  w.week = slate.week;
  w.sunday = slate.sunday;
  w.vigorish = slate.vigorish;
  return w;
}

}  // namespace

void OpenSeasonBooks(SeasonBooks& b, const std::string& ledgerPath, const FootballFile& committed,
                     const Calendar& calendar, std::vector<std::string>& stderrLines) {
  if (!b.enabled) return;
  b.path = ledgerPath;
  b.ledger.TimeBudget(kBooksTime);  // the opening and the reconciliation together
  std::string error;
  if (b.ledger.Open(ledgerPath, error) != LedgerStatus::Ok) {
    Report(b, error, stderrLines);
    return;
  }
  // An import killed half way: its record stays only if the file holds it.
  const size_t slash = ledgerPath.rfind('/');
  // "data/season.db" gives "data"; a bare file name gives the current folder.
  const std::string folder = slash == std::string::npos ? "." : ledgerPath.substr(0, slash);
  JournalSettled settled = JournalSettled::None;
  // Comes before the reconciliation, so that the ledger is compared with the file only after a
  // half-done import is dealt with. A failure here does not stop the reconciliation.
  if (!SettleImportJournal(folder, committed.bytes, b.ledger, settled, error))
    Report(b, error, stderrLines);
  if (!b.ledger.Reconcile(FileSlateOf(committed, SundaysOf(calendar)), NowUtc(), nullptr, error))
    Report(b, "cannot bring " + b.path + " in line with FOOTBALL.DAT: " + error, stderrLines);
}

void BooksSaveWeek(SeasonBooks& b, const FootballFile& committed, const Calendar& calendar,
                   bool previousSeason, const std::array<std::optional<EngineFigures>, 15>& figures,
                   std::vector<std::string>& stderrLines) {
  if (!InUse(b)) return;
  const FileSlate slate = FileSlateOf(committed, SundaysOf(calendar));
  if (slate.week == 0) return;
  // Taken once, so all rows of this save carry the same time.
  const std::string now = NowUtc();
  LedgerWeek w = WeekRowOf(slate);
  w.previousSeason = previousSeason;
  std::vector<LedgerGame> rows;
  // `figures` is indexed by game number, so slate.games[0] goes with figures[1] and entry 0 is not
  // read. With 15 entries the loop ends after game 14 at the latest.
  for (size_t i = 0; i < slate.games.size() && i + 1 < figures.size(); ++i) {
    std::optional<LedgerGame> row =
        RowOfSlateRecord(slate.week, static_cast<int>(i) + 1, slate.games[i], slate.vigorish, now);
    // A skipped record does not renumber the rest: if game 3 gives no row, the next is still game
    // 4.
    if (!row) continue;
    // A game without engine figures is still saved, with these fields as RowOfSlateRecord left
    // them.
    if (const std::optional<EngineFigures>& e = figures[i + 1]) {
      row->nGames = e->nGames;
      row->pyVisitor = e->pyVisitor;
      row->pyHome = e->pyHome;
      row->saVisitor = e->saVisitor;
      row->saHome = e->saHome;
      row->underOver = e->underOver;
    }
    rows.push_back(*row);
  }
  std::string error;
  if (!b.ledger.SaveWeek(w, rows, error))
    Report(b, "cannot write week " + std::to_string(w.week) + " to " + b.path + ": " + error,
           stderrLines);
}

void BooksReviewGame(SeasonBooks& b, const FootballFile& committed, const Calendar& calendar, int k,
                     int homeScore, int visitorScore, const WeekFigures& figures,
                     std::vector<std::string>& stderrLines) {
  if (!InUse(b)) return;
  const FileSlate slate = FileSlateOf(committed, SundaysOf(calendar));
  // k counts from 1 and is used as k - 1 below, so 0 or a number past the slate must stop here; it
  // is not reported.
  if (slate.week == 0 || k < 1 || k > static_cast<int>(slate.games.size())) return;
  const std::string now = NowUtc();
  std::optional<LedgerGame> row =
      RowOfSlateRecord(slate.week, k, slate.games[static_cast<size_t>(k - 1)], slate.vigorish, now);
  if (!row) return;
  SettleRow(*row, homeScore, visitorScore, now);
  LedgerWeek w = WeekRowOf(slate);
  w.figures = figures;
  // Only the week's profit and loss goes through Cents; the other figures are stored as passed.
  w.figures->plWeek = Cents(figures.plWeek);
  std::string error;
  if (!b.ledger.RecordReview(w, *row, error))
    Report(b,
           "cannot write game " + std::to_string(k) + " of week " + std::to_string(w.week) +
               " to " + b.path + ": " + error,
           stderrLines);
}

std::vector<LedgerScore> BooksTeamScores(SeasonBooks& b, int team,
                                         std::vector<std::string>& stderrLines) {
  std::vector<LedgerScore> scores;
  if (!InUse(b)) return scores;
  std::string error;
  if (!b.ledger.ReadScores(team, scores, error)) {
    Report(b, "cannot read the scores in " + b.path + ": " + error, stderrLines);
    // Drops whatever was read before the failure, so a caller gets the full list or an empty one.
    // An empty list may therefore mean no scores, no open ledger or a failed read.
    scores.clear();
  }
  return scores;
}

}  // namespace q
