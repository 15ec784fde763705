/*
 * Turns the ledger's games into LineGames once per margin opinion and has ComputeLineChances work
 * out that opinion's chances from the whole list. Each game adds one entry in ledger order, even
 * without a spread or margin to stand on, so places keep matching the ledger's. Results lie in the
 * order of kMarginOpinions, which Of searches.
 */
#include "books/report_chances.h"

#include <algorithm>

#include "books/ledger.h"
#include "books/report_opinions.h"

namespace q {

const OpinionChances& ChanceFigures::Of(Opinion o) const {
  for (size_t i = 0; i < kMarginOpinions.size(); ++i)
    if (kMarginOpinions[i] == o) return opinions[i];
  // An opinion without a margin gets the first entry, that of Points/Yard.
  return opinions[0];
}

bool AnyChance(const OpinionChances& o) {
  for (const LineChance& g : o.games)
    if (g.weighed) return true;
  return false;
}

ChanceFigures ComputeChances(const std::vector<LedgerGame>& games, const EloFigures& elo) {
  ChanceFigures out;
  const std::vector<std::string>& stored = GamesColumns();
  const size_t spread =
      static_cast<size_t>(std::find(stored.begin(), stored.end(), "spread") - stored.begin());
  for (size_t k = 0; k < kMarginOpinions.size(); ++k) {
    std::vector<LineGame> line;
    line.reserve(games.size());
    for (size_t i = 0; i < games.size(); ++i) {
      const LedgerGame& g = games[i];
      LineGame l;
      l.week = g.week;
      l.homeSpread = g.spread;
      l.vigorish = g.vigorish;
      // A result counts only with both scores; one alone is left out.
      if (g.visitorScore && g.homeScore) {
        l.visitorScore = g.visitorScore;
        l.homeScore = g.homeScore;
      }
      // A spread that held text is missing: no chance stands on it.
      if (HeldNotANumber(g, spread)) {
        line.push_back(l);
        continue;
      }
      switch (kMarginOpinions[k]) {
        case Opinion::PointsPerYard: l.margin = PointsYardMargin(g); break;
        case Opinion::SumOfAverages: l.margin = SumAveragesMargin(g); break;
        default:
          // Elo's prediction is looked up by the game's index, so `elo` must come from this same
          // list in this order. Without a prediction the margin stays unset.
          if (const EloPrediction* rated = RatedPrediction(elo, i)) l.margin = rated->margin;
      }
      line.push_back(l);
    }
    out.opinions[k] = ComputeLineChances(line);
  }
  return out;
}

}  // namespace q
