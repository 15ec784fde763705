// The speaker of the terminal and the window consoles: tones through the
// sound card, each one's samples queued whole the moment the program gives
// it, so a tone never stutters while the program is busy. The program keeps
// its own timing; the speaker only sounds. The sound card itself is SDL2
// audio in the SDL plugin (platform/sdl_plugin.h), loaded only when the
// sound card is wanted.
//
// How the console's bell and tones answer depends on the sound mode: with the
// sound card the tones sound and the bell is left to them; with the bell (or
// when no audio device opens) only the bell rings, as a terminal's speaker;
// off, nothing sounds.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace q {

enum class SoundMode {
  Card,  // tones through the sound card, the bell when no device opens
  Bell,  // the terminal bell only
  Off,   // silence
};

// An opened audio device: plays what it is given after what it still plays.
class SoundCard {
 public:
  virtual ~SoundCard() = default;
  // 16-bit mono samples at kToneRate.
  virtual void Queue(const std::vector<int16_t>& samples) = 0;
};

// Opens the default audio device, or says why not (the reason in `failure`).
using SoundCardOpener = std::unique_ptr<SoundCard> (*)(std::string& failure);

class Speaker {
 public:
  // Opens the default audio device in Card mode through the SDL plugin
  // (SDL_AUDIODRIVER and the other SDL variables choose it); nothing is
  // loaded or opened otherwise.
  explicit Speaker(SoundMode mode);
  // The same with the sound card `open` gives.
  Speaker(SoundMode mode, SoundCardOpener open);
  ~Speaker();
  Speaker(const Speaker&) = delete;
  Speaker& operator=(const Speaker&) = delete;

  // Tones sound through the sound card.
  bool Sounding() const { return card_ != nullptr; }
  // The console's bell is to ring (the bell mode, or no device opened).
  bool RingsBell() const {
    return mode_ == SoundMode::Bell || (mode_ == SoundMode::Card && card_ == nullptr);
  }
  // Nothing is to sound at all, not even a bell.
  bool Silent() const { return mode_ == SoundMode::Off; }
  // Why no device opened, when one was wanted.
  const std::string& Failure() const { return failure_; }

  // Queues a tone of `hz` for `micros`, after what still sounds.
  void Play(int hz, int64_t micros);

 private:
  SoundMode mode_;
  std::unique_ptr<SoundCard> card_;
  std::string failure_;
  std::vector<int16_t> samples_;
};

}  // namespace q
