#include "ratings/verdict.h"

#include <cmath>

namespace q {

void PickTally::Add(char result) {
  if (result == 'W') ++won;
  if (result == 'L') ++lost;
  if (result == 'T') ++tied;
}

std::optional<double> PickTally::Percent() const {
  if (Decided() == 0) return std::nullopt;
  return 100.0 * won / Decided();
}

std::optional<Interval> WilsonInterval(int won, int lost) {
  const double n = static_cast<double>(won) + lost;
  if (won < 0 || lost < 0 || n <= 0) return std::nullopt;
  const double p = won / n, z2 = kZ95 * kZ95;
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
  if (out.games < 2) return out;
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

}  // namespace q
