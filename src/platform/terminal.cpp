#include "platform/terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <stdexcept>

#include "platform/terminfo.h"
#include "platform/wall_clock.h"

namespace q {

namespace {

constexpr int64_t kEscWait = 50000;  // a lone Esc: no byte after it for 50 ms

// What the signal handlers need: the terminal's saved and raw modes and the
// byte strings that leave and re-enter the program's terminal modes, all
// prepared before any handler is installed, so a handler only calls
// async-signal-safe functions on fixed memory. This is the one piece of
// process-wide state of the backend; a signal handler has no other way to
// reach it.
struct SignalShared {
  int in = 0;
  int out = 1;
  termios saved{};
  termios raw{};
  char leave[512] = {};
  size_t leaveLen = 0;
  char enter[256] = {};
  size_t enterLen = 0;
  int wakeRead = -1;
  int wakeWrite = -1;
  volatile sig_atomic_t active = 0;
  volatile sig_atomic_t resized = 0;
  volatile sig_atomic_t resumed = 0;
};
SignalShared g_tty;

// Signals whose default action is not to end the process, or that the
// program handles in its own way (SIGPIPE and SIGXFSZ are ignored: a write
// to a closed pipe or beyond the file-size limit fails with its error).
bool EndsProcessByDefault(int sig) {
  switch (sig) {
    case SIGKILL:
    case SIGSTOP:  // cannot be caught
    case SIGCHLD:
    case SIGCONT:
    case SIGURG:
    case SIGWINCH:  // ignored by default
    case SIGTSTP:
    case SIGTTIN:
    case SIGTTOU:  // stop
    case SIGPIPE:
    case SIGXFSZ:  // ignored here
      return false;
    default: return true;
  }
}

void WriteRaw(int fd, const char* p, size_t n) {
  while (n > 0) {
    ssize_t w = write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {  // a terminal left non-blocking
        pollfd pfd{fd, POLLOUT, 0};
        if (poll(&pfd, 1, 1000) > 0) continue;
      }
      return;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
}

void Wake() {
  if (g_tty.wakeWrite >= 0) {
    char b = 1;
    ssize_t ignored = write(g_tty.wakeWrite, &b, 1);
    (void)ignored;
  }
}

void LeaveTerminalModes() {
  WriteRaw(g_tty.out, g_tty.leave, g_tty.leaveLen);
  tcsetattr(g_tty.in, TCSANOW, &g_tty.saved);
}

void EnterTerminalModes() {
  tcsetattr(g_tty.in, TCSANOW, &g_tty.raw);
  WriteRaw(g_tty.out, g_tty.enter, g_tty.enterLen);
}

void OnFatal(int sig) {
  int saved = errno;
  if (g_tty.active) {
    g_tty.active = 0;
    LeaveTerminalModes();
  }
  errno = saved;
  // End the way the signal would have ended us (a crash still dumps core):
  // raised while it is held back in its own handler, it is let through
  // alone, before any other signal waiting behind it.
  signal(sig, SIG_DFL);
  raise(sig);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
}

void OnResize(int) {
  int saved = errno;
  g_tty.resized = 1;
  Wake();
  errno = saved;
}

void OnContinue(int) {
  int saved = errno;
  if (g_tty.active) {
    EnterTerminalModes();
    g_tty.resumed = 1;
    Wake();
  }
  errno = saved;
}

void OnSuspend(int) {
  int saved = errno;
  if (g_tty.active) LeaveTerminalModes();
  raise(SIGSTOP);
  // continued
  if (g_tty.active) {
    EnterTerminalModes();
    g_tty.resumed = 1;
    Wake();
  }
  errno = saved;
}

// While one handler runs, every other signal that can be held back waits:
// a ^C arriving inside the suspend, or a ^Z inside the end, would otherwise
// run one handler inside another (and stop a program that is ending).
void Install(int sig, void (*handler)(int), struct sigaction* old) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigfillset(&sa.sa_mask);
  sa.sa_flags = 0;
  sigaction(sig, &sa, old);
}

void AppendTo(char* buf, size_t cap, size_t& len, std::string_view s) {
  size_t n = std::min(s.size(), cap - len);
  std::memcpy(buf + len, s.data(), n);
  len += n;
}

bool LocaleIsUtf8() {
  std::setlocale(LC_CTYPE, "");
  const char* cs = nl_langinfo(CODESET);
  return cs != nullptr && (std::strcmp(cs, "UTF-8") == 0 || std::strcmp(cs, "utf8") == 0);
}

std::string FromEnvironment(const std::optional<std::string>& given, const char* name) {
  if (given) return *given;
  const char* v = std::getenv(name);
  return v ? v : "";
}

// xterm's mouse reports: press, release and drag, every motion (the pointer
// follows the mouse), in the SGR form.
constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1003l\x1b[?1002l\x1b[?1000l\x1b[?1006l";

}  // namespace

std::string TerminalConsole::TooSmallMessage(int rows, int cols) {
  return "Needs 80 x 25, not " + std::to_string(cols) + " x " + std::to_string(rows) +
         " (F10 quits)";
}

int TerminalConsole::CheckedTerminal(int in, int out) {
  if (!isatty(in) || !isatty(out)) {
    throw std::runtime_error("QUENTARO needs a terminal: standard input and output must be one");
  }
  return in;
}

TerminalCaps TerminalConsole::CapsOf(const TerminalSettings& settings) {
  TerminalCaps caps;
  std::string error;
  if (!LoadTerminalCaps(FromEnvironment(settings.term, "TERM"), caps, error)) {
    throw std::runtime_error(error);
  }
  return caps;
}

TerminalConsole::TerminalConsole(const TerminalSettings& settings)
    : TerminalConsole(settings, STDIN_FILENO, STDOUT_FILENO) {}

TerminalConsole::TerminalConsole(const TerminalSettings& settings, int in, int out)
    : in_(CheckedTerminal(in, out)),
      out_(out),
      caps_(CapsOf(settings)),
      utf8_(LocaleIsUtf8()),
      mouseOn_(!settings.noMouse && caps_.mouse),
      date_(settings.date),
      painter_(ColourModeFor(caps_.colours, FromEnvironment(settings.colorterm, "COLORTERM")),
               utf8_, caps_),
      decoder_(utf8_, caps_.keys),
      printer_(settings.printer) {
  start_ = MonotonicMicros();
  speaker_.emplace(settings.sound);

  g_tty.in = in_;
  g_tty.out = out_;
  if (tcgetattr(in_, &g_tty.saved) != 0)
    throw std::runtime_error("cannot read the terminal's modes");
  termios raw = g_tty.saved;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);  // keys one by one, signals kept
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP);
  raw.c_cc[VMIN] = 0;  // reads never block: the program waits in poll
  raw.c_cc[VTIME] = 0;
  g_tty.raw = raw;

  // Leaving: attributes off, mouse reports off, line wrap back, the cursor
  // as the user had it, shown, on row 24.
  g_tty.leaveLen = 0;
  auto leave = [&](std::string_view s) {
    AppendTo(g_tty.leave, sizeof g_tty.leave, g_tty.leaveLen, s);
  };
  leave(caps_.sgr0);
  if (mouseOn_) leave(kMouseOff);
  leave(caps_.autoWrapOn);
  leave(caps_.resetCursorShape);
  leave(caps_.showCursor);
  leave(caps_.CursorAt(24, 1));
  // Entering: no line wrap (the last cell of the screen must not scroll it),
  // the cursor hidden, mouse reports on.
  g_tty.enterLen = 0;
  auto enter = [&](std::string_view s) {
    AppendTo(g_tty.enter, sizeof g_tty.enter, g_tty.enterLen, s);
  };
  enter(caps_.sgr0);
  enter(caps_.autoWrapOff);
  enter(caps_.hideCursor);
  if (mouseOn_) enter(kMouseOn);

  int wake[2];
  if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("cannot make a pipe");
  g_tty.wakeRead = wake[0];
  g_tty.wakeWrite = wake[1];
  g_tty.resized = 0;
  g_tty.resumed = 0;

  // Every signal that would end the program puts the terminal back first;
  // the real-time ones too (those glibc keeps for itself lie below SIGRTMIN).
  for (int sig = 1; sig <= SIGRTMAX; ++sig) {
    if (sig > SIGSYS && sig < SIGRTMIN) continue;
    void (*handler)(int) = nullptr;
    if (sig == SIGPIPE || sig == SIGXFSZ) {
      handler = SIG_IGN;
    } else if (sig == SIGWINCH) {
      handler = OnResize;
    } else if (sig == SIGCONT) {
      handler = OnContinue;
    } else if (sig == SIGTSTP) {
      handler = OnSuspend;
    } else if (EndsProcessByDefault(sig)) {
      handler = OnFatal;
    } else {
      continue;
    }
    struct sigaction old {};
    Install(sig, handler, &old);
    savedSignals_.push_back({sig, old});
  }

  g_tty.active = 1;
  EnterTerminalModes();
  CheckSize(true);
}

TerminalConsole::~TerminalConsole() { Restore(); }

void TerminalConsole::Restore() {
  if (restored_) return;
  restored_ = true;
  printer_.Finish();
  for (const auto& [sig, old] : savedSignals_) sigaction(sig, &old, nullptr);
  savedSignals_.clear();
  if (g_tty.active) {
    g_tty.active = 0;
    LeaveTerminalModes();
  }
  close(g_tty.wakeRead);
  close(g_tty.wakeWrite);
  g_tty.wakeRead = g_tty.wakeWrite = -1;
}

void TerminalConsole::Write(std::string_view bytes) {
  if (!bytes.empty()) WriteRaw(out_, bytes.data(), bytes.size());
}

// ---- the screen -------------------------------------------------------------

void TerminalConsole::CheckSize(bool always) {
  winsize ws{};
  int rows = termRows_, cols = termCols_;
  if (ioctl(out_, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    rows = ws.ws_row;
    cols = ws.ws_col;
  }
  if (!always && rows == termRows_ && cols == termCols_) return;
  termRows_ = rows;
  termCols_ = cols;
  tooSmall_ = termRows_ < kRows || termCols_ < kCols;
  painter_.Invalidate();
  if (tooSmall_) {
    ShowTooSmall();
  } else {
    Draw();
  }
}

void TerminalConsole::ShowTooSmall() {
  std::string msg = TooSmallMessage(termRows_, termCols_);
  if (static_cast<int>(msg.size()) > termCols_) msg.resize(static_cast<size_t>(termCols_));
  Write("\x1b[0m\x1b[H\x1b[2J\x1b[?25l" + msg);
}

void TerminalConsole::HandleSignals() {
  if (g_tty.wakeRead >= 0) {
    char buf[64];
    while (read(g_tty.wakeRead, buf, sizeof buf) > 0) {
    }
  }
  bool resized = g_tty.resized != 0;
  bool resumed = g_tty.resumed != 0;
  g_tty.resized = 0;
  g_tty.resumed = 0;
  if (resized || resumed) CheckSize(resumed);
}

void TerminalConsole::Draw() {
  if (tooSmall_ || !haveFrame_) return;
  CellGrid shown = cells_;
  if (frame_.pointerVisible && frame_.pointerRow >= 1 && frame_.pointerRow <= kRows &&
      frame_.pointerCol >= 1 && frame_.pointerCol <= kCols) {
    Cell& c = shown[(frame_.pointerRow - 1) * kCols + (frame_.pointerCol - 1)];
    c.attr = PointerAttr(c.attr);
  }
  Write(painter_.Paint(shown, frame_.cursorRow, frame_.cursorCol, frame_.cursor));
}

void TerminalConsole::Present(const Frame& frame) {
  HandleSignals();
  if (frame.cells != nullptr) cells_ = *frame.cells;
  frame_ = frame;
  frame_.cells = &cells_;
  haveFrame_ = true;
  Draw();
}

// ---- input ----------------------------------------------------------------

void TerminalConsole::Apply(const InputEvent& e, bool keysToo) {
  // While the screen cannot be seen, keys wait for it to come back, F10
  // ends the program, and the mouse only lets go of its buttons.
  if (e.kind == InputEvent::Key) {
    if (tooSmall_ && e.key == std::string{'\0', static_cast<char>(scan::kF10)}) {
      quitAsked_ = true;
      return;
    }
    if (!keysToo) return;
    // A key beyond the type-ahead's room is lost, with one bell for all the
    // keys lost until the program takes one (the terminal's bell whatever the
    // speaker is, unless sound is off).
    if (keys_.Push(e.key) && !speaker_->Silent()) Write("\a");
    return;
  }
  if (!mouseOn_) return;
  if (tooSmall_) {
    if (e.action == InputEvent::Release) mouse_.ReleaseAll();
    return;
  }
  mouse_.Notice();
  mouse_.MoveToCell(e.row, e.col);
  if (e.action == InputEvent::Motion && e.button == 0) return;
  if (e.button == 0) {  // a release that does not say which button
    mouse_.ReleaseAll();
  } else {
    mouse_.Button(e.button, e.action != InputEvent::Release, e.action == InputEvent::Press);
  }
}

void TerminalConsole::Decode(std::string_view bytes, bool keysToo) {
  for (char b : bytes) {
    bool wasPending = decoder_.Pending();
    decoder_.Feed(b);
    if (!wasPending && decoder_.Pending()) pendingSince_ = NowMicros();
    if (decoder_.HasEvent()) {
      for (const InputEvent& e : decoder_.Take()) Apply(e, keysToo);
    }
  }
  if (!decoder_.Pending()) pendingSince_ = -1;
}

void TerminalConsole::ReadTerminal(bool keysToo) {
  // Everything the terminal holds, so that a paste or a key storm never
  // waits in the terminal: the keys beyond the type-ahead's room are
  // dropped. A storm that never pauses is read in bounded helpings.
  char buf[4096];
  for (int helping = 0; helping < 64; ++helping) {
    ssize_t n = read(in_, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    Decode(std::string_view(buf, static_cast<size_t>(n)), keysToo);
  }
}

void TerminalConsole::Pump() {
  ReadTerminal(true);
  CheckEscTimeout();
}

void TerminalConsole::CheckEscTimeout() {
  if (pendingSince_ >= 0 && NowMicros() - pendingSince_ >= kEscWait) {
    decoder_.Timeout();
    pendingSince_ = -1;
    for (const InputEvent& e : decoder_.Take()) Apply(e, true);
  }
}

void TerminalConsole::WaitInput(int64_t deadline) {
  if (pendingSince_ >= 0) deadline = std::min(deadline, pendingSince_ + kEscWait);
  timespec ts{};
  timespec* timeout = nullptr;  // no deadline: until input or a signal
  if (deadline != kNoDeadline) {
    int64_t left = std::max<int64_t>(deadline - NowMicros(), 0);
    ts = {static_cast<time_t>(left / 1000000), static_cast<long>((left % 1000000) * 1000)};
    timeout = &ts;
  }
  pollfd fds[2] = {{g_tty.wakeRead, POLLIN, 0}, {in_, POLLIN, 0}};
  int r = ppoll(fds, 2, timeout, nullptr);
  if (r > 0 && (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) && !(fds[1].revents & POLLIN)) {
    raise(SIGHUP);  // the terminal has gone
  }
}

std::string TerminalConsole::ReadKey() {
  HandleSignals();
  Pump();
  if (tooSmall_) return "";  // keys wait while the screen cannot be seen
  return keys_.Pop();
}

void TerminalConsole::WaitForInput(int64_t deadline) {
  // A held button is news on every tick: it is reported again on every poll.
  deadline = mouse_.WaitDeadline(NowMicros(), deadline);
  for (;;) {
    HandleSignals();
    Pump();
    if (quitAsked_) return;
    if (!tooSmall_) {
      if (!keys_.empty() || mouse_.TakeNews()) return;
    }
    if (deadline != kNoDeadline && NowMicros() >= deadline) return;
    WaitInput(deadline);
  }
}

void TerminalConsole::DiscardKeys() {
  HandleSignals();
  keys_.Clear();
  // Everything the terminal has sent so far: keys go, mouse reports count.
  ReadTerminal(false);
  if (decoder_.Pending()) {
    decoder_.Reset();
    pendingSince_ = -1;
  }
}

MouseState TerminalConsole::Mouse() {
  HandleSignals();
  Pump();
  if (tooSmall_) return mouse_.Position();  // clicks wait too
  return mouse_.Take();
}

void TerminalConsole::MoveMouse(int x, int y) { mouse_.MoveTo(x, y); }

// ---- time -------------------------------------------------------------------

int64_t TerminalConsole::NowMicros() { return MonotonicMicros() - start_; }

void TerminalConsole::WaitUntil(int64_t micros) {
  while (true) {
    HandleSignals();
    Pump();
    if (micros != kNoDeadline && NowMicros() >= micros) return;
    WaitInput(micros);
  }
}

double TerminalConsole::SecondsSinceMidnight() { return LocalSecondsSinceMidnight(); }

std::string TerminalConsole::SystemDate() { return date_.empty() ? LocalDate() : date_; }

void TerminalConsole::Bell() {
  if (speaker_->RingsBell()) Write("\a");
}

}  // namespace q
