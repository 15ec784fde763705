/*
 * Turns a typed entry into the week's figure and the season total, whichever of the two was typed,
 * both rounded and saturated to 16 bits.
 */
#include "entry/entry_figures.h"

#include <array>

#include "common/basic.h"
#include "screen/screen.h"

namespace q {

EntryFigures FiguresOf(DataType type, int stored, std::string_view typed, bool firstPass) {
  double v = Val(typed);
  EntryFigures out;
  if (type == DataType::Weekly) {
    out.weekly = Cint(v);
    out.total = Cint(stored + v);
    return out;
  }
  // Blank and 0 both parse as 0: with 120 stored, the first pass gives total 120, weekly 0; a
  // correction gives total 0, weekly -120.
  if (firstPass && v == 0) v = Val(NumberText(stored));
  out.weekly = Cint(v - stored);
  out.total = Cint(v);
  return out;
}

const std::string& StatLabel(int index) {
  static const std::array<std::string, 6> kLabels = {
      "Yards Rushing Offense [", "Yards Passing Offense [", "Yards Rushing Defense [",
      "Yards Passing Defense [", "Points Scored For     [", "Points Scored Against ["};
  static const std::string kNone;
  if (index < 0 || index >= 6) return kNone;
  return kLabels[static_cast<size_t>(index)];
}

int RightAlignedStart(std::string_view text, int lastColumn) {
  return lastColumn - static_cast<int>(text.size()) + 1;
}

}  // namespace q
