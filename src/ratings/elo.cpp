/*
 * Moves team ratings by game results and turns predicted margins into picks and chances against
 * the spread. PlaySeason splits its games into weeks for PlayWeek, which like PlayPreviousSeason
 * goes through PlayWeekAt, where results move the ratings. PredictGame works out the figures
 * without touching any state. Ratings carry over when the previous season is played first, then
 * RevertToMean, then this season's weeks.
 */
#include "ratings/elo.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>

namespace q {

namespace {

bool IsTeam(int t) { return t >= 1 && t <= kEloTeams; }

bool IsRateable(const RatedGame& g) {
  return IsTeam(g.visitor) && IsTeam(g.home) && g.visitor != g.home;
}

RatedGame FromPreviousGame(const PreviousGame& p, int week) {
  RatedGame g;
  g.week = week;
  g.visitor = p.visitor;
  g.home = p.home;
  // Tenths to points: -35 becomes -3.5.
  g.homeSpread = p.homeSpreadTenths / 10.0;
  g.visitorScore = p.visitorScore;
  g.homeScore = p.homeScore;
  return g;
}

}  // namespace

// ---- one game --------------------------------------------------------------

double EloHomeWinChance(double delta) { return 1.0 / (1.0 + std::pow(10.0, -delta / 400.0)); }

double EloMultiplier(int homeMargin, double delta) {
  if (homeMargin == 0) return std::log(2.0) * 2.2;
  const double winnersDelta = homeMargin > 0 ? delta : -delta;
  const double points = std::max(std::abs(homeMargin), 1);
  // The divisor damps a favourite's win and amplifies an upset. A 7-point home win gives ln 8 x
  // 2.2 / 2.3 = 1.99 at delta 100, but ln 8 x 2.2 / 2.1 = 2.18 at delta -100.
  return std::log(points + 1.0) * 2.2 / (0.001 * winnersDelta + 2.2);
}

double EloShift(int homeMargin, double delta) {
  // A tie counts one half, so it still moves points from the side expected to win to the other.
  const double result = homeMargin > 0 ? 1.0 : homeMargin < 0 ? 0.0 : 0.5;
  return kEloK * EloMultiplier(homeMargin, delta) * (result - EloHomeWinChance(delta));
}

EloPrediction PredictGame(const RatedGame& game, double visitorRating, double homeRating,
                          bool neutral) {
  EloPrediction p;
  p.rated = true;
  p.week = game.week;
  p.visitor = game.visitor;
  p.home = game.home;
  p.visitorRating = visitorRating;
  p.homeRating = homeRating;
  p.delta = homeRating - visitorRating + (neutral ? 0.0 : kEloHomeField);
  // Home 1550 against visitor 1500 gives delta 115 and margin 4.6; with a home spread of -6 that
  // is short of the line, so the pick is the visitor.
  p.margin = p.delta / kEloPerPoint;
  p.homeWin = EloHomeWinChance(p.delta);
  p.pick = PickOf(p.margin, game.homeSpread);
  // An unplayed game keeps a shift of 0, which lets PlayWeekAt apply the shift without asking.
  if (game.Played()) {
    const int homeMargin = *game.homeScore - *game.visitorScore;
    p.played = true;
    p.multiplier = EloMultiplier(homeMargin, p.delta);
    p.shift = EloShift(homeMargin, p.delta);
  }
  return p;
}

// ---- the season --------------------------------------------------------------

EloRatings::EloRatings() {
  rating_.fill(kEloStart);
  rating_[0] = 0;
  history_.push_back(EloWeek{0, rating_});
}

double EloRatings::Rating(int team) const {
  return IsTeam(team) ? rating_[static_cast<size_t>(team)] : 0.0;
}

bool EloRatings::PlayPreviousSeason(const PreviousSeason& season) {
  // The whole season is collected and checked before the first week is played; a bad game found
  // midway would otherwise leave the ratings half moved.
  std::vector<RatedGame> games;
  for (int n = 1; n <= previous_layout::kGames; ++n) {
    const PreviousGame& p = season.games[static_cast<size_t>(n)];
    RatedGame g = FromPreviousGame(p, WeekOfGame(n));
    if (!IsRateable(g) || p.visitorScore < 0 || p.homeScore < 0) return false;
    games.push_back(g);
  }
  // The games are stored week by week.
  auto first = games.begin();
  while (first != games.end()) {
    auto last =
        std::find_if(first, games.end(), [&](const RatedGame& g) { return g.week != first->week; });
    PlayWeekAt(std::vector<RatedGame>(first, last), kPreviousSuperBowlWeek);
    first = last;
  }
  return true;
}

void EloRatings::RevertToMean() {
  for (int t = 1; t <= kEloTeams; ++t) {
    double& r = rating_[static_cast<size_t>(t)];
    // 1600 becomes 1066.67 + 501.67 = 1568.33.
    r = r * 2.0 / 3.0 + kEloMean / 3.0;
  }
  history_.assign(1, EloWeek{0, rating_});
}

std::vector<EloPrediction> EloRatings::PlayWeekAt(const std::vector<RatedGame>& games,
                                                  int neutralWeek) {
  // Predictions read this copy while the shifts go to rating_, so the order of games within a week
  // does not change what is predicted.
  const std::array<double, kEloTeams + 1> before = rating_;
  std::vector<EloPrediction> out;
  out.reserve(games.size());
  int week = 0;
  for (const RatedGame& g : games) {
    week = std::max(week, g.week);
    if (!IsRateable(g)) {
      // An unrateable game still takes its place in the result, as PlaySeason matches predictions
      // to games by position. Skipping it here also keeps its team numbers from being used as
      // indexes.
      out.push_back(EloPrediction{});
      continue;
    }
    const size_t v = static_cast<size_t>(g.visitor), h = static_cast<size_t>(g.home);
    EloPrediction p = PredictGame(g, before[v], before[h], g.week == neutralWeek);
    // What the home team gains the visitor loses, so the ratings keep their sum, rounding aside.
    rating_[h] += p.shift;
    rating_[v] -= p.shift;
    out.push_back(p);
  }
  history_.push_back(EloWeek{week, rating_});
  return out;
}

std::vector<EloPrediction> EloRatings::PlayWeek(const std::vector<RatedGame>& games) {
  return PlayWeekAt(games, kSuperBowlWeek);
}

std::vector<EloPrediction> EloRatings::PlaySeason(const std::vector<RatedGame>& games) {
  // Positions are sorted instead of the games, so each prediction can go back to its caller's
  // place. Weeks 3, 1, 3 give the order 1, 0, 2: the first prediction lands in out[1], the next
  // two in out[0] and out[2].
  std::vector<size_t> order(games.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return games[a].week < games[b].week; });
  std::vector<EloPrediction> out(games.size());
  size_t i = 0;
  while (i < order.size()) {
    std::vector<RatedGame> week;
    size_t j = i;
    for (; j < order.size() && games[order[j]].week == games[order[i]].week; ++j)
      week.push_back(games[order[j]]);
    std::vector<EloPrediction> predicted = PlayWeek(week);
    for (size_t k = 0; k < predicted.size(); ++k) out[order[i + k]] = predicted[k];
    i = j;
  }
  return out;
}

// ---- against the spread ------------------------------------------------------

Pick PickOf(double margin, double homeSpread) {
  const double m = margin + homeSpread;
  return m > 0 ? Pick::Home : m < 0 ? Pick::Visitor : Pick::None;
}

char PickResult(Pick pick, int visitorScore, int homeScore, double homeSpread) {
  // The zero matches none of the letters PickTally::Add counts, so no pick leaves the tally
  // unchanged.
  if (pick == Pick::None) return 0;
  // A home team at -3 that wins 24-20 gives 4 - 3 = 1 and covers: 'W' for a home pick, 'L' for a
  // visitor pick.
  const double m = homeScore - visitorScore + homeSpread;
  if (m == 0) return 'T';
  const bool homeCovers = m > 0;
  return homeCovers == (pick == Pick::Home) ? 'W' : 'L';
}

// Going through erfc keeps precision far down the lower tail, where 1 + erf would cancel.
double NormalCdf(double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); }

double CoverChance(double margin, double homeSpread) {
  return NormalCdf((margin + homeSpread) / kMarginStdDev);
}

double PickCoverChance(Pick pick, double margin, double homeSpread) {
  if (pick == Pick::None) return 0;
  const double home = CoverChance(margin, homeSpread);
  return pick == Pick::Home ? home : 1.0 - home;
}

// The line expects a home margin of -homeSpread: at -7 the chance is Phi(0.505), about 0.69.
double LineHomeWinChance(double homeSpread) { return NormalCdf(-homeSpread / kMarginStdDev); }

double ExpectedValue(double p, double vigorish) {
  // A loss costs the stake plus the vigorish: p = 0.55 at 0.1 gives 55 - 110 x 0.45 = 5.50.
  return 100.0 * p - 100.0 * (1.0 + vigorish) * (1.0 - p);
}

}  // namespace q
