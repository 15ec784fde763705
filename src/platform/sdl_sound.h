// The sound card as SDL2 audio: the default audio device, 16-bit mono at the
// tones' rate. It lives in the SDL plugin: the program reaches it through
// Speaker, which loads the plugin (platform/sdl_plugin.h).
#pragma once

#include <memory>
#include <string>

#include "platform/speaker.h"

namespace q {

// Opens the default audio device (SDL_AUDIODRIVER and the other SDL
// variables choose it); nullptr, with SDL's reason in `failure`, when none
// opens.
std::unique_ptr<SoundCard> OpenSdlSoundCard(std::string& failure);

}  // namespace q
