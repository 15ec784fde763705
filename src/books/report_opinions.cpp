/*
 * Turns the ledger's rows into the plain values the ratings and verdict code takes, and gathers
 * the results into one OpinionFigures. ComputeOpinions sets the order: the Elo figures come first
 * because the verdict's games, the chances and the card read them, and the chances must exist
 * before the verdict's rows can be completed from them. Elo predictions and chances are matched to
 * ledger games by position alone, so each step needs the same vector in the same order. The card
 * keeps pointers into that vector, which must outlive it unchanged.
 */
#include "books/report_opinions.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "books/ledger.h"
#include "books/report_output.h"
#include "season/calendar.h"
#include "season/schedule.h"

namespace q {

namespace {

// Why the previous season's file cannot give the ratings.
std::string NeedOf(const std::string& path, const char* why) {
  return "the Elo ratings need the previous season's games from " + path + " (" + why + ")";
}

// Scores are handed over only as a pair: a row with just one of them goes on with neither, so half
// a result never reaches the ratings.
RatedGame RatedOf(const LedgerGame& g) {
  RatedGame r;
  r.week = g.week;
  r.visitor = g.visitor;
  r.home = g.home;
  r.homeSpread = g.spread;
  if (g.visitorScore && g.homeScore) {
    r.visitorScore = g.visitorScore;
    r.homeScore = g.homeScore;
  }
  return r;
}

}  // namespace

// Each early return leaves `available` false and puts the reason in `need`, which the report
// prints in place of the ratings.
EloFigures ComputeElo(const std::string& previousPath, const std::vector<LedgerGame>& games) {
  EloFigures out;
  struct stat st {};
  if (::stat(previousPath.c_str(), &st) != 0) {
    // errno is read straight after the failed stat, before another call can overwrite it.
    out.need = NeedOf(previousPath, std::strerror(errno));
    return out;
  }
  if (!S_ISREG(st.st_mode)) {
    out.need = NeedOf(previousPath, "not a file");
    return out;
  }
  EloRatings elo;
  if (!elo.PlayPreviousSeason(ReadPreviousSeason(previousPath))) {
    out.need = NeedOf(previousPath, "it is damaged: a game without two teams");
    return out;
  }
  // The order matters: `start` has to be copied after the revert and before PlaySeason moves the
  // ratings on, or the change since the season began would be measured from the wrong point.
  elo.RevertToMean();
  out.available = true;
  out.start = elo.Ratings();
  std::vector<RatedGame> rated;
  rated.reserve(games.size());
  // Unplayed games are pushed too, so that a prediction's index stays its ledger index; skipping
  // one would shift the predictions after it. lastWeek is a maximum, so the rows need not be
  // sorted by week, and it stays 0 when nothing was played.
  for (const LedgerGame& g : games) {
    rated.push_back(RatedOf(g));
    if (rated.back().Played()) out.lastWeek = std::max(out.lastWeek, g.week);
  }
  out.games = elo.PlaySeason(rated);
  out.now = elo.Ratings();
  out.history = elo.History();
  return out;
}

Pick PickOfSide(Side s) {
  return s == Side::Home ? Pick::Home : s == Side::Visitor ? Pick::Visitor : Pick::None;
}
Side SideOfPick(Pick p) {
  return p == Pick::Home ? Side::Home : p == Pick::Visitor ? Side::Visitor : Side::None;
}

// Positive means the home team is ahead: 24 for home and 20 for the visitor give +4. The spread
// runs the other way, a home favourite by 4 being -4.
std::optional<double> PointsYardMargin(const LedgerGame& g) {
  if (!g.pyVisitor || !g.pyHome) return std::nullopt;
  return *g.pyHome - *g.pyVisitor;
}
std::optional<double> SumAveragesMargin(const LedgerGame& g) {
  if (!g.saVisitor || !g.saHome) return std::nullopt;
  return *g.saHome - *g.saVisitor;
}

// The pointer leads into `elo.games`, so it lasts no longer than `elo` does. The bounds check
// covers a prediction list shorter than the ledger.
const EloPrediction* RatedPrediction(const EloFigures& elo, size_t i) {
  return elo.available && i < elo.games.size() && elo.games[i].rated ? &elo.games[i] : nullptr;
}

std::vector<VerdictGame> VerdictGames(const std::vector<LedgerGame>& games, const EloFigures& elo) {
  std::vector<VerdictGame> out;
  out.reserve(games.size());
  for (size_t i = 0; i < games.size(); ++i) {
    // Figures that are missing stay empty instead of becoming 0, which would read as a real
    // prediction of an even game.
    const LedgerGame& g = games[i];
    VerdictGame v;
    v.homeSpread = g.spread;
    if (g.visitorScore && g.homeScore) {
      v.visitorScore = g.visitorScore;
      v.homeScore = g.homeScore;
    }
    v.pointsYardMargin = PointsYardMargin(g);
    v.sumAveragesMargin = SumAveragesMargin(g);
    v.quentaro = PickOfSide(g.pick);
    if (const EloPrediction* rated = RatedPrediction(elo, i)) {
      v.eloMargin = rated->margin;
      v.eloHomeWin = rated->homeWin;
    }
    out.push_back(v);
  }
  return out;
}

bool AnyReviewed(const std::vector<LedgerGame>& games) {
  for (const LedgerGame& g : games)
    if (g.visitorScore && g.homeScore) return true;
  return false;
}

std::vector<CardGame> WeekCard(const std::vector<LedgerGame>& games, const EloFigures& elo,
                               const ChanceFigures& chances, int week) {
  std::vector<CardGame> out;
  // `i` counts through the whole ledger, not the week, since predictions and chances are found by
  // ledger position.
  for (size_t i = 0; i < games.size(); ++i) {
    const LedgerGame& g = games[i];
    if (g.week != week) continue;
    CardGame c;
    c.game = &g;
    std::optional<double> eloMargin;
    if (const EloPrediction* rated = RatedPrediction(elo, i)) eloMargin = rated->margin;
    const std::optional<double> margins[] = {PointsYardMargin(g), SumAveragesMargin(g), eloMargin};
    const char* names[] = {"Points/Yard", "Sum/Averages", "Elo"};
    // The index k ties together the names, the margins, `chances.opinions` and the order CardNotes
    // relies on; reorder one and the others must follow.
    for (size_t k = 0; k < 3; ++k) {
      CardOpinion& o = c.opinions[k];
      o.name = names[k];
      o.margin = margins[k];
      if (!o.margin) continue;
      o.pick = PickOf(*o.margin, g.spread);
      const LineChance* line =
          i < chances.opinions[k].games.size() ? &chances.opinions[k].games[i] : nullptr;
      // Set before the test for a missing pick, so that a game without a pick still tells
      // CardNotes that the opinion has been weighed.
      o.weighed = line && line->weighed && line->gamesWeighed > 0;
      if (o.pick == Pick::None) continue;
      o.cover = PickCoverChance(o.pick, *o.margin, g.spread);
      if (!line || !line->pickCover) continue;
      o.fit = line->pickCover;
      o.value = line->value;
    }
    out.push_back(c);
  }
  return out;
}

std::string QuentaroPickText(const LedgerGame& g) {
  if (g.pick == Side::None) return "QUENTARO's pick: no play";
  const bool home = g.pick == Side::Home;
  const std::string team = TeamName(home ? g.home : g.visitor);
  // Tested before the number is used, so a spread that held text never shows up as a line or as a
  // pick 'em.
  if (HeldNotANumber(g, "spread")) return "QUENTARO's pick: " + team;
  if (g.spread == 0) return "QUENTARO's pick: " + team + " at a pick 'em";
  // The spread is stored from the home side, so a visitor pick flips it: -3 for the home team
  // reads "+3" beside the visitor.
  const double spread = home ? g.spread : -g.spread;
  return "QUENTARO's pick: " + team + " " + (spread > 0 ? "+" : "") + PlainNumber(spread);
}

std::string SpreadText(const LedgerGame& g) {
  if (HeldNotANumber(g, "spread")) return "-";
  if (g.spread == 0) return "pick 'em";
  return TeamName(g.home) + " " + (g.spread > 0 ? "+" : "") + PlainNumber(g.spread);
}

bool AnyPositiveValue(const CardGame& c) {
  for (const CardOpinion& o : c.opinions)
    if (o.value && *o.value > 0) return true;
  return false;
}

std::vector<std::string> CardNotes(const std::vector<CardGame>& card) {
  std::vector<std::string> out;
  // The empty test in the loop condition also guards `card.front()` below. One weighed game is
  // enough to drop an opinion's note, and an opinion without any margin gets none.
  for (size_t k = 0; k < 3 && !card.empty(); ++k) {
    bool margin = false, weighed = false;
    for (const CardGame& c : card) {
      margin = margin || c.opinions[k].margin.has_value();
      weighed = weighed || c.opinions[k].weighed;
    }
    if (margin && !weighed)
      out.push_back(std::string(card.front().opinions[k].name) +
                    ": no game yet weighs this opinion against the line; each of its chances "
                    "is 50 %.");
  }
  return out;
}

namespace {

// An opinion's row gets its weight against the line and its chances' scores.
void AddChances(VerdictRow& r, const ChanceFigures& chances) {
  // Rows of opinions outside kMarginOpinions are left as they are, their weight and chance scores
  // empty; the tables use that to leave them out.
  const auto margin = std::find(kMarginOpinions.begin(), kMarginOpinions.end(), r.opinion);
  if (margin == kMarginOpinions.end()) return;
  const OpinionChances& c = chances.Of(r.opinion);
  if (c.season.Games() > 0) {
    r.weight = c.season.Weight();
    r.weight95 = c.season.Interval95();
  }
  if (c.word) {
    r.brierCover = c.word->brier;
    r.logLossCover = c.word->logLoss;
  }
  if (c.fit) {
    r.brierFit = c.fit->brier;
    r.logLossFit = c.fit->logLoss;
  }
}

}  // namespace

OpinionFigures ComputeOpinions(const std::string& previousPath,
                               const std::vector<LedgerGame>& games) {
  OpinionFigures out;
  out.elo = ComputeElo(previousPath, games);
  out.anyReviewed = AnyReviewed(games);
  out.verdict = ComputeVerdict(VerdictGames(games, out.elo));
  out.chances = ComputeChances(games, out.elo);
  for (VerdictRow& r : out.verdict) AddChances(r, out.chances);
  // The break-even of the season's vigorish: 10 % once any week was run at it.
  bool vigorish = false;
  for (const LedgerGame& g : games) vigorish = vigorish || g.vigorish > 0;
  out.breakEven = BreakEvenPercent(vigorish ? 0.1 : 0);
  for (const LedgerGame& g : games) out.cardWeek = std::max(out.cardWeek, g.week);
  // With no week above 0 the card stays empty, and CardHtml then writes nothing.
  if (out.cardWeek > 0) out.card = WeekCard(games, out.elo, out.chances, out.cardWeek);
  return out;
}

}  // namespace q
