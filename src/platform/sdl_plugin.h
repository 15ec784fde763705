// The window and the sound card need SDL2, and SDL2 brings some fifty
// libraries of its own (X11, Wayland, the sound servers and their codecs).
// Both backends therefore live in a plugin library linked with SDL2,
// quentaro-sdl.so, that the program loads only when the window or the sound
// card is used: a start in the terminal with the bell or no sound loads none
// of it. The program looks for the plugin beside its own binary (the build
// tree) and then in its installed library folder; without it the sound card
// falls back to the bell and the window cannot open.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/console.h"
#include "platform/psf_font.h"
#include "platform/speaker.h"

namespace q {

struct WindowSettings {
  std::string date;     // "MM-DD-YYYY", or "" for the system clock's date
  std::string printer;  // "" none, "lp" the spooler, else a file or device
  bool noMouse = false;
  std::string font = kConsoleFontPath;
  SoundMode sound = SoundMode::Card;
};

inline constexpr const char* kSdlPluginFile = "quentaro-sdl.so";

// What the plugin gives the program. Both sides are built together; the
// version tells a plugin of another build, which is not used. The program
// and the plugin each carry their own copy of the C++ library (the
// sanitizers' build: both use the shared one): between them pass only
// plain data, strings and objects used through
// their virtual functions (each deleted by its own side's destructor), and
// nothing thrown crosses (the plugin's entry catches it all).
struct SdlPlugin {
  const char* version;  // QUENTARO_VERSION of the plugin's build
  size_t settingsSize;  // sizeof(WindowSettings) there
  // The window console, or nullptr with the reason (the font, no display).
  Console* (*openWindow)(const WindowSettings& settings, std::string& failure);
  // The sound card, or nullptr with the reason.
  SoundCardOpener openSoundCard;
};

// The name of the one function the plugin exports: it returns its SdlPlugin.
inline constexpr const char* kSdlPluginEntry = "quentaro_sdl_plugin";
using SdlPluginEntry = const SdlPlugin* (*)();

// Loads the plugin the first time and keeps it loaded; nullptr, with the
// reason in `failure`, when it is not there or cannot be loaded.
const SdlPlugin* LoadSdlPlugin(std::string& failure);

// The window console from the plugin. Throws std::runtime_error, before
// anything is shown, when the plugin is not there or cannot be loaded, the
// font cannot be used or no display answers.
std::unique_ptr<Console> OpenWindowConsole(const WindowSettings& settings);

}  // namespace q
