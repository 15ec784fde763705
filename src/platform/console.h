// The one interface between QUENTARO and the outside world: the text screen,
// the keyboard, the mouse, the clock, the speaker and the printer.
//
// Two backends implement it: the terminal (ncursesw) and the headless console
// used by the tests. Everything above this file sees only Console.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace q {

inline constexpr int kRows = 25;
inline constexpr int kCols = 80;

// One character cell: a code page 437 character and a DOS attribute byte
// (bits 0-3 foreground, 4-6 background, 7 blink).
struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 7;
  bool operator==(const Cell&) const = default;
};

// Row r (1-25), column c (1-80) is cells[(r - 1) * 80 + (c - 1)].
using CellGrid = std::array<Cell, kRows * kCols>;

enum class CursorShape { Hidden, Line, Block };

// What the screen shows: the cells, the cursor, and the mouse pointer (drawn by
// the backend as the cell under it with both colours inverted when visible).
struct Frame {
  const CellGrid* cells = nullptr;
  int cursorRow = 1;
  int cursorCol = 1;
  CursorShape cursor = CursorShape::Hidden;
  bool pointerVisible = false;
  int pointerRow = 1;
  int pointerCol = 1;
};

// Mouse position in virtual coordinates (8 units per cell: column = x / 8 + 1,
// row = y / 8 + 1) and the buttons held down.
struct MouseState {
  int x = 0;
  int y = 0;
  bool left = false;
  bool right = false;
};

class Console {
 public:
  virtual ~Console() = default;

  // Makes the frame visible. Called by the toolkit before every pause, tone
  // and key read when something changed.
  virtual void Present(const Frame& frame) = 0;

  // The next key code ("" when none, one character, or "\0" + scan code).
  // Never waits for a key: the waiting is WaitForInput's. (The headless
  // console lets the rest of the current tick of its virtual clock pass when
  // nothing is due.)
  virtual std::string ReadKey() = 0;
  // Sleeps until a key is waiting, the mouse has reported something new (a
  // move, a press, a release), or NowMicros() reaches deadlineMicros
  // (kNoDeadline: no limit). Returns at once when a key is already waiting
  // or mouse news came since the last return or the last Mouse() call. It
  // may return early (a resize, a signal); the caller reads the key and the
  // mouse and decides. The default returns at once, for a console whose
  // ReadKey paces itself.
  virtual void WaitForInput(int64_t deadlineMicros) { (void)deadlineMicros; }
  // Drops every key typed so far, including what the terminal already sent.
  virtual void DiscardKeys() = 0;
  // The user asked to end the program where no screen can hear it (F10
  // while the terminal is too small to show the screen): the program ends
  // as F10 ends it. WaitForInput returns at once while this holds.
  virtual bool QuitAsked() { return false; }

  // Whether a mouse is there (a mouse reset).
  virtual bool MouseAvailable() = 0;
  // Pointer position and buttons. A press that was released again before
  // this call (a quick click) is still reported as down once.
  virtual MouseState Mouse() = 0;
  virtual void MoveMouse(int x, int y) = 0;

  // A monotonic clock in microseconds from the console's start.
  virtual int64_t NowMicros() = 0;
  // Waits until NowMicros() reaches the given value (the headless console
  // jumps there at once). Keys arriving meanwhile wait in the buffer.
  virtual void WaitUntil(int64_t micros) = 0;
  // Time of day and the date the program believes ("MM-DD-YYYY").
  virtual double SecondsSinceMidnight() = 0;
  virtual std::string SystemDate() = 0;

  // Speaker: a tone of `hz` for `micros`, given whole. Returns at once: the
  // caller waits out the tone itself. A tone given while an earlier one is
  // still sounding follows it. The bell is the terminal's, apart from tones.
  virtual void Sound(int hz, int64_t micros) = 0;
  virtual void Bell() = 0;

  // Printer: the ready test, and output of code page 437 bytes. A form feed
  // ends a print job. Returns false on a printer error.
  virtual bool PrinterReady() = 0;
  virtual bool PrinterWrite(std::string_view cp437) = 0;
  // One row of a copy of the screen, then the line end: the cells'
  // characters, a byte below 32 the symbol the screen shows for it. A
  // printer takes such a byte as a blank; a printout to a file has the
  // symbol.
  virtual bool PrinterWriteRow(std::string_view cells) = 0;
  // Why the printer last failed its ready test or a write, with the
  // system's reason, given once; "" when it has not failed since, or has
  // nothing to say (no printer named).
  virtual std::string PrinterFault() = 0;
};

// A deadline that never comes: wait for input alone.
inline constexpr int64_t kNoDeadline = INT64_MAX;

// The system timer: 1193182 / 65536 ticks per second.
inline constexpr double kTicksPerSecond = 1193182.0 / 65536.0;

inline int64_t TickOf(int64_t micros) {
  return static_cast<int64_t>(static_cast<double>(micros) * kTicksPerSecond / 1e6);
}
inline int64_t TickStartMicros(int64_t tick) {
  // The first microsecond that belongs to the tick.
  auto us = static_cast<int64_t>(static_cast<double>(tick) * 1e6 / kTicksPerSecond);
  while (TickOf(us) < tick) ++us;
  while (us > 0 && TickOf(us - 1) >= tick) --us;
  return us;
}

}  // namespace q
