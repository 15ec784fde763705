// The declared parts of the analysis' screens, as their drawing takes them;
// the check of every layout's zones against its drawing takes them too.
#pragma once

#include "analysis/game.h"
#include "screen/layout.h"

namespace q {

// The analysis screen's fixed part: its table's heading, the pick's frame and
// its key line.
Layout AnalysisLayout(Program& p, CurrentGame& g);
// The bet box's first question: the sides, C while the game has a bet, and
// with a mouse the close mark.
Layout BetSideLayout(const CurrentGame& g, bool hasBet, bool mouse);
// The history box, with a mouse its close mark.
Layout HistoryLayout(bool mouse);
// The plays summary's key line, under the plays or under the Betting Summary.
Layout SummaryKeyLayout(bool betsShown);

}  // namespace q
