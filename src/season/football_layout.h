// The layout of FOOTBALL.DAT: 45 records of 32 bytes, numbered from 1.
//   1-28   team records (record number = team number)
//   29     never read or written
//   30     the week record
//   31-44  slate records (record 30 + k holds game k of the slate)
//   45     the season record
// Bytes past record 45 belong to no record and are carried as they are.
#pragma once

#include <array>
#include <cstddef>

#include "season/record_layout.h"

namespace q::football_layout {

inline constexpr size_t kRecordBytes = 32;
inline constexpr int kRecords = 45;
inline constexpr size_t kFileBytes = kRecordBytes * kRecords;

inline constexpr int kFirstTeamRecord = 1;
inline constexpr int kTeamRecords = 28;
inline constexpr int kUnusedRecord = 29;
inline constexpr int kWeekRecord = 30;
inline constexpr int kFirstSlateRecord = 31;
inline constexpr int kSlateRecords = 14;
inline constexpr int kSeasonRecord = 45;

constexpr size_t RecordStart(int record) { return q::RecordStart(record, kRecordBytes); }
constexpr int TeamRecordNumber(int team) { return kFirstTeamRecord + team - 1; }
constexpr int SlateRecordNumber(int game) { return kFirstSlateRecord + game - 1; }

// Team record. The six statistics follow each other in this order.
enum TeamField : size_t {
  kAtsText,
  kRushingYardsOffense,
  kPassingYardsOffense,
  kRushingYardsDefense,
  kPassingYardsDefense,
  kPointsFor,
  kPointsAgainst,
  kTeamFieldCount
};
inline constexpr size_t kFirstStat = kRushingYardsOffense;
inline constexpr size_t kStats = 6;
inline constexpr std::array<RecordField, kTeamFieldCount> kTeamFields{{
    {"ats", 0, 8, FieldKind::kText},
    {"rushing_yards_offense", 8, 4, FieldKind::kMbf},
    {"passing_yards_offense", 12, 4, FieldKind::kMbf},
    {"rushing_yards_defense", 16, 4, FieldKind::kMbf},
    {"passing_yards_defense", 20, 4, FieldKind::kMbf},
    {"points_for", 24, 4, FieldKind::kMbf},
    {"points_against", 28, 4, FieldKind::kMbf},
}};

// Week record.
enum WeekField : size_t {
  kWeekTally,
  kPlWeek,
  kPlBefore,
  kBetTiesWeek,
  kSettingsText,
  kPickTiesWeek,
  kBetsWonBefore,
  kWeekFieldCount
};
inline constexpr std::array<RecordField, kWeekFieldCount> kWeekFields{{
    {"week_tally", 0, 8, FieldKind::kText},
    {"pl_week", 8, 4, FieldKind::kMbf},
    {"pl_before", 12, 4, FieldKind::kMbf},
    {"bet_ties_week", 16, 4, FieldKind::kMbf},
    {"settings_text", 20, 4, FieldKind::kText},
    {"pick_ties_week", 24, 4, FieldKind::kMbf},
    {"bets_won_before", 28, 4, FieldKind::kMbf},
}};

// Slate record. The home team's number fills only half of its 8-byte field;
// the four bytes behind it are written as blanks and never read.
enum SlateField : size_t {
  kHomeTeam,
  kHomeTeamBlanks,
  kVisitorTeam,
  kPickSpread,
  kHomeFieldAdvantage,
  kBetAmount,
  kPickBetCode,
  kReviewMark,
  kSlateFieldCount
};
inline constexpr std::array<RecordField, kSlateFieldCount> kSlateFields{{
    {"home_team", 0, 4, FieldKind::kMbf},
    {"", 4, 4, FieldKind::kReserved},
    {"visitor_team", 8, 4, FieldKind::kMbf},
    {"pick_spread", 12, 4, FieldKind::kMbf},
    {"home_field_advantage", 16, 4, FieldKind::kMbf},
    {"bet_amount", 20, 4, FieldKind::kMbf},
    {"pick_bet_code", 24, 4, FieldKind::kMbf},
    {"review_mark", 28, 4, FieldKind::kText},
}};

// Season record.
enum SeasonField : size_t {
  kSeasonTextA,
  kBetsYtd,
  kBetTiesYtd,
  kPickTiesYtd,
  kPicksWonYtd,
  kPlaysYtd,
  kSeasonTextB,
  kSeasonFieldCount
};
inline constexpr std::array<RecordField, kSeasonFieldCount> kSeasonFields{{
    {"season_text_a", 0, 8, FieldKind::kText},
    {"bets_ytd", 8, 4, FieldKind::kMbf},
    {"bet_ties_ytd", 12, 4, FieldKind::kMbf},
    {"pick_ties_ytd", 16, 4, FieldKind::kMbf},
    {"picks_won_ytd", 20, 4, FieldKind::kMbf},
    {"plays_ytd", 24, 4, FieldKind::kMbf},
    {"season_text_b", 28, 4, FieldKind::kText},
}};

}  // namespace q::football_layout
