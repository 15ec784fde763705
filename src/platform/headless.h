// The headless console: an in-memory screen, a script of keys and mouse
// events, a virtual clock that every wait advances at once, an injectable date
// and time, a captured printer and a record of every tone.
//
// Script events are taken in order, one per ReadKey call: a key is returned, a
// mouse event changes the mouse state and ReadKey returns "" (so the next
// PollMouse sees it). An event scripted "at" a tick is held back until the
// virtual clock reaches that tick. WaitForInput sleeps as the terminal's does:
// the clock jumps to the next event's tick or the deadline, whichever comes
// first, and no further than the next tick while a button is down (a held
// button is seen on every poll); ReadKey called without such a wait lets the
// rest of the current tick pass when nothing is due. When ReadKey finds
// nothing due and the script holds no later event, the run ends with
// HeadlessExhausted, whose message shows the screen it was on.
#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/console.h"

namespace q {

// What the headless printer says of a write it did not take whole.
inline constexpr const char* kHeadlessPrinterFault = "the test printer stopped taking the printout";

struct HeadlessExhausted : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class HeadlessConsole : public Console {
 public:
  struct Tone {
    int hz;
    int64_t startMicros;
    int64_t micros;  // how long it sounds
  };
  struct Snapshot {
    int64_t tick;  // the tick at which the pause began
    CellGrid cells;
  };

  HeadlessConsole();

  // ---- the script -------------------------------------------------------
  // Each byte is one ordinary key ("\r" Enter, "\x1b" Esc, "\t" Tab, "\b").
  HeadlessConsole& Type(std::string_view keys);
  // One key code, such as kF10 or kUp ("\0" followed by the scan code).
  HeadlessConsole& Key(const std::string& code);
  // Keys typed ahead: already in the keyboard buffer, so a flush of the
  // type-ahead (FlushKeys, StuffKeys) drops them while they are the next
  // events. Keys given by Type and Key count as typed when the program reads
  // them, and no flush drops them.
  HeadlessConsole& TypeAhead(std::string_view keys);
  // A key that becomes available once the virtual clock reaches `tick`.
  HeadlessConsole& KeyAt(int64_t tick, const std::string& code);
  // A click at a cell (row 1-25, column 1-80): press, then release.
  // button 1 is the left, 2 the right button.
  HeadlessConsole& Click(int row, int col, int button = 1);
  HeadlessConsole& Press(int row, int col, int button = 1);
  HeadlessConsole& Release();
  // A press held down for `ticks` of the virtual clock from the moment the
  // program takes it, then the release.
  HeadlessConsole& Hold(int row, int col, int64_t ticks, int button = 1);
  HeadlessConsole& MoveTo(int row, int col);
  // The printer's ready state from a given tick on.
  HeadlessConsole& PrinterReadyAt(int64_t tick, bool ready);
  // From a given tick on the printer takes every byte again (after
  // SetPrinterFailAfter).
  HeadlessConsole& PrinterMendedAt(int64_t tick);
  // No more events: a test can ask whether the script was used up.
  bool ScriptDone() const { return script_.empty(); }

  // ---- the world --------------------------------------------------------
  void SetMousePresent(bool present) { mousePresent_ = present; }
  void SetDate(std::string mmddyyyy) { date_ = std::move(mmddyyyy); }
  // The time of day now; it then runs on with the virtual clock.
  void SetTimeOfDay(double secondsSinceMidnight) {
    timeOfDayStart_ = secondsSinceMidnight - static_cast<double>(now_) / 1e6;
  }
  void SetPrinterReady(bool ready) { printerReady_ = ready; }
  // The printer fails after accepting this many more bytes (-1: never);
  // each write it fails gives kHeadlessPrinterFault as its fault.
  void SetPrinterFailAfter(long bytes) { printerFailAfter_ = bytes; }

  // ---- what happened ------------------------------------------------------
  // The screen as last presented.
  const CellGrid& Cells() const { return cells_; }
  const Frame& LastFrame() const { return frame_; }
  // UTF-8 text of row (1-25), of `len` cells from a column, and one attribute.
  std::string Row(int row) const;
  std::string Text(int row, int col, int len) const;
  uint8_t Attr(int row, int col) const;
  // The whole screen as 25 lines of UTF-8 text (for failure messages).
  std::string Dump() const;
  const std::vector<Tone>& Tones() const { return tones_; }
  int Bells() const { return bells_; }
  // The screen as presented at the start of every wait (each Pause and each
  // sounding tone), so a test can see a flash. A very long run keeps the
  // latest 2048 of them at least.
  const std::vector<Snapshot>& PauseLog() const { return pauses_; }
  // Everything sent to the printer, as code page 437 bytes (a copy of the
  // screen as a printer takes it: bytes below 32 as blanks).
  const std::string& Printed() const { return printed_; }
  int64_t Tick() const { return TickOf(now_); }
  // Forgets the tones, bells, pauses and printer output recorded so far, so a
  // test can look at what one step did.
  void ClearRecords();

  // ---- Console ------------------------------------------------------------
  void Present(const Frame& frame) override;
  std::string ReadKey() override;
  void WaitForInput(int64_t deadlineMicros) override;
  void DiscardKeys() override;
  bool MouseAvailable() override { return mousePresent_; }
  MouseState Mouse() override { return mouse_; }
  void MoveMouse(int x, int y) override;
  int64_t NowMicros() override { return now_; }
  void WaitUntil(int64_t micros) override;
  double SecondsSinceMidnight() override;
  std::string SystemDate() override { return date_; }
  void Sound(int hz, int64_t micros) override { tones_.push_back(Tone{hz, now_, micros}); }
  void Bell() override { ++bells_; }
  bool PrinterReady() override;
  bool PrinterWrite(std::string_view cp437) override;
  bool PrinterWriteRow(std::string_view cells) override;
  std::string PrinterFault() override { return std::exchange(fault_, {}); }

 private:
  struct Event {
    enum Kind { KeyEvent, MouseEvent, PrinterEvent } kind;
    int64_t tick = -1;   // -1: due at once
    int64_t after = -1;  // >= 0: due this many ticks after the event before it
    std::string key;
    MouseState mouse;
    bool ready = false;
    bool mended = false;  // a printer event that ends SetPrinterFailAfter
    bool ahead = false;   // typed ahead: a flush drops it
  };
  void ApplyDuePrinterEvents();
  // The next key or mouse event, script_.end() when none is left.
  std::deque<Event>::iterator NextInputEvent();

  void Push(Event e);

  std::deque<Event> script_;
  MouseState scripted_;  // the mouse as the script leaves it so far
  MouseState mouse_;
  bool mousePresent_ = true;
  std::string date_ = "09-05-1993";
  double timeOfDayStart_ = 12 * 3600.0;
  bool printerReady_ = false;
  long printerFailAfter_ = -1;
  std::string fault_;
  std::string printed_;
  int64_t now_ = 0;
  bool waited_ = false;  // WaitForInput moved the clock since the last ReadKey
  CellGrid cells_{};
  Frame frame_{};
  std::vector<Tone> tones_;
  int bells_ = 0;
  std::vector<Snapshot> pauses_;
};

}  // namespace q
