// The one input helper of the screens: the next key, or a click on a hot
// zone of a slot turned into the key it stands for, with the screen's rule
// for the right button.
#pragma once

#include <functional>
#include <string>

#include "screen/screen.h"

namespace q {

// What the right button means where no zone took the click.
enum class RightButton {
  Ignored,
  Esc,            // Esc at once
  EscAfterPause,  // Esc after a pause of six ticks (the button is let go)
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
};

struct Input {
  Key key;       // never empty
  int zone = 0;  // the code of the zone that gave the key, 0 for the keyboard
};

// Waits for a key or a click that gives one. Without a mouse the keyboard
// alone answers. The screen's own feedback for a click (other than the
// plain flash) follows on `zone`.
Input ReadInput(Screen& s, const ClickZones& zones);

// A click turned into its key by a fixed rule: the zone's code as a
// character, and the quit code 11 as F10.
Key CodeAsKey(int code);

}  // namespace q
