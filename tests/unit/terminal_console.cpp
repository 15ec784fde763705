// The terminal console in this process, on a pseudo-terminal: the program's
// side is the pty's terminal end, the test plays the terminal emulator on
// the other end.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "platform/terminal.h"
#include "platform/terminfo.h"
#include "support/golden.h"

namespace q {
namespace {

using Clock = std::chrono::steady_clock;

// Holds both ends of a pseudo-terminal. The console under test reads and writes the slave end,
// while the test types and looks at the output through the master end. Declare it before the
// console, so that the console is destroyed while the descriptors are still open.
class Pty {
 public:
  Pty() {
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    if (openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) throw std::runtime_error("openpty");
    // Only the test's end is non-blocking: Output() reads until nothing is left, and a blocking
    // read would hang there.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  }
  ~Pty() {
    close(slave_);
    close(master_);
  }
  int terminal() const { return slave_; }
  void Send(const std::string& bytes) const {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Everything the program has written since the last call.
  std::string Output() {
    char buf[65536];
    for (;;) {
      // Once drained, the read fails instead of waiting, and that ends the loop. Only what has
      // been written by now is returned.
      ssize_t n = read(master_, buf, sizeof buf);
      if (n <= 0) break;
      out_.append(buf, static_cast<size_t>(n));
    }
    // Hands the text over and leaves the buffer empty. Tests also call Output() just to discard
    // what came before the step they check.
    return std::exchange(out_, {});
  }
  void Resize(int rows, int cols) const {
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    // The kernel signals a new size only to the terminal's foreground process group. This pty is
    // not the test's controlling terminal, so the tests raise SIGWINCH themselves, after the size
    // is set.
    ioctl(slave_, TIOCSWINSZ, &ws);
  }
  tcflag_t LocalModes() const {
    termios t{};
    tcgetattr(slave_, &t);
    return t.c_lflag;
  }

 private:
  int master_ = -1, slave_ = -1;
  std::string out_;
};

TerminalSettings Xterm() {
  TerminalSettings s;
  s.term = "xterm-256color";
  s.colorterm = "";
  s.sound = SoundMode::Bell;  // no sound card: the bell is the terminal's
  return s;
}

// Counts how often the calling thread alone gave up the processor to wait. A wait that polled
// would show up as many switches, and other threads do not disturb the count.
long VoluntarySwitches() {
  rusage u{};
  getrusage(RUSAGE_THREAD, &u);
  return u.ru_nvcsw;
}

// An extended key is two bytes, a NUL and then the scan code. The NUL needs the count constructor,
// as a plain "\0" literal would convert to an empty string.
std::string Ext(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

TEST(TerminalConsole, EntersAndLeavesTheTerminalsModesWithItsTerminfoStrings) {
  Pty pty;
  const tcflag_t before = pty.LocalModes();
  {
    TerminalConsole c(Xterm(), pty.terminal(), pty.terminal());
    EXPECT_FALSE(pty.LocalModes() & ICANON);
    EXPECT_FALSE(pty.LocalModes() & ECHO);
    std::string entered = pty.Output();
    EXPECT_NE(entered.find("\x1b[?7l"), std::string::npos);   // rmam
    EXPECT_NE(entered.find("\x1b[?25l"), std::string::npos);  // civis
    EXPECT_NE(entered.find("\x1b[?1006h"), std::string::npos);
    // The entry strings were already drained, so what is read next was written by Restore() alone.
    c.Restore();
    std::string left = pty.Output();
    for (const char* s : {"\x1b(B\x1b[m", "\x1b[?1000l", "\x1b[?7h", "\x1b[2 q",
                          "\x1b[?12l\x1b[?25h", "\x1b[24;1H"}) {
      EXPECT_NE(left.find(s), std::string::npos) << s;
    }
  }
  // Compared after the scope closes, so it covers Restore() followed by the destructor.
  EXPECT_EQ(pty.LocalModes(), before);
}

TEST(TerminalConsole, UnknownTerminalOrOneWithoutCursorAddressingIsRefusedUntouched) {
  Pty pty;
  const tcflag_t before = pty.LocalModes();
  struct Case {
    const char* term;
    const char* says;
  };
  for (const Case& k : {Case{"dumb", "cannot move the cursor"},
                        Case{"no-such-terminal-x", "not known"}, Case{"", "TERM is not set"}}) {
    TerminalSettings s = Xterm();
    s.term = k.term;
    try {
      TerminalConsole c(s, pty.terminal(), pty.terminal());
      // Reached only if the constructor did not throw.
      ADD_FAILURE() << k.term << " was taken";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(k.says), std::string::npos) << e.what();
    }
    // The refusal has to come before the first byte is written and before the modes change.
    EXPECT_EQ(pty.Output(), "") << k.term;
    EXPECT_EQ(pty.LocalModes(), before) << k.term;
  }
}

TEST(TerminalConsole, WaitSleepsUntilAKeyOrTheDeadlineAndNeverWakesMeanwhile) {
  Pty pty;
  TerminalConsole c(Xterm(), pty.terminal(), pty.terminal());
  pty.Output();

  // Nothing typed: the wait ends at its deadline, in one sleep.
  long switches = VoluntarySwitches();
  auto start = Clock::now();
  // The deadline is a point in time on the console's own clock, not a duration: here 300 ms from
  // now.
  c.WaitForInput(c.NowMicros() + 300000);
  auto slept = Clock::now() - start;
  EXPECT_GE(slept, std::chrono::milliseconds(295));
  EXPECT_LT(slept, std::chrono::milliseconds(600));
  // One sleep with one switch to spare; waking every 10 ms would make about 30.
  EXPECT_LE(VoluntarySwitches() - switches, 2);
  EXPECT_EQ(c.ReadKey(), "");

  // No deadline: it sleeps until the key comes.
  std::thread typist([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    pty.Send("\x1b[21~");
  });
  start = Clock::now();
  c.WaitForInput(kNoDeadline);
  // The typist's 200 ms may begin before `start` is taken, so the bound is lower.
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(150));
  typist.join();
  EXPECT_EQ(c.ReadKey(), Ext(68));
  EXPECT_EQ(c.ReadKey(), "");  // ReadKey itself never waits
}

TEST(TerminalConsole, MouseNewsEndsTheWaitOnce) {
  Pty pty;
  TerminalConsole c(Xterm(), pty.terminal(), pty.terminal());
  // A left press (M) and its release (m) at column 10, row 3, sent together, so the button is
  // already up again when the console reads them.
  pty.Send("\x1b[<0;10;3M\x1b[<0;10;3m");
  auto start = Clock::now();
  c.WaitForInput(kNoDeadline);
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(200));
  // No key came with it, so the mouse alone ended the wait.
  EXPECT_EQ(c.ReadKey(), "");
  MouseState m = c.Mouse();
  EXPECT_TRUE(m.left);  // the quick click is seen once
  // Mouse positions are in units of eight to a cell, counted from 0, while the terminal counts
  // cells from 1: column 10 is x 72 to 79.
  EXPECT_EQ(m.x / 8 + 1, 10);
  EXPECT_EQ(m.y / 8 + 1, 3);
  // told once: the next wait sleeps to its deadline
  start = Clock::now();
  c.WaitForInput(c.NowMicros() + 100000);
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(95));
}

TEST(TerminalConsole, PasteKeepsFifteenKeysAndRingsOnceForTheRest) {
  Pty pty;
  TerminalConsole c(Xterm(), pty.terminal(), pty.terminal());
  pty.Output();
  pty.Send(std::string(500, 'x') + "\x1b[21~");
  c.WaitForInput(kNoDeadline);
  int keys = 0;
  while (!c.ReadKey().empty()) ++keys;
  // Of the 501 keys sent, 15 are kept; the other 485 letters and the F10 are dropped with a single
  // bell.
  EXPECT_EQ(keys, 15);
  std::string out = pty.Output();
  EXPECT_EQ(std::count(out.begin(), out.end(), '\a'), 1);
  // the terminal holds nothing more: the next key is the next one typed
  pty.Send("a");
  // A deadline here makes a lost key fail the test instead of hanging it. A leftover from the
  // paste would be read as "x".
  c.WaitForInput(c.NowMicros() + 1000000);
  EXPECT_EQ(c.ReadKey(), "a");
}

TEST(TerminalConsole, LoneEscAfterItsWaitAndTheEntrysOwnKeys) {
  Pty pty;
  TerminalSettings s = Xterm();
  s.term = "linux";
  TerminalConsole c(s, pty.terminal(), pty.terminal());
  pty.Send("\x1b[[A\x1b\t");  // the Linux console's F1 and Shift-Tab
  c.WaitForInput(kNoDeadline);
  EXPECT_EQ(c.ReadKey(), Ext(59));
  EXPECT_EQ(c.ReadKey(), Ext(15));
  pty.Send("\x1b");
  auto start = Clock::now();
  c.WaitForInput(kNoDeadline);
  // An ESC byte may also begin a key's sequence, so the console holds it for a while before taking
  // it as the Esc key. With no deadline given, that internal delay has to end the wait.
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(40));
  EXPECT_EQ(c.ReadKey(), "\x1b");
}

TEST(TerminalConsole, ResizeWakesTheWaitAndRedraws) {
  Pty pty;
  TerminalConsole c(Xterm(), pty.terminal(), pty.terminal());
  CellGrid cells{};
  // A single visible letter, to recognise the frame by when it is drawn again.
  cells[0] = Cell{'Q', 7};
  Frame f;
  f.cells = &cells;
  c.Present(f);
  // Discards the first drawing, so a Q found later can only come from the redraw.
  pty.Output();
  pty.Resize(20, 70);
  raise(SIGWINCH);
  c.WaitForInput(c.NowMicros() + 50000);
  EXPECT_NE(pty.Output().find(TerminalConsole::TooSmallMessage(20, 70)), std::string::npos);
  pty.Resize(25, 80);
  raise(SIGWINCH);
  c.WaitForInput(c.NowMicros() + 50000);
  std::string redraw = pty.Output();
  // Going back to 80 x 25 clears the whole screen and draws the frame again without another
  // Present().
  EXPECT_NE(redraw.find("\x1b[H\x1b[2J"), std::string::npos);
  EXPECT_NE(redraw.find('Q'), std::string::npos);
}

TEST(TerminalConsole, WhileTooSmallKeysWaitAndF10AsksToQuit) {
  Pty pty;
  TerminalConsole c(Xterm(), pty.terminal(), pty.terminal());
  CellGrid cells{};
  Frame f;
  f.cells = &cells;
  c.Present(f);
  pty.Resize(20, 70);
  raise(SIGWINCH);
  c.WaitForInput(c.NowMicros() + 50000);
  EXPECT_NE(pty.Output().find("Needs 80 x 25, not 70 x 20 (F10 quits)"), std::string::npos);
  pty.Send("a\x1b[<0;5;5M");  // a key and a press on the screen nobody sees
  c.WaitForInput(c.NowMicros() + 50000);
  // The key is held back rather than lost, whereas the press is dropped for good; both are checked
  // again once the screen has grown.
  EXPECT_EQ(c.ReadKey(), "");
  EXPECT_FALSE(c.Mouse().left);
  EXPECT_FALSE(c.QuitAsked());
  pty.Send("\x1b[21~");
  // No key can be read while the window is too small, so the quit itself must end this wait.
  c.WaitForInput(kNoDeadline);  // returns for the quit
  EXPECT_TRUE(c.QuitAsked());
  pty.Resize(25, 80);
  raise(SIGWINCH);
  c.WaitForInput(c.NowMicros() + 50000);
  EXPECT_EQ(c.ReadKey(), "a") << "the key waited for the screen";
  EXPECT_FALSE(c.Mouse().left) << "the press on the hidden screen is not kept";
}

// Bytes as a line of text: the escape as \e, other control bytes as \xNN.
std::string Shown(const std::string& bytes) {
  std::string out;
  // Unsigned, so that a byte such as 0xE9 prints as \xE9; a negative char would be widened to
  // FFFFFFE9.
  for (unsigned char b : bytes) {
    if (b == 0x1b) {
      out += "\\e";
    } else if (b < 0x20 || b >= 0x7f) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      out += hex;
    } else {
      out += static_cast<char>(b);
    }
  }
  return out;
}

// The screen of a terminal too small for 80 x 25 is the terminal's own, never
// a frame of the program's: what it writes when the window shrinks, for a
// message that fits and one cut at the terminal's width.
TEST(TerminalConsole, TheTooSmallScreenAsItIsWritten) {
  // Both sizes go into one text, compared as a whole at the end. The pairs are rows then columns,
  // but the text names the columns first.
  std::string written;
  for (auto [rows, cols] : {std::pair{20, 70}, std::pair{10, 40}}) {
    // A new pty and console for each size, so the second starts from a full 80 x 25 frame again.
    Pty pty;
    TerminalConsole c(Xterm(), pty.terminal(), pty.terminal());
    CellGrid cells{};
    Frame f;
    f.cells = &cells;
    c.Present(f);
    pty.Output();
    pty.Resize(rows, cols);
    raise(SIGWINCH);
    c.WaitForInput(c.NowMicros() + 50000);
    written +=
        std::to_string(cols) + " x " + std::to_string(rows) + ": " + Shown(pty.Output()) + "\n";
  }
  test::ExpectGoldenText(written, "too_small.terminal");
}

TEST(TerminalCaps, TheEntriesOfCommonTerminals) {
  struct Case {
    const char* term;
    int colours;
    const char* hide;
    bool mouse;
  };
  const Case cases[] = {
      {"xterm-256color", 256, "\x1b[?25l", true}, {"xterm", 8, "\x1b[?25l", true},
      {"tmux-256color", 256, "\x1b[?25l", true},  {"screen", 8, "\x1b[?25l", true},
      {"linux", 8, "\x1b[?25l\x1b[?1c", true},    {"vt100", -1, "", false},
  };
  for (const Case& k : cases) {
    // Fresh for each entry, so nothing from the previous terminal can satisfy a check.
    TerminalCaps caps;
    std::string error;
    ASSERT_TRUE(LoadTerminalCaps(k.term, caps, error)) << k.term << ": " << error;
    EXPECT_EQ(caps.colours, k.colours) << k.term;
    EXPECT_EQ(caps.hideCursor, k.hide) << k.term;
    EXPECT_EQ(caps.mouse, k.mouse) << k.term;
    // Row comes first, then column, both counted from 1 and passed on unchanged.
    EXPECT_EQ(caps.CursorAt(25, 80), "\x1b[25;80H") << k.term;  // vt100's padding dropped
  }
}

}  // namespace
}  // namespace q
