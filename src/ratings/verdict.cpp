/*
 * Turns reviewed games into one row of figures per opinion. ComputeVerdict calls RowOf for each
 * entry of kOpinions; RowOf makes one pass over the games, tallying picks and collecting margin
 * and chance cases, then hands these to the statistics functions above it. Those functions keep no
 * state and return nullopt when they have nothing to measure. The weight and the cover and fit
 * scores of a row are left empty here.
 */
#include "ratings/verdict.h"

#include <cmath>
#include <cstddef>

namespace q {

void PickTally::Add(char result) {
  if (result == 'W') ++won;
  if (result == 'L') ++lost;
  if (result == 'T') ++tied;
}

std::optional<double> PickTally::Percent() const {
  if (Decided() == 0) return std::nullopt;
  // Pushes stay out of both sides of the division: 6-4-2 gives 60.
  return 100.0 * won / Decided();
}

std::optional<Interval> WilsonInterval(int won, int lost) {
  const double n = static_cast<double>(won) + lost;
  if (won < 0 || lost < 0 || n <= 0) return std::nullopt;
  const double p = won / n, z2 = kZ95 * kZ95;
  // The centre is drawn from p towards one half, more strongly the fewer the games. A 7-3 record
  // gives a centre of 0.644 and a half width of 0.248, so about 39.7 to 89.2 percent.
  const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
  const double half = kZ95 * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
  return Interval{100.0 * (centre - half), 100.0 * (centre + half)};
}

std::optional<MaeComparison> CompareWithLine(const std::vector<MarginCase>& cases) {
  if (cases.empty()) return std::nullopt;
  MaeComparison out;
  out.games = static_cast<int>(cases.size());
  const double n = out.games;
  for (const MarginCase& c : cases) {
    out.mae += std::abs(c.predicted - c.actual);
    out.lineMae += std::abs(c.line - c.actual);
  }
  out.mae /= n;
  out.lineMae /= n;
  out.diff = out.mae - out.lineMae;
  // The sample deviation divides by n - 1, which is 0 for a single game.
  if (out.games < 2) return out;
  // A second pass is needed because the deviations are taken from the finished mean. Per-game
  // differences of -2 and 4 have mean 1 and squares 18, so half is 1.96 x 4.243 / 1.414 = 5.88.
  double squares = 0;
  for (const MarginCase& c : cases) {
    const double d = std::abs(c.predicted - c.actual) - std::abs(c.line - c.actual);
    squares += (d - out.diff) * (d - out.diff);
  }
  const double half = kZ95 * std::sqrt(squares / (n - 1)) / std::sqrt(n);
  out.diffInterval = Interval{out.diff - half, out.diff + half};
  return out;
}

std::optional<double> BrierScore(const std::vector<ChanceCase>& cases) {
  double sum = 0;
  int n = 0;
  for (const ChanceCase& c : cases) {
    if (c.homeMargin == 0) continue;
    const double outcome = c.homeMargin > 0 ? 1.0 : 0.0;
    sum += (c.homeWin - outcome) * (c.homeWin - outcome);
    ++n;
  }
  if (n == 0) return std::nullopt;
  return sum / n;
}

double BreakEvenPercent(double vigorish) { return 100.0 * (1.0 + vigorish) / (2.0 + vigorish); }

const char* OpinionName(Opinion o) {
  switch (o) {
    case Opinion::PointsPerYard: return "points_per_yard";
    case Opinion::SumOfAverages: return "sum_of_averages";
    case Opinion::Quentaro: return "quentaro";
    case Opinion::Elo: return "elo";
    case Opinion::Home: return "home";
    case Opinion::Favourite: return "favourite";
    case Opinion::Underdog: return "underdog";
    case Opinion::Line: return "line";
  }
  return "";
}

const char* OpinionLabel(Opinion o) {
  switch (o) {
    case Opinion::PointsPerYard: return "Points/Yard";
    case Opinion::SumOfAverages: return "Sum/Averages";
    case Opinion::Quentaro: return "QUENTARO's picks";
    case Opinion::Elo: return "Elo";
    case Opinion::Home: return "Always the home team";
    case Opinion::Favourite: return "Always the favourite";
    case Opinion::Underdog: return "Always the underdog";
    case Opinion::Line: return "The line";
  }
  return "";
}

namespace {

// The opinion's predicted home margin of a game, where it has one.
std::optional<double> MarginOf(Opinion o, const VerdictGame& g) {
  switch (o) {
    case Opinion::PointsPerYard: return g.pointsYardMargin;
    case Opinion::SumOfAverages: return g.sumAveragesMargin;
    case Opinion::Elo: return g.eloMargin;
    // A home spread of -3 makes the home team a 3-point favourite, hence a margin of +3.
    case Opinion::Line: return -g.homeSpread;
    default: return std::nullopt;
  }
}

// Must name the same opinions as MarginOf. One left out here would pass Weighs without a margin,
// and PickFor could then dereference an empty optional.
bool HasMargin(Opinion o) {
  return o == Opinion::PointsPerYard || o == Opinion::SumOfAverages || o == Opinion::Elo ||
         o == Opinion::Line;
}

// Whether the opinion has a view of the game at all.
bool Weighs(Opinion o, const VerdictGame& g) { return !HasMargin(o) || MarginOf(o, g); }

Pick PickFor(Opinion o, const VerdictGame& g) {
  const double s = g.homeSpread;
  switch (o) {
    case Opinion::Quentaro: return g.quentaro;
    case Opinion::Home: return Pick::Home;
    case Opinion::Favourite: return s < 0 ? Pick::Home : s > 0 ? Pick::Visitor : Pick::None;
    case Opinion::Underdog: return s < 0 ? Pick::Visitor : s > 0 ? Pick::Home : Pick::None;
    case Opinion::Line: return Pick::None;
    // Points/Yard, Sum/Averages and Elo come here; the caller must have checked Weighs first.
    default: return PickOf(*MarginOf(o, g), s);
  }
}

std::optional<double> HomeWinOf(Opinion o, const VerdictGame& g) {
  if (o == Opinion::Elo) return g.eloHomeWin;
  if (o == Opinion::Line) return LineHomeWinChance(g.homeSpread);
  return std::nullopt;
}

VerdictRow RowOf(Opinion o, const std::vector<VerdictGame>& games) {
  VerdictRow row;
  row.opinion = o;
  std::vector<MarginCase> margins;
  std::vector<ChanceCase> chances;
  for (const VerdictGame& g : games) {
    if (!g.visitorScore || !g.homeScore || !Weighs(o, g)) continue;
    // Counted before the pick is known, so a game where the opinion takes no side, such as
    // Favourite at a spread of 0, still counts as weighed.
    ++row.games;
    row.picks.Add(PickResult(PickFor(o, g), *g.visitorScore, *g.homeScore, g.homeSpread));
    const int actual = *g.homeScore - *g.visitorScore;
    // For the line itself both margins are -S, so its diff is 0.
    if (auto m = MarginOf(o, g))
      margins.push_back(MarginCase{*m, -g.homeSpread, static_cast<double>(actual)});
    // An Elo game without a win chance still counts in the row and in its margins, but not in its
    // Brier score.
    if (auto p = HomeWinOf(o, g)) chances.push_back(ChanceCase{*p, actual});
  }
  row.percent = row.picks.Percent();
  row.wilson = WilsonInterval(row.picks.won, row.picks.lost);
  if (HasMargin(o)) row.mae = CompareWithLine(margins);
  if (o == Opinion::Elo || o == Opinion::Line) row.brier = BrierScore(chances);
  return row;
}

}  // namespace

std::vector<VerdictRow> ComputeVerdict(const std::vector<VerdictGame>& games) {
  std::vector<VerdictRow> rows;
  for (Opinion o : kOpinions) rows.push_back(RowOf(o, games));
  return rows;
}

}  // namespace q
