// What FOOTBALL.DAT holds of the last week run, as the ledger's
// reconciliation takes it: the week, its Sunday and vigorish, the week record
// and the slate records of the week's games.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "books/ledger_game.h"
#include "season/football_file.h"

namespace q {

struct FileSlate {
  int week = 0;  // the last week run, 1-22; 0 when no week was saved
  std::string sunday;
  double vigorish = 0;
  WeekRecord weekRecord;
  std::vector<SlateRecord> games;  // games 1 to GamesInWeek(week)
};

// The file's slate; weekDates are SCHEDULE.93's Sundays (index 0 is week 1).
FileSlate FileSlateOf(const FootballFile& f, const std::array<float, 22>& weekDates);

// The saved half of game k's row as the slate record holds it (no engine
// figures); nullopt for a record that holds no game (team numbers outside
// 1-28, a pick_bet_code outside 1-9).
std::optional<LedgerGame> RowOfSlateRecord(int week, int k, const SlateRecord& r, double vigorish,
                                           const std::string& savedAt);

// A reviewed row's review mark as the slate writes it: the bet's result, or
// 'Y' when no bet was settled.
char MarkOfRow(const LedgerGame& g);

// The review half that a review mark alone tells: the bet's result and its
// money, and from them who covered and the pick's result; no scores.
void ReviewFromMark(LedgerGame& g, char mark, const std::string& reviewedAt);

}  // namespace q
