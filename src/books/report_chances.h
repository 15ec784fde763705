// The line-anchored chances of the three opinions with a margin, beside the
// ledger's games: each opinion's margins turned into the ratings floor's
// plain values, and its chances, scores and bins back.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "books/ledger_game.h"
#include "ratings/line_chance.h"

namespace q {

struct EloFigures;

// Points/Yard, Sum/Averages and Elo, in that order.
inline constexpr std::array<Opinion, 3> kMarginOpinions = {Opinion::PointsPerYard,
                                                           Opinion::SumOfAverages, Opinion::Elo};

struct ChanceFigures {
  // One per opinion of kMarginOpinions; each with one chance per ledger game.
  std::array<OpinionChances, 3> opinions;
  const OpinionChances& Of(Opinion o) const;  // PointsPerYard, SumOfAverages or Elo
};

ChanceFigures ComputeChances(const std::vector<LedgerGame>& games, const EloFigures& elo);
// Whether any game has a chance by the opinion (false: no margin anywhere,
// or no ratings).
bool AnyChance(const OpinionChances& o);

// ---- as the report lays them out ---------------------------------------------
// The verdict's words on each opinion with a margin: its chances taken at
// their word against a coin's, anchored on the line, and the weight the
// season gives it with its interval. Nothing for an opinion without a game.
std::vector<std::string> ChanceSentences(const ChanceFigures& c);
// The reliability table: for each opinion and both kinds of chance, the
// games not pushed binned by the chance given to the side it favours, with
// the mean chance said and the share that covered; "no reviewed game yet"
// without one.
std::string ReliabilityText(const ChanceFigures& c, bool anyReviewed);
// The same as a table and an SVG chart for the page (said against covered,
// with the diagonal), no script.
std::string ReliabilityHtml(const ChanceFigures& c, bool anyReviewed);
// A signed figure that never shows "-0.00": "+0.05", "-0.12".
std::string SignedText(double v, int decimals);

}  // namespace q
