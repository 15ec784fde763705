/*
 * Turns two teams' season totals into two score forecasts, an under/over figure and a pick against
 * the spread. The totals, with last season's added when wanted, go through Predict, which scales
 * them by the pooled game count; PickBase then holds both forecast margins against the spread
 * margin. The remaining functions pack the pick, bet and spread into stored values and unpack them
 * again. No state is kept between calls.
 */
#include "analysis/engine.h"

#include <cmath>

#include "common/basic.h"

namespace q {

namespace {

// A floor taken to a 16-bit integer, saturating.
int Floor16(double v) { return Cint(std::floor(v)); }

// Ratio of a statistic to the opponent's figure; a zero figure does not divide.
double Ratio(double num, double den) { return den == 0 ? num : num / den; }

}  // namespace

// Fields are filled by position, so reordering TeamStats would silently swap statistics.
TeamStats StatsFrom(const std::array<float, 6>& r) { return {r[0], r[1], r[2], r[3], r[4], r[5]}; }

void AddPreviousSeason(TeamStats& t, const std::array<int16_t, 6>& p) {
  t.ryf = static_cast<float>(double(t.ryf) + p[0]);
  t.pyf = static_cast<float>(double(t.pyf) + p[1]);
  t.rya = static_cast<float>(double(t.rya) + p[2]);
  t.pya = static_cast<float>(double(t.pya) + p[3]);
  t.ptf = static_cast<float>(double(t.ptf) + p[4]);
  t.pta = static_cast<float>(double(t.pta) + p[5]);
}

// Summed in 64 bits first, so the total saturates instead of overflowing.
int PooledGames(int visitorPlayed, int homePlayed, int previousGames) {
  return Sat16(static_cast<long long>(visitorPlayed) + homePlayed + previousGames);
}

// Integer division drops the half of an odd gap: 31 gives 38 - 7 / 2 = 35.
int UnderOver(int rawTotal) {
  if (rawTotal < 38) return 38 - (38 - rawTotal) / 2;
  return rawTotal;
}

Prediction Predict(const TeamStats& v, const TeamStats& h, int pooledGames, int hfa) {
  Prediction pr;
  // Must come before the divisions by the game count below.
  if (pooledGames == 0) {
    // No games on either side and no previous season: every figure stays 0.
    pr.noGames = true;
    return pr;
  }
  const double games = pooledGames;
  const float vTyf = v.Tyf(), vTya = v.Tya();
  const float hTyf = h.Tyf(), hTya = h.Tya();

  // Points/Yard: the expected yards at each team's points per yard.
  pr.visitorYards = static_cast<float>((double(vTyf) + double(hTya)) / games);
  const double visitorYards = pr.visitorYards;
  // With 310 expected yards, 200 points and 3000 yards gained, 20.67 + 0.5 floors to 21. Zero
  // yards gained skips both the division and the rounding half.
  pr.pointsYardVisitor =
      vTyf == 0 ? Floor16(visitorYards * v.ptf) : Floor16(visitorYards * v.ptf / vTyf + 0.5);
  pr.homeYards = static_cast<float>((double(hTyf) + double(vTya)) / games);
  const double homeYards = pr.homeYards;
  const int homeScore =
      hTyf == 0 ? Floor16(homeYards * h.ptf) : Floor16(homeYards * h.ptf / hTyf + 0.5);
  pr.pointsYardHome = Sat16(static_cast<long long>(homeScore) + hfa);
  pr.pointsYardMargin = Sat16(static_cast<long long>(pr.pointsYardHome) - pr.pointsYardVisitor);

  pr.rawTotal = Floor16((double(v.ptf) + v.pta + h.ptf + h.pta + hfa) / games + 0.5);
  pr.underOver = Sat16(UnderOver(pr.rawTotal));

  // Sum/Averages: the points for and against at each team's strength ratio.
  float r = static_cast<float>(Ratio(v.ryf, h.rya));
  r = static_cast<float>(Ratio(v.pyf, h.pya) + r);
  pr.visitorStrength = static_cast<float>((Ratio(v.ptf, h.pta) + r) / 3.0);
  const float visitorValue =
      static_cast<float>((double(v.ptf) + h.pta) / games * pr.visitorStrength);
  // No half is added here, unlike Points/Yard: 20.9 becomes 20.
  pr.sumAveragesVisitor = Floor16(visitorValue);

  float q = static_cast<float>(Ratio(h.ryf, v.rya));
  q = static_cast<float>(Ratio(h.pyf, v.pya) + q);
  pr.homeStrength = static_cast<float>((Ratio(h.ptf, v.pta) + q) / 3.0);
  const float homeValue =
      static_cast<float>((double(h.ptf) + v.pta) / games * pr.homeStrength + hfa);
  pr.sumAveragesHome = Floor16(homeValue);
  pr.sumAveragesMargin = Sat16(static_cast<long long>(pr.sumAveragesHome) - pr.sumAveragesVisitor);
  return pr;
}

// With a spread margin of 3, forecast margins of 7 and 4 pick the home team; 7 and 3 give no play.
int PickBase(const Prediction& pr, float spreadMargin) {
  if (pr.noGames) return kNoPlay;
  const float pointsYard = static_cast<float>(pr.pointsYardMargin);    // D1
  const float sumAverages = static_cast<float>(pr.sumAveragesMargin);  // D2
  if (pointsYard < spreadMargin && sumAverages < spreadMargin) return kVisitorPick;
  if (pointsYard > spreadMargin && sumAverages > spreadMargin) return kHomePick;
  return kNoPlay;
}

float PickedSpread(int pickBase, float homeSpread) {
  return pickBase == kVisitorPick ? 0.0f - homeSpread : homeSpread;
}

// Codes from 7 up are visitor picks, whose sign PickedSpread had turned.
float HomeSpreadOf(float pickSpread, int pickBetCode) {
  return pickBetCode >= 7 ? 0.0f - pickSpread : pickSpread;
}

// Each pick base spans three codes: 6 is base 4 plus offset 2, a home pick with the bet on the
// visitor.
std::optional<BetOn> BetOnOf(int pickBetCode) {
  if (pickBetCode < 1 || pickBetCode > 9) return std::nullopt;
  const int offset = (pickBetCode - 1) % 3;
  if (offset == 0) return std::nullopt;
  return static_cast<BetOn>(offset);
}

int PickBetCode(int pickBase, std::optional<BetOn> bet) {
  return pickBase + (bet ? static_cast<int>(*bet) : 0);
}

bool SpreadAccepted(float s) {
  if (!(std::fabs(s) <= 21.5f)) return false;
  const double twice = 2.0 * double(s);
  return twice == std::floor(twice);
}

}  // namespace q
