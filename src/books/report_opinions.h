// The three opinions beside the ledger's games, for the report: the Elo
// ratings played through the previous season (1992STAT.DAT) and on through
// this season's reviewed games, the verdict's games, and the week's card.
// The ratings and the statistics are the ratings floor's; this only turns
// the ledger's rows into its plain values and back.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "books/ledger_game.h"
#include "books/report_chances.h"
#include "ratings/elo.h"
#include "ratings/verdict.h"

namespace q {

struct EloFigures {
  // false: the previous season could not be read; `need` says what is needed.
  bool available = false;
  std::string need;
  std::vector<EloPrediction> games;           // one per ledger game, in its order
  std::array<double, kEloTeams + 1> start{};  // after the revert, before week 1
  std::array<double, kEloTeams + 1> now{};    // after the reviewed games
  std::vector<EloWeek> history;               // the start, then every week played
  int lastWeek = 0;                           // the last week with a reviewed game
};

// The ratings from the previous season's file at `previousPath` and the
// ledger's games (none: the ratings after the previous season alone).
EloFigures ComputeElo(const std::string& previousPath, const std::vector<LedgerGame>& games);

// A side as the ratings floor names it, and back.
Pick PickOfSide(Side s);
Side SideOfPick(Pick p);

// The ratings' prediction for ledger game `i`; none where the ratings are
// not at hand or did not rate it.
const EloPrediction* RatedPrediction(const EloFigures& elo, size_t i);

// A row's predicted home margin by Points/Yard (SH - SV) and by
// Sum/Averages (SH2 - SV2); none without the engine's figures.
std::optional<double> PointsYardMargin(const LedgerGame& g);
std::optional<double> SumAveragesMargin(const LedgerGame& g);

// The verdict's games: every ledger game with what each opinion made of it.
std::vector<VerdictGame> VerdictGames(const std::vector<LedgerGame>& games, const EloFigures& elo);

// Whether any game has both scores (the verdict has something to weigh).
bool AnyReviewed(const std::vector<LedgerGame>& games);

// One opinion on one game of the week's card.
struct CardOpinion {
  const char* name = "";         // "Points/Yard", "Sum/Averages", "Elo"
  std::optional<double> margin;  // predicted home margin
  Pick pick = Pick::None;        // against the spread
  std::optional<double> cover;   // the chance that the pick covers, taken at its word
  std::optional<double> fit;     // the chance that the pick covers, anchored on the line
  std::optional<double> value;   // the expected value of $100 on the pick, from `fit`
  bool weighed = false;          // some reviewed game weighs the opinion against the line
};

struct CardGame {
  const LedgerGame* game = nullptr;
  std::array<CardOpinion, 3> opinions;
};

// The card of `week`: each of its games with the three opinions.
std::vector<CardGame> WeekCard(const std::vector<LedgerGame>& games, const EloFigures& elo,
                               const ChanceFigures& chances, int week);

// The program's own pick as its screens gave it: "QUENTARO's pick:
// San Francisco -3", "QUENTARO's pick: NY Jts at a pick 'em", "QUENTARO's
// pick: no play".
std::string QuentaroPickText(const LedgerGame& g);
// The home team's spread as a bettor reads it: "San Francisco -3",
// "Indianapolis +2.5", "pick 'em"; "-" for a spread that held text.
std::string SpreadText(const LedgerGame& g);
// Whether some opinion's pick has an expected value above 0.
bool AnyPositiveValue(const CardGame& c);
// The card's notes on the opinions with a margin that no reviewed game
// weighs yet: "Points/Yard: no game yet weighs this opinion against the
// line; each of its chances is 50 %."
std::vector<std::string> CardNotes(const std::vector<CardGame>& card);

// All the report says of the opinions.
struct OpinionFigures {
  EloFigures elo;
  bool anyReviewed = false;         // false: "no reviewed game yet" for the verdict
  std::vector<VerdictRow> verdict;  // the eight rows
  ChanceFigures chances;            // the line-anchored chances of every game
  double breakEven = 0;             // percent of decided picks, at the season's vigorish
  int cardWeek = 0;                 // the latest saved week (0: none)
  std::vector<CardGame> card;       // its games (pointing into the games given)
};
OpinionFigures ComputeOpinions(const std::string& previousPath,
                               const std::vector<LedgerGame>& games);

}  // namespace q
