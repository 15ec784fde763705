// The speaker's samples: each tone exactly its length, its frequency in the
// wave, soft edges and a modest height; the toolkit's tone, error beep and
// music blip generated into memory as the speaker queues them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/headless.h"
#include "platform/tone.h"
#include "screen/screen.h"

namespace q {
namespace {

// One tick comes to about 0.054925 s, so the 54925 microseconds used further down are one tick,
// rounded.
constexpr double kTickSeconds = 65536.0 / 1193182.0;

struct Measured {
  size_t samples = 0;
  int crossings = 0;  // sign changes
  double hz = 0;      // from the mean distance between crossings
  int peak = 0;
  int firstAbs = 0, lastAbs = 0;
  bool anyZero = false;
};

// Measures the samples from `from` up to, but not including, `from + count`, so one tone can be
// examined inside a longer run. SIZE_MAX means up to the end and is tested for first, since adding
// it to `from` would wrap. `from` must not lie past the end, or the unsigned subtraction below
// wraps.
Measured Measure(const std::vector<int16_t>& s, size_t from = 0, size_t count = SIZE_MAX) {
  Measured m;
  const size_t end = std::min(s.size(), count == SIZE_MAX ? s.size() : from + count);
  m.samples = end - from;
  // An empty range has no first or last sample to read below.
  if (m.samples == 0) return m;
  long firstCross = -1, lastCross = -1;
  for (size_t i = from; i < end; ++i) {
    m.peak = std::max(m.peak, std::abs(static_cast<int>(s[i])));
    m.anyZero = m.anyZero || s[i] == 0;
    // Starting after `from` keeps the previous tone's last sample out of the count. Zero counts as
    // not positive, so an all-zero run has no crossings.
    if (i > from && (s[i] > 0) != (s[i - 1] > 0)) {
      ++m.crossings;
      if (firstCross < 0) firstCross = static_cast<long>(i);
      lastCross = static_cast<long>(i);
    }
  }
  // Crossings lie half a period apart, and n of them enclose n - 1 halves: at samples 50, 100 and
  // 150 the spacing is 50 and the period 100. With fewer than two, hz stays 0.
  if (m.crossings >= 2) {
    const double spacing = static_cast<double>(lastCross - firstCross) / (m.crossings - 1);
    m.hz = kToneRate / (2 * spacing);
  }
  m.firstAbs = std::abs(static_cast<int>(s[from]));
  m.lastAbs = std::abs(static_cast<int>(s[end - 1]));
  return m;
}

// Rounds to the nearest sample, as the tests compare lengths exactly.
size_t SamplesOf(double seconds) { return static_cast<size_t>(std::llround(seconds * kToneRate)); }

TEST(SpeakerTones, ATonesLengthFrequencyEdgesAndHeight) {
  struct Case {
    int hz;
    int ticks;
  };
  // the opening tune's tones and the effects' highest step
  for (const Case c : {Case{400, 4}, Case{470, 4}, Case{700, 10}, Case{6400, 1}, Case{37, 5}}) {
    const auto micros = std::llround(c.ticks * kTickSeconds * 1e6);
    const std::vector<int16_t> s = ToneSamples(c.hz, micros);
    const Measured m = Measure(s);
    EXPECT_EQ(m.samples, SamplesOf(c.ticks * kTickSeconds)) << c.hz;
    EXPECT_NEAR(m.hz, c.hz, c.hz * 0.01) << c.hz;
    // A cycle crosses zero twice: 400 Hz for 4 ticks (0.2197 s) should give about 176 crossings.
    EXPECT_NEAR(m.crossings, 2.0 * c.hz * c.ticks * kTickSeconds, 2.0) << c.hz;
    EXPECT_EQ(m.peak, kToneLevel) << c.hz;
    EXPECT_LE(kToneLevel, 32767 / 4) << "a modest volume";
    EXPECT_LT(m.firstAbs, kToneLevel / 20) << c.hz << ": the tone starts softly, no click";
    EXPECT_LT(m.lastAbs, kToneLevel / 20) << c.hz << ": and ends softly";
    EXPECT_FALSE(m.anyZero) << c.hz << ": every sample carries the wave's sign";
  }
}

TEST(SpeakerTones, SilenceTakesNoTimeBelowTheLowestFrequency) {
  // The boundary is exact: 36 Hz gives no samples, while 37 Hz is measured as a real tone above.
  EXPECT_TRUE(ToneSamples(36, 100000).empty());
  EXPECT_TRUE(ToneSamples(0, 100000).empty());
  EXPECT_TRUE(ToneSamples(400, 0).empty());
  // Too high to hear: silent for its whole length, so what follows keeps its time.
  const std::vector<int16_t> high = ToneSamples(30000, 54925);
  EXPECT_EQ(high.size(), SamplesOf(0.054925));
  EXPECT_EQ(Measure(high).peak, 0);
}

// The toolkit's sounds, as the speaker would queue them.
std::vector<int16_t> Queued(const HeadlessConsole& console) {
  // Tones are joined in the order the console recorded them, so a tone starts where the lengths
  // before it end.
  std::vector<int16_t> out;
  for (const auto& t : console.Tones()) AppendTone(out, t.hz, t.micros);
  return out;
}

TEST(SpeakerTones, TheErrorBeepsFourStepsFollowEachOther) {
  HeadlessConsole console;
  Screen s(console);
  Effect(s, 6);
  const std::vector<int16_t> samples = Queued(console);
  const size_t step = SamplesOf(kTickSeconds);
  // An assertion, because the windows measured below must lie inside the samples.
  ASSERT_EQ(samples.size(), 4 * step) << "four whole ticks, no gap";
  const int hz[] = {659, 523, 659, 523};
  for (size_t i = 0; i < 4; ++i) {
    const Measured m = Measure(samples, i * step, step);
    EXPECT_NEAR(m.hz, hz[i], hz[i] * 0.01) << "step " << i;
    EXPECT_NEAR(m.crossings, 2.0 * hz[i] * kTickSeconds, 1.0) << "step " << i;
  }
}

TEST(SpeakerTones, TheMusicBlipIs13UnitsOf110Hz) {
  HeadlessConsole console;
  Screen s(console);
  PlayMusic(s, "MFT250L64o0A");
  const std::vector<int16_t> samples = Queued(console);
  const double seconds = 13 * kTickSeconds / 54;  // about 13 ms
  EXPECT_EQ(samples.size(), SamplesOf(seconds));
  const Measured m = Measure(samples);
  // Two crossings give a single half period to measure, hence a wider margin than one per cent.
  EXPECT_NEAR(m.hz, 110, 1.5);
  // 110 Hz for 13.2 ms is about 1.45 periods: the wave crosses at 0.5 and 1.0 and ends before 1.5.
  EXPECT_EQ(m.crossings, 2) << "not quite one and a half periods";
  EXPECT_EQ(m.peak, kToneLevel) << "the ramps leave a short blip its full height";
}

TEST(SpeakerTones, TheOpeningTuneAsQueued) {
  HeadlessConsole console;
  Screen s(console);
  const int hz[] = {400, 470, 600, 700, 600, 700};
  const int ticks[] = {4, 4, 4, 8, 5, 10};
  for (int i = 0; i < 6; ++i) Tone(s, hz[i], ticks[i]);
  const std::vector<int16_t> samples = Queued(console);
  size_t at = 0;
  for (int i = 0; i < 6; ++i) {
    const size_t n = SamplesOf(ticks[i] * kTickSeconds);
    const Measured m = Measure(samples, at, n);
    EXPECT_NEAR(m.hz, hz[i], hz[i] * 0.01) << "tone " << i;
    at += n;
  }
  // Each tone is rounded to whole samples by itself, so the total is the sum of the rounded
  // lengths, not the rounded length of all 35 ticks.
  EXPECT_EQ(at, samples.size());
}

}  // namespace
}  // namespace q
