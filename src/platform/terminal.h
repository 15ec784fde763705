// The terminal backend of Console: the 80 x 25 screen at the top left of the
// terminal the program runs in, drawn and read with the strings of its
// terminfo entry, its keyboard and xterm mouse, the system clock, the
// terminal bell as the speaker, and a file or the print spooler as the
// printer.
//
// The terminal is put in raw mode (signals still work) on construction and
// put back by Restore() or the destructor, and by the signal handlers on
// every other way out. The screen is drawn on the normal screen, so the last
// frame stays visible after the program has ended. One TerminalConsole per
// process.
#pragma once

#include <csignal>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/console.h"
#include "platform/key_decoder.h"
#include "platform/mouse_latch.h"
#include "platform/painter.h"
#include "platform/printer.h"
#include "platform/speaker.h"
#include "platform/terminfo.h"
#include "platform/type_ahead.h"

namespace q {

struct TerminalSettings {
  std::string date;     // "MM-DD-YYYY", or "" for the system clock's date
  std::string printer;  // "" none, "lp" the spooler, else a file or device
  bool noMouse = false;
  // The terminal's type and colour capability; unset: TERM and COLORTERM.
  std::optional<std::string> term;
  std::optional<std::string> colorterm;
  SoundMode sound = SoundMode::Card;
};

class TerminalConsole : public Console {
 public:
  // On standard input and output.
  explicit TerminalConsole(const TerminalSettings& settings);
  // On a terminal read from `in` and written to `out` (the two may be one
  // descriptor). Throws std::runtime_error, with a message for the user, when
  // they are not a terminal or the terminal type is unknown or cannot
  // address the cursor; the terminal is then left as it was.
  TerminalConsole(const TerminalSettings& settings, int in, int out);
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  // Puts the terminal back: colours, cursor (row 24, column 1, shown), mouse
  // reporting off, line mode. The last screen stays. Safe to call twice.
  void Restore();

  void Present(const Frame& frame) override;
  std::string ReadKey() override;
  // Blocks on the terminal, the signals and the deadline: no wake-up at all
  // while nothing happens and no deadline is set.
  void WaitForInput(int64_t deadlineMicros) override;
  void DiscardKeys() override;
  bool QuitAsked() override { return quitAsked_; }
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

  // The message shown while the terminal is smaller than 80 x 25 (one line,
  // F10 ends the program meanwhile).
  static std::string TooSmallMessage(int rows, int cols);

 private:
  static int CheckedTerminal(int in, int out);
  static TerminalCaps CapsOf(const TerminalSettings& settings);
  void HandleSignals();
  // Reads the terminal's size; redraws when it changed (or always).
  void CheckSize(bool always);
  void Draw();
  void ShowTooSmall();
  // Reads and decodes everything the terminal has sent; keys beyond the
  // type-ahead's room are dropped with one bell.
  void Pump();
  void ReadTerminal(bool keysToo);
  void Decode(std::string_view bytes, bool keysToo);
  void Apply(const InputEvent& e, bool keysToo);
  // Sleeps until input, a signal or the deadline, whichever is first.
  void WaitInput(int64_t deadlineMicros);
  void CheckEscTimeout();
  void Write(std::string_view bytes);

  int in_ = 0, out_ = 1;
  TerminalCaps caps_;
  bool utf8_ = true;
  bool mouseOn_ = false;
  std::string date_;
  Painter painter_;
  KeyDecoder decoder_;
  Printer printer_;
  std::optional<Speaker> speaker_;
  int64_t start_ = 0;  // the monotonic clock at the console's start

  CellGrid cells_{};
  Frame frame_{};
  bool haveFrame_ = false;
  int termRows_ = 25, termCols_ = 80;
  bool tooSmall_ = false;
  bool quitAsked_ = false;  // F10 while too small

  TypeAhead keys_;
  int64_t pendingSince_ = -1;  // when an unfinished sequence began
  MouseLatch mouse_;
  bool restored_ = false;
  // The signals the console handles and what they did before, put back by
  // Restore().
  std::vector<std::pair<int, struct sigaction>> savedSignals_;
};

}  // namespace q
