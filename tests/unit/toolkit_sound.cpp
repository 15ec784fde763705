// The speaker: tones take their time, effects their steps, music its units.
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "screen/screen.h"

namespace q {
namespace {

// Plays tones, music strings and numbered effects on a headless console, which records each tone
// with its pitch, start and length. Sound takes up the console's time, so the tests check the
// clock as well as the records. Music settings live in the screen and carry over from one
// PlayMusic call to the next.
constexpr double kTick = 1e6 / kTicksPerSecond;
// Music lengths count in these units, 54 to a tick; at tempo 120 a quarter note is 512 of them.
constexpr double kUnit = kTick / 54;

struct ToolkitSound : ::testing::Test {
  HeadlessConsole console;
  Screen s{console};
};

TEST_F(ToolkitSound, TheBlipOfThePrinterDialog) {
  PlayMusic(s, "MFT250L64o0A");
  ASSERT_EQ(console.Tones().size(), 1u);
  const auto t = console.Tones()[0];
  EXPECT_EQ(t.hz, 110);
  // The note lasts 15 units in all. Seven eighths of that is 13.1, so 13 sound and the other 2 are
  // silent.
  EXPECT_NEAR(static_cast<double>(t.micros), 13 * kUnit, 2);
  EXPECT_NEAR(static_cast<double>(console.NowMicros()), 15 * kUnit, 2) << "2 silent units follow";
  EXPECT_EQ(s.music.tempo, 250);
  EXPECT_EQ(s.music.length, 64);
  EXPECT_EQ(s.music.octave, 0);
  // The settings stay for the next call, which sounds the same.
  PlayMusic(s, "A");
  ASSERT_EQ(console.Tones().size(), 2u);
  EXPECT_EQ(console.Tones()[1].hz, 110);
  EXPECT_EQ(console.Tones()[1].micros, t.micros);
}

TEST_F(ToolkitSound, MusicCommands) {
  // Tempo 20 and length 65 are refused; the earlier values stay.
  PlayMusic(s, "t120 l4 t20 l65 o4 c");
  ASSERT_EQ(console.Tones().size(), 1u);
  // Pitches are whole numbers taken from the C at 4186 Hz and halved for each octave below 6, so
  // octave 4 divides by 4.
  EXPECT_EQ(console.Tones()[0].hz, 4186 / 4);
  EXPECT_NEAR(static_cast<double>(console.Tones()[0].micros), (256 * 8 / 4) * 7 / 8 * kUnit, 2);
  console.ClearRecords();
  PlayMusic(s, "ML O2 C# > D- < N1 N0 P4 MS E8");
  // N0 and P4 are rests and leave no record, so the string gives four tones. The > and < cancel
  // out, and N1 names its note without changing the octave, so E8 still plays in octave 2.
  ASSERT_EQ(console.Tones().size(), 4u);
  EXPECT_EQ(console.Tones()[0].hz, 4434 / 16);
  EXPECT_EQ(console.Tones()[1].hz, 4434 / 8) << "D flat an octave up";
  EXPECT_EQ(console.Tones()[2].hz, 4186 / 64) << "note 1 is C of octave 0";
  EXPECT_EQ(console.Tones()[3].hz, 5274 / 16);
  EXPECT_NEAR(static_cast<double>(console.Tones()[0].micros), 512 * kUnit, 2)
      << "legato sounds the full length";
  // An eighth note has 256 units, of which staccato sounds six eighths, or 192.
  EXPECT_NEAR(static_cast<double>(console.Tones()[3].micros), 256 * 6 / 8 * kUnit, 2)
      << "staccato, eighth note";
}

TEST_F(ToolkitSound, ErrorBeepTonesAndBell) {
  Effect(s, 6);
  ASSERT_EQ(console.Tones().size(), 4u);
  const int hz[] = {659, 523, 659, 523};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(console.Tones()[static_cast<size_t>(i)].hz, hz[i]);
    EXPECT_EQ(TickOf(console.Tones()[static_cast<size_t>(i)].startMicros), i + 1)
        << "after the leading tick";
  }
  // One leading tick and four tones of one tick each.
  EXPECT_EQ(console.Tick(), 5);
  EXPECT_EQ(console.Bells(), 1);
  Effect(s, 3);
  Effect(s, 1);
  EXPECT_EQ(console.Bells(), 3);
  Effect(s, 7);
  EXPECT_EQ(console.Bells(), 3) << "the other effects are tones only";
}

TEST_F(ToolkitSound, SilentEffectsAndLowTones) {
  Effect(s, 0);
  Effect(s, 11);
  EXPECT_TRUE(console.Tones().empty());
  EXPECT_EQ(console.Tick(), 2) << "each only pauses its leading tick";
  const int64_t before = console.NowMicros();
  Tone(s, 30, 18);
  EXPECT_TRUE(console.Tones().empty());
  // A tone of 30 Hz is dropped whole: its 18 ticks do not pass either.
  EXPECT_EQ(console.NowMicros(), before);
  Tone(s, 400, 4);
  ASSERT_EQ(console.Tones().size(), 1u);
  EXPECT_EQ(console.Tones()[0].hz, 400);
  // Two ticks from the silent effects and four from this tone.
  EXPECT_EQ(console.Tick(), 6);
  EXPECT_EQ(console.Bells(), 0);
}

}  // namespace
}  // namespace q
