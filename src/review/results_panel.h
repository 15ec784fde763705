// The results panel of the review screen (rows 14 to 21, tie notes on rows
// 16, 24 and 25): this week's counts, the percentages, profit and loss.
#pragma once

#include "program/program.h"
#include "review/visit.h"

namespace q {

// Labels, boxes, values, the player area and the tie notes.
void DrawResultsPanel(Program& p, ReviewVisit& v);
// After a settled game (games reviewed already counted): the changing values.
void RefreshResultsPanel(Program& p, ReviewVisit& v);
// Tab: the player area between the bet percentages and profit and loss.
void ToggleResultsMode(Program& p, const ReviewVisit& v);
void ShowTieNotes(Program& p, const ReviewVisit& v);

}  // namespace q
