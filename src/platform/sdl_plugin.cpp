#include "platform/sdl_plugin.h"

#include <dlfcn.h>
#include <unistd.h>
#include <climits>
#include <stdexcept>
#include <string_view>

#include "common/shown_text.h"

namespace q {

namespace {

// The folder of the running binary ("" when the kernel does not say).
std::string BinaryFolder() {
  std::string path(PATH_MAX, '\0');
  const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
  if (n <= 0 || static_cast<size_t>(n) >= path.size()) return "";
  path.resize(static_cast<size_t>(n));
  return path.substr(0, path.rfind('/'));
}

struct LoadedPlugin {
  const SdlPlugin* plugin = nullptr;
  std::string failure;
};

// Beside the binary (the build tree), then the installed library folder
// (QUENTARO_PLUGIN_FROM_BIN: that folder seen from the installed binary's).
LoadedPlugin Load() {
  const std::string bin = BinaryFolder();
  if (bin.empty()) return {nullptr, "the program's own folder is unknown"};
  const std::string places[] = {bin + "/" + kSdlPluginFile,
                                bin + "/" QUENTARO_PLUGIN_FROM_BIN "/" + kSdlPluginFile};
  for (const std::string& path : places) {
    if (access(path.c_str(), F_OK) != 0) continue;
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      const char* why = dlerror();
      return {nullptr, ShownText(why != nullptr ? why : path, kQuotedChars * 2)};
    }
    auto entry = reinterpret_cast<SdlPluginEntry>(dlsym(handle, kSdlPluginEntry));
    const SdlPlugin* plugin = entry != nullptr ? entry() : nullptr;
    if (plugin == nullptr || std::string_view(plugin->version) != QUENTARO_VERSION ||
        plugin->settingsSize != sizeof(WindowSettings)) {
      dlclose(handle);
      return {nullptr, ShownText(path) + " belongs to another build of QUENTARO"};
    }
    return {plugin, ""};
  }
  const std::string installed = places[1].substr(0, places[1].rfind('/'));
  return {nullptr, std::string(kSdlPluginFile) + ", the window's and the sound card's library, " +
                       "is not in " + ShownText(bin) + " nor in " + ShownText(installed)};
}

std::unique_ptr<SoundCard> OpenPluginSoundCard(std::string& failure) {
  const SdlPlugin* plugin = LoadSdlPlugin(failure);
  return plugin != nullptr ? plugin->openSoundCard(failure) : nullptr;
}

}  // namespace

const SdlPlugin* LoadSdlPlugin(std::string& failure) {
  // Loaded once and never unloaded: the library's threads live until exit.
  static const LoadedPlugin loaded = Load();
  failure = loaded.failure;
  return loaded.plugin;
}

std::unique_ptr<Console> OpenWindowConsole(const WindowSettings& settings) {
  std::string failure;
  const SdlPlugin* plugin = LoadSdlPlugin(failure);
  if (plugin == nullptr) throw std::runtime_error("cannot open the window: " + failure);
  std::unique_ptr<Console> console(plugin->openWindow(settings, failure));
  if (console == nullptr) throw std::runtime_error(failure);
  return console;
}

// The speaker's sound card, from the plugin (defined here, not beside the
// speaker, so that the plugin's own speaker does not load the plugin).
Speaker::Speaker(SoundMode mode) : Speaker(mode, OpenPluginSoundCard) {}

}  // namespace q
