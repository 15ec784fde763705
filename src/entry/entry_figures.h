// The arithmetic of the statistics form: what a typed value means for the
// week's figure and the new season total, and where a right-aligned number
// starts. Pure: no screen.
#pragma once

#include <string>
#include <string_view>

namespace q {

enum class DataType { Weekly = 1, YearToDate = 2 };

struct EntryFigures {
  int weekly = 0;
  int total = 0;
};

// `stored` is the season total as read, already rounded. On the first pass a
// year-to-date entry of 0 (or nothing) keeps the stored total; a correction
// takes the typed value as it stands.
EntryFigures FiguresOf(DataType type, int stored, std::string_view typed, bool firstPass);

// The six row labels of the form (rows 7 to 12).
const std::string& StatLabel(int index);

// The column where `text` starts so that its last cell is `lastColumn`.
int RightAlignedStart(std::string_view text, int lastColumn);

}  // namespace q
