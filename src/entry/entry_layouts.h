// The Data Entry Section's screens as declared layouts: the choice of the
// data type, and the statistics form of one team with its six rows.
#pragma once

#include <array>
#include <string>

#include "entry/entry_figures.h"
#include "screen/layout.h"

namespace q {

inline constexpr int kFormFirstRow = 7;  // the form's six rows are 7 to 12
inline constexpr int kFormLastRow = 12;

// Weekly Data and Year To Date Data: each box stands for Enter (its code 1
// or 2 says which), the weekly one lit; Tab's hint on row 25.
Layout DataTypeLayout();

// The team's banner, the headings and the clock's box; then one item a row
// (its code the row), drawn as its turn comes: the label, the stored figure
// and the marker, whose cells are the row's zone while the data is corrected.
Layout StatisticsFormLayout(const std::string& team, DataType type,
                            const std::array<int, 6>& stored);

}  // namespace q
