#include "platform/window.h"

#include <SDL.h>
#include <unistd.h>
#include <algorithm>
#include <csignal>
#include <ctime>
#include <stdexcept>

#include "platform/key_decoder.h"
#include "platform/sdl_sound.h"
#include "platform/wall_clock.h"
#include "platform/window_keys.h"

namespace q {

namespace {

// The video drivers of the desktops the environment names: X11 (also
// Wayland's XWayland) first, then Wayland. Never the console's own graphics,
// which would take the screen away from the terminal the program runs in.
std::string DesktopDrivers() {
  std::string drivers;
  auto set = [](const char* name) {
    const char* v = SDL_getenv(name);
    return v != nullptr && *v != '\0';
  };
  if (set("DISPLAY")) drivers = "x11";
  if (set("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
  return drivers;
}

// The beep of a full type-ahead: one timer tick of 800 Hz.
constexpr int kTypeAheadFullHz = 800;
constexpr auto kTypeAheadFullMicros = static_cast<int64_t>(1e6 / kTicksPerSecond);

std::string F10() {
  std::string k(1, '\0');
  k += static_cast<char>(scan::kF10);
  return k;
}

}  // namespace

WindowConsole::WindowConsole(const WindowSettings& settings)
    : glyphs_(LoadVgaFont(settings.font)),
      date_(settings.date),
      mouseOn_(!settings.noMouse),
      printer_(settings.printer),
      pixels_(static_cast<size_t>(kVgaWidth) * kVgaHeight, 0) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // Ctrl-C and kill end the program as always
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  const char* kNeeds = "--window needs a desktop display (X11 or Wayland)";
  if (SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
    const std::string drivers = DesktopDrivers();
    if (drivers.empty())
      throw std::runtime_error(std::string(kNeeds) +
                               ": neither DISPLAY nor WAYLAND_DISPLAY is set");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw std::runtime_error(std::string(kNeeds) + ", and none answers: " + SDL_GetError());
  }
  SDL_Rect desk{0, 0, kVgaWidth, kVgaHeight + 48};
  if (SDL_GetDisplayUsableBounds(0, &desk) != 0) SDL_GetDisplayBounds(0, &desk);
  const int scale = OpeningScale(desk.w, desk.h);
  window_ = SDL_CreateWindow("QUENTARO", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kVgaWidth * scale, kVgaHeight * scale, SDL_WINDOW_RESIZABLE);
  if (window_ != nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr && window_ != nullptr)
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ != nullptr) {
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 kVgaWidth, kVgaHeight);
  }
  if (texture_ == nullptr) {
    std::string why = SDL_GetError();
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("cannot open the window: " + why);
  }
  SDL_SetWindowMinimumSize(window_, kVgaWidth / 4, kVgaHeight / 4);
  // The pointer is the text mode's: the cell under it inverted.
  SDL_ShowCursor(mouseOn_ ? SDL_DISABLE : SDL_ENABLE);
  SDL_StartTextInput();
  start_ = MonotonicMicros();
  Draw();
  speaker_.emplace(settings.sound, OpenSdlSoundCard);
  // A write that fails (beyond the file-size limit, into a pipe nobody
  // reads) is that write's error, as in the terminal, not the end of us.
  for (int sig : {SIGPIPE, SIGXFSZ}) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction old {};
    sigaction(sig, &ignore, &old);
    savedSignals_.push_back({sig, old});
  }
}

WindowConsole::~WindowConsole() {
  speaker_.reset();
  printer_.Finish();
  for (const auto& [sig, old] : savedSignals_) sigaction(sig, &old, nullptr);
  SDL_DestroyTexture(texture_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// ---- the screen -------------------------------------------------------------

void WindowConsole::Draw() {
  if (haveFrame_) {
    shown_ = BlinkPhaseAt(NowMicros());
    RenderVga(frame_, glyphs_, shown_, pixels_.data());
    SDL_UpdateTexture(texture_, nullptr, pixels_.data(),
                      kVgaWidth * static_cast<int>(sizeof(uint32_t)));
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (haveFrame_) {
    const ViewRect r = PictureRect(w, h);
    const SDL_Rect dst{r.x, r.y, r.w, r.h};
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
  }
  SDL_RenderPresent(renderer_);
}

void WindowConsole::RedrawIfBlinked() {
  if (haveFrame_ && blinks_.any() && !SameLook(BlinkPhaseAt(NowMicros()), shown_, blinks_)) Draw();
}

void WindowConsole::Present(const Frame& frame) {
  Pump();
  if (frame.cells != nullptr) cells_ = *frame.cells;
  frame_ = frame;
  frame_.cells = &cells_;
  blinks_ = BlinksIn(frame_);
  haveFrame_ = true;
  Draw();
}

// ---- input ------------------------------------------------------------------

void WindowConsole::MouseAt(int x, int y) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  const CellPos c = CellAtPoint(PictureRect(w, h), x, y);
  if (mouse_.MoveToCell(c.row, c.col)) mouse_.Notice();
}

void WindowConsole::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:  // the window's close button: F10, even when the type-ahead is full
      keys_.PushPastRoom(F10());
      closing_ = true;
      break;
    case SDL_KEYDOWN: {
      const SDL_Keycode sym = e.key.keysym.sym;
      const Uint16 mod = e.key.keysym.mod;
      // The Enter that switched full screen is no key while it is held,
      // even when Alt is let go first and its repeats come on their own.
      if (sym == switchKey_) {
        if (e.key.repeat != 0) break;
        switchKey_ = 0;
      }
      if (IsFullScreenKey(sym, mod)) {
        if (e.key.repeat == 0) {
          fullScreen_ = !fullScreen_;
          switchKey_ = sym;
          SDL_SetWindowFullscreen(window_, fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        }
        break;
      }
      std::string k = KeyOfSdlKey(sym, mod);
      if (!k.empty()) Type(std::move(k));
      break;
    }
    case SDL_KEYUP:
      if (e.key.keysym.sym == switchKey_) switchKey_ = 0;
      break;
    case SDL_TEXTINPUT:
      // Alt with a letter is no key of ours, as in the terminal.
      if (SDL_GetModState() & KMOD_LALT) break;
      for (std::string& k : KeysOfText(e.text.text)) Type(std::move(k));
      break;
    case SDL_MOUSEMOTION:
      if (mouseOn_) MouseAt(e.motion.x, e.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (!mouseOn_) break;
      MouseAt(e.button.x, e.button.y);
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      const int button = e.button.button == SDL_BUTTON_LEFT    ? 1
                         : e.button.button == SDL_BUTTON_RIGHT ? 2
                                                               : 0;
      if (button != 0) {
        mouse_.Button(button, down, down);
        mouse_.Notice();
      }
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
          e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) {
        Draw();
      }
      break;
    default: break;
  }
}

void WindowConsole::Type(std::string key) {
  if (!keys_.Push(std::move(key))) return;
  // A full type-ahead answers with a short beep from the speaker, as a PC's
  // keyboard does; without a sound card, with the bell.
  if (speaker_->Sounding()) {
    speaker_->Play(kTypeAheadFullHz, kTypeAheadFullMicros);
  } else {
    Bell();
  }
}

void WindowConsole::Pump() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e);
  RedrawIfBlinked();
}

void WindowConsole::WaitEvents(int64_t deadline) {
  int64_t until = deadline;
  const int64_t now = NowMicros();
  if (haveFrame_ && blinks_.any()) until = std::min(until, NextBlinkChange(now, blinks_));
  const int64_t left = until - now;
  if (left > 0) {
    SDL_Event e;
    // Whole milliseconds in SDL's wait, the rest slept, so no wait ends late.
    const int ms = static_cast<int>(std::min<int64_t>(left / 1000, 1000000));
    bool got = ms > 0 ? SDL_WaitEventTimeout(&e, ms) != 0 : SDL_PollEvent(&e) != 0;
    if (got) {
      Handle(e);
    } else {
      // What is left after the whole milliseconds (a longer rest, when the
      // wait was capped or ended early, is the caller's loop's).
      const int64_t rest = until - NowMicros();
      if (rest > 0 && rest < 1000) {
        timespec ts{0, static_cast<long>(rest * 1000)};
        nanosleep(&ts, nullptr);
      }
    }
  }
  Pump();
}

std::string WindowConsole::ReadKey() {
  Pump();
  std::string key = keys_.Pop();
  if (key == F10()) closing_ = false;
  return key;
}

void WindowConsole::WaitForInput(int64_t deadline) {
  // A held button is news on every tick: it is reported again on every poll.
  deadline = mouse_.WaitDeadline(NowMicros(), deadline);
  for (;;) {
    Pump();
    if (!keys_.empty() || mouse_.TakeNews()) return;
    if (deadline != kNoDeadline && NowMicros() >= deadline) return;
    WaitEvents(deadline);
  }
}

void WindowConsole::DiscardKeys() {
  Pump();
  keys_.Clear();
  // The close button is kept until the program has taken its F10.
  if (closing_) keys_.PushPastRoom(F10());
}

MouseState WindowConsole::Mouse() {
  Pump();
  return mouse_.Take();
}

void WindowConsole::MoveMouse(int x, int y) { mouse_.MoveTo(x, y); }

// ---- time, bell -------------------------------------------------------------

int64_t WindowConsole::NowMicros() { return MonotonicMicros() - start_; }

void WindowConsole::WaitUntil(int64_t micros) {
  Pump();
  while (NowMicros() < micros) WaitEvents(micros);
}

double WindowConsole::SecondsSinceMidnight() { return LocalSecondsSinceMidnight(); }

std::string WindowConsole::SystemDate() { return date_.empty() ? LocalDate() : date_; }

void WindowConsole::Bell() {
  // No sound card: the bell of the terminal the window was started from.
  if (speaker_->RingsBell() && isatty(STDERR_FILENO)) {
    ssize_t ignored = write(STDERR_FILENO, "\a", 1);
    (void)ignored;
  }
}

}  // namespace q
