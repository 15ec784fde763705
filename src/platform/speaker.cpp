#include "platform/speaker.h"

#include <SDL.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>
#include <csignal>

#include "platform/tone.h"

namespace q {

namespace {

// What the audio device's queue may hold before the speaker calls it stuck:
// the program's longest sound is well under a second, and it waits out every
// sound, so more than a second queued is a device that stopped taking them.
constexpr Uint32 kMostQueuedBytes = kToneRate * sizeof(int16_t);

// The audio library's threads take no signals: they stay with the program's
// own thread, whose handlers put the terminal back. Faults raised by a thread
// itself stay deliverable.
class SignalsHeldBack {
 public:
  SignalsHeldBack() {
    sigset_t set;
    sigfillset(&set);
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP}) sigdelset(&set, sig);
    pthread_sigmask(SIG_BLOCK, &set, &old_);
  }
  ~SignalsHeldBack() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }

 private:
  sigset_t old_;
};

// Sound libraries write their complaints (no card, no server) to standard
// error, which is the terminal the screen is on: they go nowhere while the
// device is opened.
class StderrHushed {
 public:
  StderrHushed() {
    saved_ = dup(STDERR_FILENO);
    int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~StderrHushed() {
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      close(saved_);
    }
  }

 private:
  int saved_ = -1;
};

}  // namespace

Speaker::Speaker(SoundMode mode) : mode_(mode) {
  if (mode_ != SoundMode::Card) return;
  // The consoles handle signals themselves.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SignalsHeldBack held;
  StderrHushed hushed;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    failure_ = SDL_GetError();
    return;
  }
  SDL_AudioSpec want{};
  SDL_AudioSpec have{};
  want.freq = kToneRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;  // about 21 ms: a tone starts that soon
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    failure_ = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

Speaker::~Speaker() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Speaker::Play(int hz, int64_t micros) {
  if (device_ == 0) return;
  samples_.clear();
  AppendTone(samples_, hz, micros);
  if (samples_.empty()) return;
  if (SDL_GetQueuedAudioSize(device_) > kMostQueuedBytes) SDL_ClearQueuedAudio(device_);
  SDL_QueueAudio(device_, samples_.data(), static_cast<Uint32>(samples_.size() * sizeof(int16_t)));
}

}  // namespace q
