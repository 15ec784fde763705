// Keys, the type-ahead buffer, pauses, the time of day and the on-screen clock.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/basic.h"
#include "screen/internal.h"
#include "screen/screen.h"

namespace q {

namespace {

// Hour 0 shows as 12 am and hour 13 as 01 pm. The text is 11 characters long, which the loop below
// relies on.
void DrawClock(Screen& s) {
  const ClockState& k = s.clock;
  int shown = k.hours % 12;
  if (shown == 0) shown = 12;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d %cm", shown, k.minutes % 60, k.seconds % 60,
                k.hours >= 12 ? 'p' : 'a');
  for (int i = 0; i < 11; ++i) {
    detail::PutCell(s, k.row, k.col + i, static_cast<uint8_t>(text[i]), k.attr);
  }
}

// The sum wraps at midnight: 23:59:59 plus 2 seconds is 86401, which leaves 1 and gives 00:00:01.
void AddSeconds(ClockState& k, int64_t n) {
  int64_t total = (static_cast<int64_t>(k.hours) * 3600 + k.minutes * 60 + k.seconds + n) % 86400;
  k.hours = static_cast<int>(total / 3600);
  k.minutes = static_cast<int>(total / 60 % 60);
  k.seconds = static_cast<int>(total % 60);
}

}  // namespace

namespace detail {

void ServiceClock(Screen& s) {
  if (!s.clock.on) return;
  const int64_t now = Ticks(s);
  if (now < s.clock.nextTick) return;
  // One second for each redraw that fell due (more than one only after a
  // long stretch without a look at the clock).
  const int64_t due = (now - s.clock.nextTick) / 18 + 1;
  AddSeconds(s.clock, due);
  // The schedule moves on from the old due tick, not from now, so late looks do not add up to
  // drift. With nextTick 100 and now 140, three seconds are due and the next redraw falls at 154.
  s.clock.nextTick += due * 18;
  DrawClock(s);
}

void WaitTicks(Screen& s, int ticks) {
  if (ticks <= 0) return;
  const int64_t target = Ticks(s) + ticks;
  for (;;) {
    ServiceClock(s);
    PresentIfChanged(s);
    int64_t until = target;
    // Sleeps to whichever comes first, the end of the wait or the clock's redraw, so the clock
    // keeps running during a long pause.
    if (s.clock.on && s.clock.nextTick < until) until = s.clock.nextTick;
    s.console.WaitUntil(TickStartMicros(until));
    if (Ticks(s) >= target) break;
  }
  ServiceClock(s);
}

// Stuffed keys are handed out before the console is asked, without any wait. The frame is
// presented first so that the user sees the current screen while the program sleeps.
Key ReadKeyBy(Screen& s, int64_t tick) {
  ServiceClock(s);
  PresentIfChanged(s);
  if (!s.stuffed.empty()) {
    std::string key = std::move(s.stuffed.front());
    s.stuffed.pop_front();
    return Key::FromConsole(key);
  }
  // Sleep until a key or the mouse, or the clock's next redraw, or the
  // caller's tick; with neither, until somebody types.
  int64_t deadline = kNoDeadline;
  if (s.clock.on) deadline = TickStartMicros(s.clock.nextTick);
  if (tick >= 0) deadline = std::min(deadline, TickStartMicros(tick));
  s.console.WaitForInput(deadline);
  // QuitProgram throws ProgramExit, so no key is read after a quit request.
  if (s.console.QuitAsked()) QuitProgram(s);
  return Key::FromConsole(s.console.ReadKey());
}

}  // namespace detail

Key ReadKey(Screen& s) { return detail::ReadKeyBy(s, -1); }

void FlushKeys(Screen& s) {
  s.stuffed.clear();
  s.console.DiscardKeys();
}

// Replaces whatever was typed ahead, except that an empty string changes nothing. The limit counts
// keys, not bytes: a zero byte and the byte after it make one extended key, and a zero byte at the
// very end is dropped.
void StuffKeys(Screen& s, std::string_view bytes) {
  if (bytes.empty()) return;
  FlushKeys(s);
  constexpr size_t kMaxKeys = 15;
  for (size_t i = 0; i < bytes.size() && s.stuffed.size() < kMaxKeys; ++i) {
    if (bytes[i] != '\0') {
      s.stuffed.emplace_back(1, bytes[i]);
    } else if (i + 1 < bytes.size()) {
      s.stuffed.push_back(ExtKey(static_cast<unsigned char>(bytes[i + 1])));
      ++i;
    }
  }
}

void Pause(Screen& s, int ticks) { detail::WaitTicks(s, ticks); }

int64_t Ticks(Screen& s) { return TickOf(s.console.NowMicros()); }

float SecondsSinceMidnight(Screen& s) {
  return static_cast<float>(s.console.SecondsSinceMidnight());
}

std::string SystemDate(Screen& s) { return s.console.SystemDate(); }

// Only leading spaces are removed, so " a b " gives "A B " with its last space kept.
std::string CommandTail(std::string_view tail) {
  size_t first = tail.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  std::string out(tail.substr(first));
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// Turning the clock off stops the redraws but leaves its last text on the screen. Values of on
// other than 0 and 1 are ignored.
void Clock(Screen& s, int row, int col, int attr, int on) {
  if (on == 0) {
    s.clock.on = false;
    return;
  }
  if (on != 1) return;
  const double now = s.console.SecondsSinceMidnight();
  auto whole = static_cast<int64_t>(std::floor(now));
  if (whole < 0 || whole >= 86400) whole = 0;
  s.clock.hours = static_cast<int>(whole / 3600);
  s.clock.minutes = static_cast<int>(whole / 60 % 60);
  s.clock.seconds = static_cast<int>(whole % 60);
  s.clock.row = row;
  s.clock.col = col;
  s.clock.attr = attr;
  // A clock already running keeps its redraw schedule when it is moved or recoloured; only a
  // stopped one starts a new count of 18 ticks, about a second.
  if (!s.clock.on) s.clock.nextTick = Ticks(s) + 18;
  s.clock.on = true;
  DrawClock(s);
}

void PrintScreenKey(Screen& s, bool enable) { s.printScreenKeyOn = enable; }

}  // namespace q
