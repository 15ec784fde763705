// The Teams vs. The Spread chart's rows: the fixed spread history of the
// 1990, 1991 and 1992 seasons, and the current-season column built from a
// team record's ats_text.
#pragma once

#include <string>
#include <string_view>

namespace q {

// Won-lost-tied records against the spread of the team at one conference
// position (1-14 NFC, 15-28 AFC).
struct SpreadHistory {
  int team;
  const char* season1990;
  const char* season1991;
  const char* season1992;
};

// The history of conference position 1-28; position 0 (an empty entry)
// for any other number.
const SpreadHistory& HistoryAt(int position);

// The chart's first column: the team names start in column 17.
inline constexpr int kChartNameColumn = 17;
// The columns where the 1990, 1991 and 1992 records end.
inline constexpr int kHistoryEnd[3] = {37, 46, 55};
// The column where the current-season text starts, and its width.
inline constexpr int kCurrentColumn = 59;
inline constexpr int kCurrentWidth = 6;

// The text printed directly after the team's name: blanks and the three
// records, so that the records end in columns 37, 46 and 55.
std::string HistoryText(int position);

// The current-season text (up to 9 characters): ats_text, with one blank in
// front when its first hyphen from character 4 on is character 4 (a
// one-digit wins and a one-digit losses count, as in 9-7-0).
std::string CurrentSeasonText(std::string_view atsText);

// What the 1993 column shows: the first six characters of the current-season
// text, filled with blanks to six, control characters shown as blanks.
std::string ShownSeasonText(std::string_view atsText);

}  // namespace q
