// The one modal input loop of every screen, dialog and entry: it reads the
// keys and the mouse, turns a click on a hot zone into the key the zone
// stands for, flashes the zone, applies the screen's right-button rule,
// sounds the one error beep for refused input and ends the run on F10.
//
// A screen hands it its zones (ClickZones) and a handler that answers each
// key: handled (read the next one), refused (the error beep, then the next
// one) or done with the value the loop returns.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "screen/screen.h"

namespace q {

// What the right button means where no zone took the click.
enum class RightButton {
  Ignored,
  Esc,            // Esc at once
  EscAfterPause,  // Esc after a pause of six ticks (the button is let go)
};

// What F10 does while the loop reads.
enum class F10Rule {
  Quits,  // the run ends at once (QuitProgram): the one way F10 goes
  IsKey,  // an ordinary key for the handler (a wait that F10 does not end)
};

struct Input {
  Key key;       // never empty, unless a deadline passed (ReadInputBy)
  int zone = 0;  // the code of the zone that gave the key, 0 for the keyboard
};

struct ClickZones {
  Slot slot = Slot::Screen;
  int count = 0;  // the first `count` zones of the slot answer
  // The key a click on the zone of this code stands for; an empty key
  // ignores the click (the keyboard's key, if any, stands).
  std::function<Key(int code)> keyOf;
  bool leftOnly = false;  // a zone answers the left button only
  RightButton right = RightButton::Ignored;
  // When pressedAttr >= 0, the clicked zone flashes: pressedAttr for
  // flashTicks, then normalAttr (FlashZone).
  int pressedAttr = -1, normalAttr = 0, flashTicks = 0;
  // The screen's own feedback for a click that gave a key (after the plain
  // flash, before anything else looks at the key).
  std::function<void(const Input&)> onClick;
  F10Rule f10 = F10Rule::Quits;
  // What the screen shows of F10 before the run ends (its key pressed on the
  // key line); nothing when empty.
  std::function<void()> showQuit;
  bool mouse = true;  // false: the keyboard alone answers, the mouse is not read
  // Whether the screen offers this key now (a declared layout's rule): a key
  // it does not offer is refused before RunModal's handler sees it (ReadInput
  // gives every key). Empty: every key goes to the handler.
  std::function<bool(const Key&)> offers;

  // The clicked zone flashes `pressed` for `ticks`, then shows `normal`.
  void Flashes(int pressed, int normal, int ticks) {
    pressedAttr = pressed;
    normalAttr = normal;
    flashTicks = ticks;
  }
};

// One read of the loop: waits for a key or a click that gives one. Without
// a mouse the keyboard alone answers. F10 ends the run here under
// F10Rule::Quits (after onClick and showQuit).
Input ReadInput(Screen& s, const ClickZones& zones);
// The same, but gives an empty key once the tick `tick` has begun.
Input ReadInputBy(Screen& s, const ClickZones& zones, int64_t tick);

// ---- the handler's answer -------------------------------------------------
enum class Reply { Handled, Refused, Done };

// Handled and Refused carry no value; they become any Verdict<T>.
struct Keep {
  Reply reply;
};
inline constexpr Keep kHandled{Reply::Handled};
inline constexpr Keep kRefused{Reply::Refused};

template <typename T>
struct Verdict {
  Verdict(Keep k) : reply(k.reply) {}  // NOLINT: kHandled and kRefused convert
  Verdict(Reply r, T v) : reply(r), value(std::move(v)) {}
  Reply reply;
  T value{};
};

template <typename T>
Verdict<T> Done(T value) {
  return Verdict<T>(Reply::Done, std::move(value));
}

// Reads until the handler is done, beeping once for each refused input (a
// key the zones' rule does not offer among them).
template <typename T, typename Handler>
T RunModal(Screen& s, const ClickZones& zones, Handler&& handle) {
  for (;;) {
    Input in = ReadInput(s, zones);
    if (zones.offers && !zones.offers(in.key)) {
      Refuse(s);
      continue;
    }
    Verdict<T> v = handle(in);
    if (v.reply == Reply::Done) return std::move(v.value);
    if (v.reply == Reply::Refused) Refuse(s);
  }
}

}  // namespace q
