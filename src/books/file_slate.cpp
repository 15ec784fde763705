/*
 * Converts the last week's slate, as the football file stores it, into the ledger's game rows.
 * FileSlateOf reads the week and its records; RowOfSlateRecord makes the saved half of a row from
 * one record, and ReviewFromMark rebuilds the review half from a one-letter mark.
 */
#include "books/file_slate.h"

#include <cmath>

#include "common/basic.h"
#include "season/calendar.h"

namespace q {

FileSlate FileSlateOf(const FootballFile& f, const std::array<float, 22>& weekDates) {
  FileSlate s;
  s.weekRecord = ReadWeekRecord(f);
  const Settings settings = ParseSettings(s.weekRecord.settingsText);
  // A week out of range returns a slate with week 0 and no games; the test also keeps the index
  // into weekDates valid.
  if (settings.lastWeekRun < 1 || settings.lastWeekRun > 22) return s;
  s.week = settings.lastWeekRun;
  s.sunday = IsoDateOf(weekDates[static_cast<size_t>(s.week - 1)]);
  s.vigorish = LedgerVigorish(settings.vigorish);
  const int games = GamesInWeek(s.week);
  for (int k = 1; k <= games; ++k) s.games.push_back(ReadSlateRecord(f, k));
  return s;
}

std::optional<LedgerGame> RowOfSlateRecord(int week, int k, const SlateRecord& r, double vigorish,
                                           const std::string& savedAt) {
  const int home = TeamNumberOf(r.homeTeam);
  const int visitor = TeamNumberOf(r.visitorTeam);
  const double rawCode = r.pickBetCode;
  if (home == 0 || visitor == 0 || rawCode != std::floor(rawCode) || rawCode < 1 || rawCode > 9)
    return std::nullopt;
  const int code = static_cast<int>(rawCode);
  LedgerGame g;
  g.week = week;
  g.game = k;
  g.visitor = visitor;
  g.home = home;
  // Codes 7 to 9 turn the sign: a stored 3.5 under code 8 becomes -3.5. The next line makes a
  // negative zero plain zero.
  const double spread = code < 7 ? r.pickSpread : -static_cast<double>(r.pickSpread);
  g.spread = spread == 0 ? 0.0 : spread;
  g.hfa = Cint(r.homeFieldAdvantage);
  g.pick = PickOfCode(code);
  g.betSide = BetSideOfCode(code);
  g.betAmount = g.betSide == Side::None ? 0.0 : Cents(r.betAmount);
  g.vigorish = LedgerVigorish(vigorish);
  g.savedAt = savedAt;
  return g;
}

char MarkOfRow(const LedgerGame& g) {
  if (g.betSide != Side::None && g.betResult) return *g.betResult;
  return 'Y';
}

void ReviewFromMark(LedgerGame& g, char mark, const std::string& reviewedAt) {
  ClearReview(g);
  g.reviewedAt = reviewedAt;
  if (g.betSide == Side::None || (mark != 'W' && mark != 'L' && mark != 'T')) return;
  g.betResult = mark;
  g.betPl = BetPl(mark, g.betAmount, g.vigorish);
  const Side other = g.betSide == Side::Home ? Side::Visitor : Side::Home;
  // A home bet marked L means that the visitor covered, and the pick is then judged by that same
  // cover.
  const Side covered = mark == 'W' ? g.betSide : other;
  g.ats = mark == 'T' ? Cover::Push : covered == Side::Home ? Cover::Home : Cover::Visitor;
  if (g.pick != Side::None) g.pickResult = ResultOf(g.pick, *g.ats);
}

}  // namespace q
