/*
 * Weighs one opinion's games against the line week by week, then scores the chances that come out.
 * ComputeLineChances sizes the output and PlayInWeekOrder fills it through ChanceOf from a running
 * WeightFit, which takes in a week's reviewed games only after that week's chances are set. The
 * finished chances go through ScoreChances and BinChances twice, once from the margin alone and
 * once weighted. A game without a usable edge keeps a default LineChance and enters neither the
 * weight nor the scores.
 */
#include "ratings/line_chance.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace q {

namespace {

constexpr double kVariance = kMarginStdDev * kMarginStdDev;
constexpr double kPriorPrecision = 1.0 / (kPriorWeightStdDev * kPriorWeightStdDev);
constexpr double kLeast = 1e-12;  // how near 0 or 1 a chance comes for the log

bool OfReason(double v) { return std::isfinite(v) && std::fabs(v) <= kLargestEdge; }

// e of a game, where the opinion has a margin of reason.
std::optional<double> EdgeOf(const LineGame& g) {
  if (!g.margin || !OfReason(g.homeSpread)) return std::nullopt;
  const double e = *g.margin + g.homeSpread;
  // Two figures within the limit can add up beyond it, as 800 + 700 does, so the sum is tested
  // too; a NaN or infinite margin also ends here.
  if (!OfReason(e)) return std::nullopt;
  return e;
}

// y of a reviewed game.
double BeyondOf(const LineGame& g) { return *g.homeScore - *g.visitorScore + g.homeSpread; }

}  // namespace

void WeightFit::Add(double edge, double beyond) {
  sxx_ += edge * edge;
  sxy_ += edge * beyond;
  ++games_;
}

double WeightFit::Precision() const { return kPriorPrecision + sxx_ / kVariance; }

// One game with e = 7 and y = 10 gives P = 8.163 + 49 / 192.1 = 8.418 and a weight of (70 / 192.1)
// / 8.418 = 0.043.
double WeightFit::Weight() const { return (sxy_ / kVariance) / Precision(); }

Interval WeightFit::Interval95() const {
  const double half = kZ95 / std::sqrt(Precision());
  return Interval{Weight() - half, Weight() + half};
}

double WeightFit::HomeCover(double edge) const {
  return NormalCdf(Weight() * edge / std::sqrt(kVariance + edge * edge / Precision()));
}

std::optional<ChanceScore> ScoreChances(const std::vector<ScoredChance>& chances) {
  if (chances.empty()) return std::nullopt;
  ChanceScore out;
  out.games = static_cast<int>(chances.size());
  for (const ScoredChance& c : chances) {
    const double p = std::clamp(c.homeCover, kLeast, 1 - kLeast);
    // A home chance of 0.6 leaves 0.6 when the home team covered (Brier 0.16) and 0.4 when it did
    // not (0.36).
    const double happened = c.homeCovered ? p : 1 - p;
    out.brier += (1 - happened) * (1 - happened);
    out.logLoss -= std::log(happened);
  }
  out.brier /= out.games;
  out.logLoss /= out.games;
  return out;
}

Reliability BinChances(const std::vector<BinnedChance>& chances) {
  Reliability bins{};
  for (size_t i = 0; i < bins.size(); ++i) {
    bins[i].low = 50 + 5 * static_cast<int>(i);
    bins[i].high = i + 1 < bins.size() ? bins[i].low + 5 : 0;
  }
  for (const BinnedChance& c : chances) {
    const Pick side = c.homeCover > 0.5 ? Pick::Home : c.homeCover < 0.5 ? Pick::Visitor : c.side;
    if (side == Pick::None) continue;
    const double said = side == Pick::Home ? c.homeCover : 1 - c.homeCover;
    // 0.62 gives floor(12 / 5) = 2, the 60-65 bin; 0.83 gives 6, held to 3. The lower bound keeps
    // a negative index out of the cast to size_t.
    const int at = std::min(3, static_cast<int>(std::floor((said * 100 - 50) / 5)));
    ReliabilityBin& bin = bins[static_cast<size_t>(std::max(0, at))];
    ++bin.games;
    bin.said += said;
    if (c.homeCovered == (side == Pick::Home)) ++bin.covered;
  }
  for (ReliabilityBin& bin : bins) {
    if (bin.games == 0) continue;
    bin.said /= bin.games;
    bin.share = static_cast<double>(bin.covered) / bin.games;
    bin.wilson = WilsonInterval(bin.covered, bin.games - bin.covered);
  }
  return bins;
}

namespace {

LineChance ChanceOf(const LineGame& g, double edge, const WeightFit& before) {
  LineChance c;
  c.weighed = true;
  c.edge = edge;
  c.weight = before.Weight();
  c.gamesWeighed = before.Games();
  c.homeCover = before.HomeCover(edge);
  c.homeCoverWord = NormalCdf(edge / kMarginStdDev);
  // The pick follows e, not the weighted chance, so under a negative weight pickCover falls below
  // one half.
  c.pick = edge > 0 ? Pick::Home : edge < 0 ? Pick::Visitor : Pick::None;
  if (c.pick == Pick::None) return c;
  c.pickCover = c.pick == Pick::Home ? c.homeCover : 1 - c.homeCover;
  c.value = ExpectedValue(*c.pickCover, g.vigorish);
  return c;
}

// Each game's chance from the reviewed games of the weeks before its own:
// the games in week order, the weight grown by a week once it is past.
void PlayInWeekOrder(const std::vector<LineGame>& games, OpinionChances& out) {
  std::vector<size_t> order(games.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return games[a].week < games[b].week; });
  WeightFit before;
  // The first inner loop reads the weight for a whole week and the second adds that week and moves
  // i on. Merging them would let a game's own week into its chance.
  for (size_t i = 0; i < order.size();) {
    size_t j = i;
    for (; j < order.size() && games[order[j]].week == games[order[i]].week; ++j) {
      const LineGame& g = games[order[j]];
      if (auto e = EdgeOf(g)) out.games[order[j]] = ChanceOf(g, *e, before);
    }
    for (; i < j; ++i) {
      const LineGame& g = games[order[i]];
      // weighed is set only where EdgeOf had a value, so the dereference holds.
      if (out.games[order[i]].weighed && g.Reviewed()) before.Add(*EdgeOf(g), BeyondOf(g));
    }
  }
  out.season = before;
}

}  // namespace

OpinionChances ComputeLineChances(const std::vector<LineGame>& games) {
  OpinionChances out;
  out.games.resize(games.size());
  PlayInWeekOrder(games, out);
  std::vector<ScoredChance> word, fit;
  std::vector<BinnedChance> wordBins, fitBins;
  for (size_t i = 0; i < games.size(); ++i) {
    const LineChance& c = out.games[i];
    if (!c.weighed || !games[i].Reviewed()) continue;
    const double y = BeyondOf(games[i]);
    if (y == 0) continue;  // a push: neither side covered
    word.push_back({c.homeCoverWord, y > 0});
    fit.push_back({c.homeCover, y > 0});
    // The pick settles a chance of exactly 50 %, which a weight of 0 gives every game of the first
    // week.
    wordBins.push_back({c.homeCoverWord, c.pick, y > 0});
    fitBins.push_back({c.homeCover, c.pick, y > 0});
  }
  out.word = ScoreChances(word);
  out.fit = ScoreChances(fit);
  out.wordBins = BinChances(wordBins);
  out.fitBins = BinChances(fitBins);
  return out;
}

}  // namespace q
