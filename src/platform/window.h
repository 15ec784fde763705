// The window backend of Console: the 80 x 25 screen in an SDL2 window as a
// PC's VGA colour text mode shows it (a real 8 x 16 console font in 9 x 16
// boxes, 720 x 400 pixels, scaled by whole numbers), its keyboard with the
// terminal console's key codes, the mouse by cells, the system clock, the
// speaker through the sound card and the same printer as the terminal's.
//
// It draws into SDL's window surface (the display's own pixels; no GL), and
// sends the display only the rows whose look changed. Alt+Enter switches
// full screen; the window keeps the screen's aspect at any size; its close
// button is F10. One WindowConsole per process. It lives in
// the SDL plugin: the program opens it through OpenWindowConsole
// (platform/sdl_plugin.h).
#pragma once

#include <csignal>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/console.h"
#include "platform/mouse_latch.h"
#include "platform/printer.h"
#include "platform/psf_font.h"
#include "platform/sdl_plugin.h"
#include "platform/speaker.h"
#include "platform/type_ahead.h"
#include "platform/vga_render.h"
#include "platform/window_view.h"

union SDL_Event;
struct SDL_Window;
struct SDL_Surface;

namespace q {

class WindowConsole : public Console {
 public:
  // Throws std::runtime_error, before anything is shown, when the font
  // cannot be used or no display answers.
  explicit WindowConsole(const WindowSettings& settings);
  ~WindowConsole() override;
  WindowConsole(const WindowConsole&) = delete;
  WindowConsole& operator=(const WindowConsole&) = delete;

  void Present(const Frame& frame) override;
  std::string ReadKey() override;
  // Sleeps in SDL's event wait until an event or the deadline, waking only
  // when the cursor or the blinking characters change phase.
  void WaitForInput(int64_t deadlineMicros) override;
  void DiscardKeys() override;
  bool MouseAvailable() override { return mouseOn_; }
  MouseState Mouse() override;
  void MoveMouse(int x, int y) override;
  int64_t NowMicros() override;
  void WaitUntil(int64_t micros) override;
  double SecondsSinceMidnight() override;
  std::string SystemDate() override;
  void Sound(int hz, int64_t micros) override { speaker_->Play(hz, micros); }
  void Bell() override;
  bool PrinterReady() override { return printer_.Ready(); }
  bool PrinterWrite(std::string_view cp437) override { return printer_.Write(cp437); }
  bool PrinterWriteRow(std::string_view cells) override { return printer_.WriteRow(cells); }
  std::string PrinterFault() override { return printer_.TakeFault(); }

 private:
  void Pump();
  void Handle(const SDL_Event& e);
  // Into the type-ahead: a key beyond its room is lost, with one bell for
  // all the keys lost until the program takes one.
  void Type(std::string key);
  void MouseAt(int x, int y);
  // Paints the rows of the screen that look different from what the window
  // shows (all of it on a new surface) and sends just those to the display.
  void Draw();
  // The window's surface: SDL's own, made anew after a resize.
  SDL_Surface* Surface();
  void PaintRow(SDL_Surface* surface, BlinkPhase phase, int row);
  void RedrawIfBlinked();
  // Sleeps until an event or the deadline, whichever is first (and wakes for
  // the blink of the cursor or the characters).
  void WaitEvents(int64_t deadlineMicros);

  VgaGlyphs glyphs_{};
  std::string date_;
  bool mouseOn_ = false;
  Printer printer_;
  int64_t start_ = 0;

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // what Draw last painted into
  bool wholeSurface_ = true;        // the next Draw paints and sends all of it
  bool fullScreen_ = false;
  bool closing_ = false;             // the close button's F10 is not taken yet
  int32_t switchKey_ = 0;            // the Enter of Alt+Enter, until it is let go
  std::vector<uint32_t> rowPixels_;  // one text row of the screen, 720 x 16
  std::vector<uint32_t> outRow_;     // one row of the output, for a surface not in 0xRRGGBB

  CellGrid cells_{};
  Frame frame_{};
  bool haveFrame_ = false;
  BlinkParts blinks_{false, false};  // what in the frame blinks
  // What the window shows: the frame and the blink phase it was painted in.
  CellGrid shownCells_{};
  Frame shownFrame_{};
  BlinkPhase shown_{};

  TypeAhead keys_;
  MouseLatch mouse_;

  std::optional<Speaker> speaker_;                              // opened once the window stands
  std::vector<std::pair<int, struct sigaction>> savedSignals_;  // as they were before us
};

}  // namespace q
