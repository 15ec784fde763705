// The layout of 1992STAT.DAT: three regions, each read as records of its own
// length (record r of length L starts at byte (r - 1) x L).
//   team totals   12-byte records 1-28, record t = team t
//   week dates    6-byte records 57-77, week w = record w + 56; the three
//                 6-byte slots after them (weeks "22" to "24") are spare
//   game results  10-byte records 49-283, game g = record g + 48
#pragma once

#include <array>
#include <cstddef>

#include "season/record_layout.h"

namespace q::previous_layout {

inline constexpr size_t kTotalsBytes = 12;
inline constexpr int kFirstTotalsRecord = 1;
inline constexpr int kTotalsRecords = 28;

inline constexpr size_t kWeekBytes = 6;
inline constexpr int kFirstWeekRecord = 57;
inline constexpr int kWeeks = 21;
inline constexpr int kSpareWeekSlots = 3;

inline constexpr size_t kGameBytes = 10;
inline constexpr int kFirstGameRecord = 49;
inline constexpr int kGames = 235;

constexpr size_t TotalsStart(int team) {
  return RecordStart(kFirstTotalsRecord + team - 1, kTotalsBytes);
}
// Week w's slot; slots kWeeks + 1 to kWeeks + kSpareWeekSlots are the spares.
constexpr size_t WeekStart(int week) {
  return RecordStart(kFirstWeekRecord + week - 1, kWeekBytes);
}
constexpr size_t GameStart(int game) {
  return RecordStart(kFirstGameRecord + game - 1, kGameBytes);
}

inline constexpr size_t kFileBytes = GameStart(kGames) + kGameBytes;

// In the order of the six statistics of a FOOTBALL.DAT team record.
enum TotalsField : size_t { kRyf, kPyf, kRya, kPya, kPtf, kPta, kTotalsFieldCount };
inline constexpr std::array<RecordField, kTotalsFieldCount> kTotalsFields{{
    {"RYF", 0, 2, FieldKind::kInt16},
    {"PYF", 2, 2, FieldKind::kInt16},
    {"RYA", 4, 2, FieldKind::kInt16},
    {"PYA", 6, 2, FieldKind::kInt16},
    {"PTF", 8, 2, FieldKind::kInt16},
    {"PTA", 10, 2, FieldKind::kInt16},
}};

enum WeekField : size_t { kWeekDate, kWeekReserved, kWeekFieldCount };
inline constexpr std::array<RecordField, kWeekFieldCount> kWeekFields{{
    {"date", 0, 4, FieldKind::kMbf},
    {"reserved", 4, 2, FieldKind::kReserved},
}};

enum GameField : size_t {
  kVisitor,
  kHome,
  kVisitorScore,
  kHomeScore,
  kHomeSpreadTenths,
  kGameFieldCount
};
inline constexpr std::array<RecordField, kGameFieldCount> kGameFields{{
    {"visitor", 0, 2, FieldKind::kInt16},
    {"home", 2, 2, FieldKind::kInt16},
    {"visitor_score", 4, 2, FieldKind::kInt16},
    {"home_score", 6, 2, FieldKind::kInt16},
    {"home_spread_tenths", 8, 2, FieldKind::kInt16},
}};

}  // namespace q::previous_layout
