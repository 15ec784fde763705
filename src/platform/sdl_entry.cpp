// The SDL plugin's entry: the one symbol quentaro-sdl.so exports. Nothing
// thrown crosses into the program: a failure comes back as its message.
#include <exception>

#include "platform/sdl_plugin.h"
#include "platform/sdl_sound.h"
#include "platform/window.h"

namespace q {

namespace {

Console* OpenWindow(const WindowSettings& settings, std::string& failure) {
  try {
    return new WindowConsole(settings);
  } catch (const std::exception& e) {
    failure = e.what();
    return nullptr;
  }
}

std::unique_ptr<SoundCard> OpenSoundCard(std::string& failure) {
  try {
    return OpenSdlSoundCard(failure);
  } catch (const std::exception& e) {
    failure = e.what();
    return nullptr;
  }
}

constexpr SdlPlugin kPlugin{QUENTARO_VERSION, sizeof(WindowSettings), OpenWindow, OpenSoundCard};

}  // namespace

}  // namespace q

extern "C" __attribute__((visibility("default"))) const q::SdlPlugin* quentaro_sdl_plugin() {
  return &q::kPlugin;
}
