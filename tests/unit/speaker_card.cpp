// The speaker over the sound card it is given: each tone queued whole, as
// its samples; a card that does not open leaves the bell, with the reason;
// the bell and silence open no card at all.
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "platform/speaker.h"
#include "platform/tone.h"

namespace q {
namespace {

// What the fake cards saw (the opener is a plain function: no state of its own).
std::vector<std::vector<int16_t>> g_queued;
int g_opened = 0;
bool g_signalsHeld = false;

class FakeCard : public SoundCard {
 public:
  void Queue(const std::vector<int16_t>& samples) override { g_queued.push_back(samples); }
};

bool SignalsBlocked() {
  sigset_t now;
  pthread_sigmask(SIG_BLOCK, nullptr, &now);
  return sigismember(&now, SIGINT) == 1 && sigismember(&now, SIGWINCH) == 1;
}

std::unique_ptr<SoundCard> OpensCard(std::string&) {
  ++g_opened;
  g_signalsHeld = SignalsBlocked();
  return std::make_unique<FakeCard>();
}

std::unique_ptr<SoundCard> OpensNone(std::string& failure) {
  ++g_opened;
  failure = "no audio device";
  return nullptr;
}

void Reset() {
  g_queued.clear();
  g_opened = 0;
  g_signalsHeld = false;
}

TEST(SpeakerCard, EachToneIsQueuedWholeAndTheBellIsLeftToTheTones) {
  Reset();
  Speaker s(SoundMode::Card, OpensCard);
  EXPECT_EQ(g_opened, 1);
  EXPECT_TRUE(g_signalsHeld) << "the audio library's threads start with signals held back";
  EXPECT_FALSE(SignalsBlocked()) << "and the program's own thread gets them back";
  EXPECT_TRUE(s.Sounding());
  EXPECT_FALSE(s.RingsBell());
  s.Play(440, 100000);
  s.Play(kToneLowestHz - 1, 100000);  // below hearing: nothing to queue
  s.Play(659, 54925);
  ASSERT_EQ(g_queued.size(), 2u);
  EXPECT_EQ(g_queued[0], ToneSamples(440, 100000));
  EXPECT_EQ(g_queued[1], ToneSamples(659, 54925));
}

TEST(SpeakerCard, WithoutACardTheBellRingsAndTheReasonIsKept) {
  Reset();
  Speaker s(SoundMode::Card, OpensNone);
  EXPECT_FALSE(s.Sounding());
  EXPECT_TRUE(s.RingsBell());
  EXPECT_FALSE(s.Silent());
  EXPECT_EQ(s.Failure(), "no audio device");
  s.Play(440, 100000);
  EXPECT_TRUE(g_queued.empty());
}

TEST(SpeakerCard, TheBellAndSilenceOpenNoCard) {
  Reset();
  Speaker bell(SoundMode::Bell, OpensCard);
  Speaker off(SoundMode::Off, OpensCard);
  EXPECT_EQ(g_opened, 0);
  EXPECT_TRUE(bell.RingsBell());
  EXPECT_FALSE(off.RingsBell());
  EXPECT_TRUE(off.Silent());
  bell.Play(440, 100000);
  off.Play(440, 100000);
  EXPECT_TRUE(g_queued.empty());
}

}  // namespace
}  // namespace q
