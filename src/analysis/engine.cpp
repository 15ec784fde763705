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

TeamStats StatsFrom(const std::array<float, 6>& r) { return {r[0], r[1], r[2], r[3], r[4], r[5]}; }

void AddPreviousSeason(TeamStats& t, const std::array<int16_t, 6>& p) {
  t.ryf = static_cast<float>(double(t.ryf) + p[0]);
  t.pyf = static_cast<float>(double(t.pyf) + p[1]);
  t.rya = static_cast<float>(double(t.rya) + p[2]);
  t.pya = static_cast<float>(double(t.pya) + p[3]);
  t.ptf = static_cast<float>(double(t.ptf) + p[4]);
  t.pta = static_cast<float>(double(t.pta) + p[5]);
}

int PooledGames(int visitorPlayed, int homePlayed, int previousGames) {
  return Sat16(static_cast<long long>(visitorPlayed) + homePlayed + previousGames);
}

int UnderOver(int rawTotal) {
  if (rawTotal < 38) return 38 - (38 - rawTotal) / 2;
  return rawTotal;
}

Prediction Predict(const TeamStats& v, const TeamStats& h, int n, int hfa) {
  Prediction pr;
  if (n == 0) {
    // No games on either side and no previous season: every figure stays 0.
    pr.noGames = true;
    return pr;
  }
  const double nn = n;
  const float vTyf = v.Tyf(), vTya = v.Tya();
  const float hTyf = h.Tyf(), hTya = h.Tya();

  pr.yv = static_cast<float>((double(vTyf) + double(hTya)) / nn);
  pr.sv = vTyf == 0 ? Floor16(double(pr.yv) * v.ptf) : Floor16(double(pr.yv) * v.ptf / vTyf + 0.5);
  pr.yh = static_cast<float>((double(hTyf) + double(vTya)) / nn);
  const int shBase =
      hTyf == 0 ? Floor16(double(pr.yh) * h.ptf) : Floor16(double(pr.yh) * h.ptf / hTyf + 0.5);
  pr.sh = Sat16(static_cast<long long>(shBase) + hfa);
  pr.d1 = Sat16(static_cast<long long>(pr.sh) - pr.sv);

  pr.rawTotal = Floor16((double(v.ptf) + v.pta + h.ptf + h.pta + hfa) / nn + 0.5);
  pr.u = Sat16(UnderOver(pr.rawTotal));

  float r = static_cast<float>(Ratio(v.ryf, h.rya));
  r = static_cast<float>(Ratio(v.pyf, h.pya) + r);
  pr.rv = static_cast<float>((Ratio(v.ptf, h.pta) + r) / 3.0);
  const float value2 = static_cast<float>((double(v.ptf) + h.pta) / nn * pr.rv);
  pr.sv2 = Floor16(value2);

  float q = static_cast<float>(Ratio(h.ryf, v.rya));
  q = static_cast<float>(Ratio(h.pyf, v.pya) + q);
  pr.rh = static_cast<float>((Ratio(h.ptf, v.pta) + q) / 3.0);
  const float homeValue2 = static_cast<float>((double(h.ptf) + v.pta) / nn * pr.rh + hfa);
  pr.sh2 = Floor16(homeValue2);
  pr.d2 = Sat16(static_cast<long long>(pr.sh2) - pr.sv2);
  return pr;
}

int PickBase(const Prediction& pr, float m) {
  if (pr.noGames) return kNoPlay;
  const float d1 = static_cast<float>(pr.d1), d2 = static_cast<float>(pr.d2);
  if (d1 < m && d2 < m) return kVisitorPick;
  if (d1 > m && d2 > m) return kHomePick;
  return kNoPlay;
}

float PickedSpread(int pickBase, float homeSpread) {
  return pickBase == kVisitorPick ? 0.0f - homeSpread : homeSpread;
}

float HomeSpreadOf(float pickSpread, int pickBetCode) {
  return pickBetCode >= 7 ? 0.0f - pickSpread : pickSpread;
}

int BetOffsetOf(int pickBetCode) {
  if (pickBetCode < 1 || pickBetCode > 9) return 0;
  return (pickBetCode - 1) % 3;
}

bool SpreadAccepted(float s) {
  if (!(std::fabs(s) <= 21.5f)) return false;
  const double twice = 2.0 * double(s);
  return twice == std::floor(twice);
}

}  // namespace q
