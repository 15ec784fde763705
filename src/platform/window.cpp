#include "platform/window.h"

#include <SDL.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <csignal>
#include <cstring>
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

// A surface whose pixels are the renderer's own 0xRRGGBB words.
bool TakesRgbWords(const SDL_PixelFormat* f) {
  return f->BytesPerPixel == 4 && f->Rmask == 0xFF0000 && f->Gmask == 0xFF00 && f->Bmask == 0xFF &&
         f->Amask == 0;
}

// The window's surface, drawn into without OpenGL: a display that gives none,
// or one of palette colours, cannot show the window.
void CheckSurface(SDL_Window* window) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  std::string why;
  if (surface == nullptr) {
    why = std::string("the display takes no picture that the window can draw without OpenGL (") +
          SDL_GetError() + ")";
  } else if (SDL_ISPIXELFORMAT_INDEXED(surface->format->format)) {
    why = "the display's " + std::to_string(surface->format->BitsPerPixel) +
          "-bit colours come from a palette, and the window draws in true colour";
  }
  if (why.empty()) return;
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  throw std::runtime_error("cannot open the window: " + why);
}

}  // namespace

WindowConsole::WindowConsole(const WindowSettings& settings)
    : glyphs_(LoadVgaFont(settings.font)),
      date_(settings.date),
      mouseOn_(!settings.noMouse),
      printer_(settings.printer),
      rowPixels_(static_cast<size_t>(kVgaWidth) * kCellHeight, 0) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // Ctrl-C and kill end the program as always
  // The window's surface is the display's own pixels (shared memory with
  // X11), never a texture of a GL renderer.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // As in a terminal, the desktop's screen saver may come on: keeping it off
  // would take a connection to the session bus (and start one where none
  // runs) for nothing the screen needs.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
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
  if (window_ == nullptr) {
    std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("cannot open the window: " + why);
  }
  CheckSurface(window_);
  SDL_SetWindowMinimumSize(window_, kVgaWidth / 4, kVgaHeight / 4);
  // The pointer is the text mode's: the cell under it inverted.
  SDL_ShowCursor(mouseOn_ ? SDL_DISABLE : SDL_ENABLE);
  SDL_StartTextInput();
  start_ = MonotonicMicros();
  // Nothing is painted before the first frame (an expose meanwhile paints
  // the screen blank): the title is the window's first picture.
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
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// ---- the screen -------------------------------------------------------------

SDL_Surface* WindowConsole::Surface() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface != surface_) wholeSurface_ = true;
  surface_ = surface;
  return surface;
}

void WindowConsole::PaintRow(SDL_Surface* surface, BlinkPhase phase, int row) {
  RenderVgaRow(frame_, glyphs_, phase, row, rowPixels_.data());
  const ViewRect pic = PictureRect(surface->w, surface->h);
  const int first = (row - 1) * kCellHeight;
  const RowSpan span = OutputRows(pic, first, first + kCellHeight);
  const bool words = TakesRgbWords(surface->format);
  const int bytes = surface->format->BytesPerPixel;
  if (!words) outRow_.resize(static_cast<size_t>(pic.w));
  auto* base = static_cast<uint8_t*>(surface->pixels);
  for (int y = span.top, last = -1; y < span.bottom; ++y) {
    uint8_t* out = base + static_cast<ptrdiff_t>(y) * surface->pitch + pic.x * bytes;
    const int source = SourceRow(pic, y);
    if (source == last) {  // the row above shows the same pixels
      std::memcpy(out, out - surface->pitch, static_cast<size_t>(pic.w) * bytes);
      continue;
    }
    last = source;
    const uint32_t* screenRow = rowPixels_.data() + static_cast<size_t>(source - first) * kVgaWidth;
    if (words) {
      ScaleRow(screenRow, pic, reinterpret_cast<uint32_t*>(out));
    } else {
      ScaleRow(screenRow, pic, outRow_.data());
      SDL_ConvertPixels(pic.w, 1, SDL_PIXELFORMAT_RGB888, outRow_.data(), pic.w * 4,
                        surface->format->format, out, surface->pitch);
    }
  }
}

void WindowConsole::Draw() {
  SDL_Surface* surface = Surface();
  if (surface == nullptr) return;  // none to be had now: the next event's Draw tries again
  const BlinkPhase phase = BlinkPhaseAt(NowMicros());
  const ViewRect pic = PictureRect(surface->w, surface->h);
  const bool whole = wholeSurface_;
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  if (whole) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  std::array<SDL_Rect, kRows> rects{};
  int n = 0;
  for (int r = 1; r <= kRows; ++r) {
    if (!whole && RowLooksSame(shownFrame_, shown_, frame_, phase, r)) continue;
    PaintRow(surface, phase, r);
    const RowSpan span = OutputRows(pic, (r - 1) * kCellHeight, r * kCellHeight);
    if (n > 0 && rects[n - 1].y + rects[n - 1].h == span.top) {
      rects[n - 1].h += span.bottom - span.top;  // one rectangle for rows in a run
    } else if (span.bottom > span.top) {
      rects[n++] = SDL_Rect{pic.x, span.top, pic.w, span.bottom - span.top};
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  shownCells_ = cells_;
  shownFrame_ = frame_;
  shownFrame_.cells = &shownCells_;
  shown_ = phase;
  int sent = 0;
  if (whole) {
    sent = SDL_UpdateWindowSurface(window_);
  } else if (n > 0) {
    sent = SDL_UpdateWindowSurfaceRects(window_, rects.data(), n);
  }
  // A surface lost to a resize on its way is painted whole once it comes.
  wholeSurface_ = sent != 0;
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
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        wholeSurface_ = true;
        Draw();
      } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                 e.window.event == SDL_WINDOWEVENT_RESTORED ||
                 e.window.event == SDL_WINDOWEVENT_SHOWN) {
        // the display lost the window's pixels: the surface still has them
        if (surface_ == nullptr || SDL_UpdateWindowSurface(window_) != 0) wholeSurface_ = true;
        if (wholeSurface_) Draw();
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
  bool blink = false;  // the wait ends for the blink, not the caller
  if (haveFrame_ && blinks_.any()) {
    const int64_t change = NextBlinkChange(now, blinks_);
    blink = change < deadline;
    until = std::min(until, change);
  }
  const int64_t left = until - now;
  if (left > 0) {
    SDL_Event e;
    // Whole milliseconds in SDL's wait, the rest slept, so no wait ends late;
    // the blink's wait ends the millisecond after, in one wake-up (no eye
    // sees a phase change that late).
    const int64_t wait = blink ? (left + 999) / 1000 : left / 1000;
    const int ms = static_cast<int>(std::min<int64_t>(wait, 1000000));
    bool got = ms > 0 ? SDL_WaitEventTimeout(&e, ms) != 0 : SDL_PollEvent(&e) != 0;
    if (got) {
      Handle(e);
    } else if (!blink) {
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
