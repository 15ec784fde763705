// The layout of SCHEDULE.93: one byte stream read in two record sizes.
// As 6-byte records, records 1-22 are the Sunday dates of weeks 1-22; as
// 12-byte records, records 12 on are the 224 regular-season games, week by
// week (records 1-11 of that view are the date slots again).
#pragma once

#include <array>
#include <cstddef>

#include "season/record_layout.h"

namespace q::schedule_layout {

inline constexpr size_t kDateSlotBytes = 6;
inline constexpr int kDateSlots = 22;
inline constexpr size_t kGameRecordBytes = 12;
inline constexpr int kFirstGameRecord = 12;
inline constexpr int kGames = 224;
inline constexpr size_t kFileBytes =
    RecordStart(kFirstGameRecord, kGameRecordBytes) + kGameRecordBytes * kGames;

// Slot k is week k's date.
constexpr size_t DateSlotStart(int slot) { return RecordStart(slot, kDateSlotBytes); }
constexpr size_t GameRecordStart(int record) { return RecordStart(record, kGameRecordBytes); }
// The record of the season's game n (1-224, counted over all weeks).
constexpr int GameRecord(int n) { return kFirstGameRecord + n - 1; }

enum DateField : size_t { kSundayDate, kDateReserved, kDateFieldCount };
inline constexpr std::array<RecordField, kDateFieldCount> kDateFields{{
    {"sunday_date", 0, 4, FieldKind::kMbf},
    {"reserved", 4, 2, FieldKind::kReserved},
}};

enum GameField : size_t {
  kVisitorTeam,
  kHomeTeam,
  kVisitorGamesPlayed,
  kHomeGamesPlayed,
  kGameReservedA,
  kGameReservedB,
  kGameFieldCount
};
inline constexpr std::array<RecordField, kGameFieldCount> kGameFields{{
    {"visitor_team", 0, 2, FieldKind::kInt16},
    {"home_team", 2, 2, FieldKind::kInt16},
    {"visitor_games_played", 4, 2, FieldKind::kInt16},
    {"home_games_played", 6, 2, FieldKind::kInt16},
    {"reserved", 8, 2, FieldKind::kReserved},
    {"reserved", 10, 2, FieldKind::kReserved},
}};

}  // namespace q::schedule_layout
