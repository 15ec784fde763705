/*
 * Turns the date text into a number that sorts by date and rebuilds the week state from
 * FOOTBALL.DAT. ReadStoredWeekState runs before the current week is known and leaves slateState at
 * 0 or 1. SettleSlateState needs the chosen currentWeek to decide whether that slate is this
 * week's, an earlier one or dropped.
 */
#include "shell/stored_week.h"

#include <cctype>

namespace q {

std::optional<long> TodayNumber(const std::string& d) {
  if (d.size() != 10) return std::nullopt;
  for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
    if (!std::isdigit(static_cast<unsigned char>(d[static_cast<size_t>(i)]))) return std::nullopt;
  if (std::isdigit(static_cast<unsigned char>(d[2])) ||
      std::isdigit(static_cast<unsigned char>(d[5])))
    return std::nullopt;
  // The digit checks above keep stol from throwing here.
  long month = std::stol(d.substr(0, 2));
  long day = std::stol(d.substr(3, 2));
  long year = std::stol(d.substr(6, 4));
  if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1900) return std::nullopt;
  return (year - 1900) * 10000 + month * 100 + day;
}

void ReadStoredWeekState(const FootballFile& f, WeekState& week, Calendar& c) {
  Settings settings = ParseSettings(ReadWeekRecord(f).settingsText);
  week.storedVigorish = settings.vigorish;
  c.lastWeekRun = settings.lastWeekRun;
  week.resultsMode = settings.resultsMode;
  int games = GamesOfLastWeekRun(c.lastWeekRun);
  week.slateGames = static_cast<float>(games);

  week.playsCount = 0;
  week.gamesBet = 0;
  week.stakeTotal = 0;
  week.gamesReviewed = 0;
  week.slateState = 0;
  for (int k = 1; k <= games; ++k) {
    SlateRecord r = ReadSlateRecord(f, k);
    int code = PickBetCodeOf(r.pickBetCode);
    // Codes 4 and up count as plays, and of these 4 and 7 add no bet: codes 1, 2, 5 and 7 give
    // playsCount 2 and gamesBet 2.
    if (code != 1) {
      if (code < 4) {
        week.gamesBet += 1;
        week.stakeTotal += r.betAmount;
      } else {
        week.playsCount += 1;
        if (code != 4 && code != 7) {
          week.gamesBet += 1;
          week.stakeTotal += r.betAmount;
        }
      }
    }
    // One game marked N is enough to set 1; an empty mark counts as reviewed.
    if (!r.reviewMark.empty() && r.reviewMark[0] == 'N') week.slateState = 1;
    else week.gamesReviewed += 1;
  }
}

void SettleSlateState(WeekState& week, const Calendar& c) {
  if (c.lastWeekRun != c.currentWeek && week.slateState != 0) week.slateState = 2;
  // Must come after the line above: in week 1 after a last run of 22, a 1 becomes 2 there and 0
  // here.
  if (c.currentWeek == 1 && c.lastWeekRun != 1) week.slateState = 0;
}

}  // namespace q
