#include "platform/sdl_sound.h"

#include <SDL.h>

#include "platform/tone.h"

namespace q {

namespace {

// What the audio device's queue may hold before the speaker calls it stuck:
// the program's longest sound is well under a second, and it waits out every
// sound, so more than a second queued is a device that stopped taking them.
constexpr Uint32 kMostQueuedBytes = kToneRate * sizeof(int16_t);

class SdlSoundCard : public SoundCard {
 public:
  explicit SdlSoundCard(SDL_AudioDeviceID device) : device_(device) {}
  ~SdlSoundCard() override {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  SdlSoundCard(const SdlSoundCard&) = delete;
  SdlSoundCard& operator=(const SdlSoundCard&) = delete;

  void Queue(const std::vector<int16_t>& samples) override {
    if (SDL_GetQueuedAudioSize(device_) > kMostQueuedBytes) SDL_ClearQueuedAudio(device_);
    SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size() * sizeof(int16_t)));
  }

 private:
  SDL_AudioDeviceID device_;
};

}  // namespace

std::unique_ptr<SoundCard> OpenSdlSoundCard(std::string& failure) {
  // The consoles handle signals themselves.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    failure = SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec want{};
  SDL_AudioSpec have{};
  want.freq = kToneRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;  // about 21 ms: a tone starts that soon
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    failure = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_PauseAudioDevice(device, 0);
  return std::make_unique<SdlSoundCard>(device);
}

}  // namespace q
