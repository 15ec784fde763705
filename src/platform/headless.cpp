// The headless console: everything happens in memory and on a virtual clock.
#include "platform/headless.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/cp437.h"
#include "platform/mouse_latch.h"

namespace q {

// Points the frame at the console's own cells, so LastFrame() has a blank screen to show even
// before the first Present.
HeadlessConsole::HeadlessConsole() {
  for (auto& c : cells_) c = Cell{};
  frame_.cells = &cells_;
}

// ---- the script -------------------------------------------------------------

void HeadlessConsole::Push(Event e) { script_.push_back(std::move(e)); }

// Makes one event per byte, so a two-byte key code has to go through Key instead.
HeadlessConsole& HeadlessConsole::Type(std::string_view keys) {
  for (char c : keys) {
    Event e{};
    e.kind = Event::KeyEvent;
    e.key = std::string(1, c);
    Push(std::move(e));
  }
  return *this;
}

HeadlessConsole& HeadlessConsole::TypeAhead(std::string_view keys) {
  for (char c : keys) {
    Event e{};
    e.kind = Event::KeyEvent;
    e.key = std::string(1, c);
    e.ahead = true;
    Push(std::move(e));
  }
  return *this;
}

HeadlessConsole& HeadlessConsole::Key(const std::string& code) { return KeyAt(-1, code); }

// Input events keep their script order: one held back for a later tick also holds back the keys
// and mouse events scripted after it. A tick of -1 is below any clock tick and so is due at once.
HeadlessConsole& HeadlessConsole::KeyAt(int64_t tick, const std::string& code) {
  Event e{};
  e.kind = Event::KeyEvent;
  e.tick = tick;
  e.key = code;
  Push(std::move(e));
  return *this;
}

namespace {
int ClampInt(int v, int lo, int hi) { return std::max(lo, std::min(hi, v)); }
}  // namespace

// Leaves the buttons as scripted so far, so a move between Press and Release is a drag. Column 10
// becomes x = 72, which reads back as 72 / 8 + 1 = 10.
HeadlessConsole& HeadlessConsole::MoveTo(int row, int col) {
  scripted_.x = (ClampInt(col, 1, kCols) - 1) * 8;
  scripted_.y = (ClampInt(row, 1, kRows) - 1) * 8;
  Event e{};
  e.kind = Event::MouseEvent;
  e.mouse = scripted_;
  Push(std::move(e));
  return *this;
}

HeadlessConsole& HeadlessConsole::Press(int row, int col, int button) {
  scripted_.x = (ClampInt(col, 1, kCols) - 1) * 8;
  scripted_.y = (ClampInt(row, 1, kRows) - 1) * 8;
  // Both buttons are set anew, so pressing one lets go of the other.
  scripted_.left = button == 1;
  scripted_.right = button == 2;
  Event e{};
  e.kind = Event::MouseEvent;
  e.mouse = scripted_;
  Push(std::move(e));
  return *this;
}

HeadlessConsole& HeadlessConsole::Release() {
  scripted_.left = scripted_.right = false;
  Event e{};
  e.kind = Event::MouseEvent;
  e.mouse = scripted_;
  Push(std::move(e));
  return *this;
}

HeadlessConsole& HeadlessConsole::Hold(int row, int col, int64_t ticks, int button) {
  Press(row, col, button);
  Release();
  // Marks the release just pushed. Its tick stays open until ReadKey takes the press: taken at
  // tick 40 with a hold of 5, the release falls due at 45. Negative lengths become 0 because -1
  // means no delay is set.
  script_.back().after = std::max<int64_t>(ticks, 0);
  return *this;
}

HeadlessConsole& HeadlessConsole::Click(int row, int col, int button) {
  Press(row, col, button);
  return Release();
}

HeadlessConsole& HeadlessConsole::PrinterReadyAt(int64_t tick, bool ready) {
  Event e{};
  e.kind = Event::PrinterEvent;
  e.tick = tick;
  e.ready = ready;
  Push(std::move(e));
  return *this;
}

HeadlessConsole& HeadlessConsole::PrinterMendedAt(int64_t tick) {
  Event e{};
  e.kind = Event::PrinterEvent;
  e.tick = tick;
  e.mended = true;
  Push(std::move(e));
  return *this;
}

// Looks through the whole script, not just its front, so a printer change takes effect on time
// even while earlier keys are still unread. Changes due together apply in script order.
void HeadlessConsole::ApplyDuePrinterEvents() {
  const int64_t now = Tick();
  for (auto it = script_.begin(); it != script_.end();) {
    if (it->kind == Event::PrinterEvent && it->tick <= now) {
      if (it->mended) {
        printerFailAfter_ = -1;
      } else {
        printerReady_ = it->ready;
      }
      it = script_.erase(it);
    } else {
      ++it;
    }
  }
}

// ---- what happened ----------------------------------------------------------

std::string HeadlessConsole::Text(int row, int col, int len) const {
  std::string bytes;
  if (row < 1 || row > kRows) return bytes;
  // Cells off the screen are left out, so the result can be shorter than asked: column -1 with
  // length 4 gives columns 1 and 2.
  for (int c = std::max(col, 1); c < col + len && c <= kCols; ++c) {
    bytes += static_cast<char>(cells_[static_cast<size_t>((row - 1) * kCols + (c - 1))].ch);
  }
  return Cp437ToUtf8(bytes);
}

std::string HeadlessConsole::Row(int row) const { return Text(row, 1, kCols); }

uint8_t HeadlessConsole::Attr(int row, int col) const {
  if (row < 1 || row > kRows || col < 1 || col > kCols) return 0;
  return cells_[static_cast<size_t>((row - 1) * kCols + (col - 1))].attr;
}

std::string HeadlessConsole::Dump() const {
  std::string out;
  for (int r = 1; r <= kRows; ++r) {
    char label[8];
    std::snprintf(label, sizeof label, "%2d|", r);
    out += label;
    out += Row(r);
    out += "|\n";
  }
  return out;
}

// The screen, the clock, the script and a pending printer fault stay as they are.
void HeadlessConsole::ClearRecords() {
  tones_.clear();
  pauses_.clear();
  printed_.clear();
  bells_ = 0;
}

// ---- Console ------------------------------------------------------------------

void HeadlessConsole::Present(const Frame& frame) {
  if (frame.cells != nullptr) cells_ = *frame.cells;
  // This copies the caller's cell pointer too, so it must be turned back to cells_ afterwards;
  // otherwise LastFrame() would follow the caller's buffer. A frame without cells keeps the old
  // picture but takes the new cursor and pointer.
  frame_ = frame;
  frame_.cells = &cells_;
}

std::deque<HeadlessConsole::Event>::iterator HeadlessConsole::NextInputEvent() {
  return std::find_if(script_.begin(), script_.end(),
                      [](const Event& e) { return e.kind != Event::PrinterEvent; });
}

std::string HeadlessConsole::ReadKey() {
  ApplyDuePrinterEvents();
  // The flag is read and cleared together, so one wait excuses just one empty read; the next read
  // with nothing due moves the clock or ends the run.
  const bool waited = waited_;
  waited_ = false;
  const int64_t now = Tick();
  auto next = NextInputEvent();
  if (next != script_.end() && next->tick <= now) {
    Event e = std::move(*next);
    script_.erase(next);
    // An event due some ticks after this one is due from now on.
    auto following = NextInputEvent();
    // Fixes the tick of a held button's release, counted from the moment its press is taken.
    // Clearing the delay keeps it from being counted again.
    if (following != script_.end() && following->after >= 0) {
      following->tick = now + following->after;
      following->after = -1;
    }
    if (e.kind == Event::KeyEvent) return e.key;
    mouse_ = e.mouse;
    return "";
  }
  // A wait that just slept: the program looks at what it woke for first.
  if (waited) return "";
  // A printer event still to come keeps the run alive: the clock goes on tick by tick until it has
  // been applied, and only then does an empty script throw.
  if (script_.empty()) {
    throw HeadlessExhausted("the headless script ran out at tick " + std::to_string(now) +
                            " while the program waited for a key; the screen:\n" + Dump());
  }
  // Nothing due yet: the rest of this tick passes.
  now_ = TickStartMicros(now + 1);
  ApplyDuePrinterEvents();
  return "";
}

void HeadlessConsole::WaitForInput(int64_t deadline) {
  waited_ = false;
  ApplyDuePrinterEvents();
  // What wakes the wait: the next key or mouse event, a printer event.
  int64_t wake = kNoDeadline;
  auto next = NextInputEvent();
  // An event already due gives the present moment, so the wait ends below without moving the clock
  // and ReadKey takes the event next.
  if (next != script_.end()) wake = next->tick <= Tick() ? now_ : TickStartMicros(next->tick);
  for (const Event& e : script_) {
    if (e.kind == Event::PrinterEvent) wake = std::min(wake, TickStartMicros(e.tick));
  }
  // Nothing left to wait for: ReadKey ends the run.
  if (wake == kNoDeadline) return;
  // The caller's deadline counts only while the script still holds something; with an empty script
  // the wait has already returned, so a program polling with deadlines cannot run on forever.
  wake = std::min(wake, HeldButtonDeadline(mouse_, now_, deadline));
  if (wake <= now_) return;
  now_ = wake;
  // Set only when the clock really moved. ReadKey then returns "" if nothing is due, rather than
  // letting a further tick pass before the caller has seen its deadline.
  waited_ = true;
  ApplyDuePrinterEvents();
}

void HeadlessConsole::DiscardKeys() {
  // Only keys typed ahead are in the buffer yet; the rest of the script is
  // typed as the program reads it.
  for (auto it = script_.begin(); it != script_.end();) {
    // Printer events are stepped over and kept. The first other event that was not typed ahead
    // ends the flush: with "ab" typed ahead, then a plain "c", then "d" typed ahead, a and b go
    // while c and d stay.
    if (it->kind == Event::PrinterEvent) {
      ++it;
    } else if (it->kind == Event::KeyEvent && it->ahead) {
      it = script_.erase(it);
    } else {
      break;
    }
  }
}

// Moves the program's mouse but not the script's, so the next scripted mouse event sets its own
// position again. The limits, 639 and 199, still fall in column 80 and row 25.
void HeadlessConsole::MoveMouse(int x, int y) {
  mouse_.x = ClampInt(x, 0, kCols * 8 - 1);
  mouse_.y = ClampInt(y, 0, kRows * 8 - 1);
}

void HeadlessConsole::WaitUntil(int64_t micros) {
  // Long runs (thousands of beeps) keep only the most recent waits.
  constexpr size_t kKeep = 2048;
  // Trims in blocks: at 4096 entries the oldest 2048 go, so the costly shift to the front is rare.
  if (pauses_.size() >= 2 * kKeep) pauses_.erase(pauses_.begin(), pauses_.begin() + kKeep);
  // Recorded before the clock moves, so the snapshot bears the tick at which the wait began. A
  // time already past is recorded too, but never turns the clock back.
  pauses_.push_back(Snapshot{Tick(), cells_});
  if (micros > now_) now_ = micros;
  ApplyDuePrinterEvents();
}

double HeadlessConsole::SecondsSinceMidnight() {
  double t = std::fmod(timeOfDayStart_ + static_cast<double>(now_) / 1e6, 86400.0);
  // fmod keeps the sign of its first argument, so a sum of -60 becomes 86340, a minute before
  // midnight.
  if (t < 0) t += 86400.0;
  return t;
}

bool HeadlessConsole::PrinterReady() {
  ApplyDuePrinterEvents();
  return printerReady_;
}

bool HeadlessConsole::PrinterWrite(std::string_view cp437) {
  ApplyDuePrinterEvents();
  // A printer that is not ready refuses the write without leaving a fault or using up the byte
  // limit.
  if (!printerReady_) return false;
  if (printerFailAfter_ < 0) {
    printed_.append(cp437);
    return true;
  }
  // Takes what the limit still allows: with 3 bytes left, "hello" prints "hel", leaves 0, sets the
  // fault and returns false. At 0 every further non-empty write fails until the limit is lifted. A
  // write that exactly uses up the limit succeeds.
  auto accepted = std::min(static_cast<size_t>(printerFailAfter_), cp437.size());
  printed_.append(cp437.substr(0, accepted));
  printerFailAfter_ -= static_cast<long>(accepted);
  if (accepted < cp437.size()) fault_ = kHeadlessPrinterFault;
  return accepted == cp437.size();
}

bool HeadlessConsole::PrinterWriteRow(std::string_view cells) {
  std::string line(cells);
  // The unsigned comparison spares bytes of 128 and above, which a signed char would make negative
  // and so blank. The line end is added after the loop, or its control bytes would turn into
  // blanks too.
  for (char& c : line)
    if (static_cast<uint8_t>(c) < 32) c = ' ';
  return PrinterWrite(line + "\r\n");
}

}  // namespace q
