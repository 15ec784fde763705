// The layout tables of the three data files: every record kind's fields lie
// inside the record, follow each other without gap or overlap and have the
// width of their encoding; the record numbers and counts add up to the files'
// sizes, and the landmarks of each file fall on their known bytes.
#include <gtest/gtest.h>

#include <string>

#include "season/calendar.h"
#include "season/football_layout.h"
#include "season/previous_layout.h"
#include "season/record_layout.h"
#include "season/schedule_layout.h"

namespace q {
namespace {

// "" when the fields tile a record of `recordBytes` bytes exactly, else what is wrong.
template <size_t N>
std::string TileProblem(const std::array<RecordField, N>& fields, size_t recordBytes) {
  size_t next = 0;
  for (const RecordField& f : fields) {
    std::string name = f.name.empty() ? "(unnamed)" : std::string(f.name);
    if (f.offset != next)
      return name + " starts at " + std::to_string(f.offset) + ", not " + std::to_string(next);
    if (f.width == 0) return name + " has no width";
    if (f.kind == FieldKind::kMbf && f.width != 4) return name + " is an MBF single, not 4 bytes";
    if (f.kind == FieldKind::kInt16 && f.width != 2) return name + " is an integer, not 2 bytes";
    if (f.kind != FieldKind::kReserved && f.name.empty()) return "a field without a name";
    next = f.offset + f.width;
  }
  if (next != recordBytes)
    return "the fields end at " + std::to_string(next) + " of " + std::to_string(recordBytes);
  return "";
}

TEST(SeasonLayout, FieldsTileTheirRecords) {
  namespace F = football_layout;
  namespace S = schedule_layout;
  namespace P = previous_layout;
  EXPECT_EQ(TileProblem(F::kTeamFields, F::kRecordBytes), "");
  EXPECT_EQ(TileProblem(F::kWeekFields, F::kRecordBytes), "");
  EXPECT_EQ(TileProblem(F::kSlateFields, F::kRecordBytes), "");
  EXPECT_EQ(TileProblem(F::kSeasonFields, F::kRecordBytes), "");
  EXPECT_EQ(TileProblem(S::kDateFields, S::kDateSlotBytes), "");
  EXPECT_EQ(TileProblem(S::kGameFields, S::kGameRecordBytes), "");
  EXPECT_EQ(TileProblem(P::kTotalsFields, P::kTotalsBytes), "");
  EXPECT_EQ(TileProblem(P::kWeekFields, P::kWeekBytes), "");
  EXPECT_EQ(TileProblem(P::kGameFields, P::kGameBytes), "");

  // The checker itself refuses a gap, an overlap and a field past the end.
  constexpr std::array<RecordField, 2> gap{
      {{"a", 0, 4, FieldKind::kMbf}, {"b", 6, 2, FieldKind::kInt16}}};
  constexpr std::array<RecordField, 2> overlap{
      {{"a", 0, 4, FieldKind::kMbf}, {"b", 2, 2, FieldKind::kInt16}}};
  constexpr std::array<RecordField, 1> past{{{"a", 0, 8, FieldKind::kText}}};
  EXPECT_NE(TileProblem(gap, 8), "");
  EXPECT_NE(TileProblem(overlap, 6), "");
  EXPECT_NE(TileProblem(past, 6), "");
}

TEST(SeasonLayout, FootballRecordsAndSize) {
  namespace F = football_layout;
  EXPECT_EQ(F::kRecordBytes, 32u);
  EXPECT_EQ(F::kFileBytes, 1440u);
  EXPECT_EQ(F::kTeamRecords, kTeams);
  // Team records, the untouched record, the week, the slate and the season
  // record follow each other and end with the last record.
  EXPECT_EQ(F::TeamRecordNumber(1), 1);
  EXPECT_EQ(F::TeamRecordNumber(F::kTeamRecords) + 1, F::kUnusedRecord);
  EXPECT_EQ(F::kUnusedRecord + 1, F::kWeekRecord);
  EXPECT_EQ(F::kWeekRecord + 1, F::kFirstSlateRecord);
  EXPECT_EQ(F::SlateRecordNumber(F::kSlateRecords) + 1, F::kSeasonRecord);
  EXPECT_EQ(F::kSeasonRecord, F::kRecords);
  EXPECT_EQ(F::RecordStart(F::TeamRecordNumber(28)), 864u);
  EXPECT_EQ(F::RecordStart(F::kUnusedRecord), 896u);
  EXPECT_EQ(F::RecordStart(F::kWeekRecord), 928u);
  EXPECT_EQ(F::RecordStart(F::SlateRecordNumber(14)), 1376u);
  EXPECT_EQ(F::RecordStart(F::kSeasonRecord), 1408u);
  // The six statistics are the six fields behind the ats text, in order.
  EXPECT_EQ(F::kFirstStat + F::kStats, F::kTeamFieldCount);
  EXPECT_EQ(F::kTeamFields[F::kFirstStat].name, "rushing_yards_offense");
  EXPECT_EQ(F::kTeamFields[F::kPointsAgainst].offset, 28u);
  EXPECT_EQ(F::kWeekFields[F::kSettingsText].offset, 20u);
  EXPECT_EQ(F::kSlateFields[F::kHomeTeamBlanks].kind, FieldKind::kReserved);
  EXPECT_EQ(F::kSlateFields[F::kReviewMark].offset, 28u);
}

TEST(SeasonLayout, ScheduleRecordsAndSize) {
  namespace S = schedule_layout;
  int games = 0;
  for (int w = 1; w <= 18; ++w) games += GamesInWeek(w);
  EXPECT_EQ(S::kGames, games);
  EXPECT_EQ(S::kDateSlots, 22);
  EXPECT_GT(GamesInWeek(S::kDateSlots), 0);
  EXPECT_EQ(GamesInWeek(S::kDateSlots + 1), 0);
  // The date slots fill exactly the records of the 12-byte view before the games.
  EXPECT_EQ(S::DateSlotStart(S::kDateSlots + 1), S::GameRecordStart(S::kFirstGameRecord));
  EXPECT_EQ(S::GameRecordStart(S::GameRecord(1)), 132u);
  EXPECT_EQ(S::GameRecordStart(S::GameRecord(S::kGames)) + S::kGameRecordBytes, S::kFileBytes);
  EXPECT_EQ(S::kFileBytes, 2820u);
  EXPECT_EQ(S::GameRecord(GamesInWeek(1) + GamesInWeek(2) + 1), 40);  // week 3's first game
}

TEST(SeasonLayout, PreviousRegionsAndSize) {
  namespace P = previous_layout;
  EXPECT_EQ(P::kTotalsRecords, kTeams);
  EXPECT_EQ(P::TotalsStart(28), 324u);
  // Totals, then the week dates with their spare slots, then the games.
  EXPECT_EQ(P::TotalsStart(P::kTotalsRecords) + P::kTotalsBytes, P::WeekStart(1));
  EXPECT_EQ(P::WeekStart(1), 336u);
  EXPECT_EQ(P::WeekStart(21), 456u);
  EXPECT_EQ(P::WeekStart(P::kWeeks + P::kSpareWeekSlots + 1), P::GameStart(1));
  EXPECT_EQ(P::GameStart(1), 480u);
  EXPECT_EQ(P::GameStart(P::kGames) + P::kGameBytes, P::kFileBytes);
  EXPECT_EQ(P::kFileBytes, 2830u);
  EXPECT_EQ(P::kTotalsFieldCount, football_layout::kStats);
}

}  // namespace
}  // namespace q
