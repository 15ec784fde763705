// The speaker of the terminal and the window consoles: tones through the
// sound card (SDL2 audio), each one's samples queued whole the moment the
// program gives it, so a tone never stutters while the program is busy. The
// program keeps its own timing; the speaker only sounds.
//
// How the console's bell and tones answer depends on the sound mode: with the
// sound card the tones sound and the bell is left to them; with the bell (or
// when no audio device opens) only the bell rings, as a terminal's speaker;
// off, nothing sounds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace q {

enum class SoundMode {
  Card,  // tones through the sound card, the bell when no device opens
  Bell,  // the terminal bell only
  Off,   // silence
};

class Speaker {
 public:
  // Opens the default audio device in Card mode (SDL_AUDIODRIVER and the
  // other SDL variables choose it); nothing is opened otherwise.
  explicit Speaker(SoundMode mode);
  ~Speaker();
  Speaker(const Speaker&) = delete;
  Speaker& operator=(const Speaker&) = delete;

  // Tones sound through the sound card.
  bool Sounding() const { return device_ != 0; }
  // The console's bell is to ring (the bell mode, or no device opened).
  bool RingsBell() const {
    return mode_ == SoundMode::Bell || (mode_ == SoundMode::Card && device_ == 0);
  }
  // Nothing is to sound at all, not even a bell.
  bool Silent() const { return mode_ == SoundMode::Off; }
  // Why no device opened, when one was wanted.
  const std::string& Failure() const { return failure_; }

  // Queues a tone of `hz` for `micros`, after what still sounds.
  void Play(int hz, int64_t micros);

 private:
  SoundMode mode_;
  uint32_t device_ = 0;
  std::string failure_;
  std::vector<int16_t> samples_;
};

}  // namespace q
