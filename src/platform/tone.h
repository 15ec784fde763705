// The speaker's sound as samples: a square wave of a tone's frequency for
// exactly the tone's length, at a modest volume, its edges softened by short
// ramps so that the start and the end of a tone do not click. Pure: the
// speaker queues what this makes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace q {

inline constexpr int kToneRate = 48000;           // samples per second, mono
inline constexpr int16_t kToneLevel = 5000;       // the wave's height (of 32767)
inline constexpr int kToneLowestHz = 37;          // below it a tone is silence, no time
inline constexpr int kToneHighestHz = 20000;      // above it a tone is silence for its length
inline constexpr int64_t kToneRampMicros = 2000;  // the soft start and end

// The number of samples a sound of `micros` takes at `rate`.
size_t ToneSampleCount(int64_t micros, int rate = kToneRate);

// Appends the samples of a tone of `hz` lasting `micros`: nothing for a
// frequency below 37 Hz or a length of 0 or less, silence for a frequency
// too high to hear.
void AppendTone(std::vector<int16_t>& out, int hz, int64_t micros, int rate = kToneRate);

inline std::vector<int16_t> ToneSamples(int hz, int64_t micros, int rate = kToneRate) {
  std::vector<int16_t> out;
  AppendTone(out, hz, micros, rate);
  return out;
}

}  // namespace q
