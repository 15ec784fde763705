#include "platform/tone.h"

#include <algorithm>
#include <cmath>

namespace q {

size_t ToneSampleCount(int64_t micros, int rate) {
  if (micros <= 0 || rate <= 0) return 0;
  return static_cast<size_t>(std::llround(static_cast<double>(micros) * rate / 1e6));
}

void AppendTone(std::vector<int16_t>& out, int hz, int64_t micros, int rate) {
  if (hz < kToneLowestHz) return;
  const size_t n = ToneSampleCount(micros, rate);
  if (n == 0) return;
  const size_t first = out.size();
  out.resize(first + n, 0);
  if (hz > kToneHighestHz || 2 * static_cast<int64_t>(hz) >= rate) return;

  // The ramp: a quarter of the tone at most, so a short blip still has its
  // full height in the middle.
  const size_t ramp = std::max<size_t>(1, std::min(ToneSampleCount(kToneRampMicros, rate), n / 4));
  constexpr double kHalfPi = 1.5707963267948966;
  for (size_t i = 0; i < n; ++i) {
    // The half period the sample falls in: even ones are high, odd ones low.
    const int64_t half = 2 * static_cast<int64_t>(i) * hz / rate;
    double level = (half % 2 == 0) ? kToneLevel : -kToneLevel;
    const size_t edge = std::min(i, n - 1 - i);
    if (edge < ramp) {
      const double s =
          std::sin(kHalfPi * (static_cast<double>(edge) + 0.5) / static_cast<double>(ramp));
      level *= s * s;
    }
    // Never 0 inside a tone: every sample keeps the wave's sign.
    long v = std::lround(level);
    if (v == 0) v = level > 0 ? 1 : -1;
    out[first + i] = static_cast<int16_t>(v);
  }
}

}  // namespace q
