// The screens several sections open with: the section menu (the F-key
// boxes), the section introduction and the week warning.
#pragma once

#include <string>

#include "program/program.h"
#include "screen/modal.h"

namespace q {

// Item n of a menu whose first key box starts on firstRow: key box, label
// box, the shadow below and to the right.
void DrawMenuItem(Screen& s, int firstRow, int n, const std::string& label);
// The click rule of the menus: a key box (codes 59-62 in Screen zones) gives
// its F-key and flashes; with rightIsEsc the right button elsewhere is Esc.
ClickZones MenuClicks(int count, bool rightIsEsc);

// Returns the key that ended it: F1, F2, F3 or Esc (F10 ends the run).
Key SectionMenu(Program& p, const std::string& title, const std::string& label1,
                const std::string& label2, const std::string& label3);

// How the introduction ends: it waits for Enter (its Press box), or it is
// the frame of the screen that follows and returns once drawn.
enum class IntroEnd { WaitForEnter, DrawOnly };
// Returns Enter or Esc (F10 ends the run); no key when drawn only.
Key SectionIntro(Program& p, IntroEnd end, const std::string& title, const std::string& line1,
                 const std::string& line2, const std::string& line3);

// Variant 1 (review of an earlier week), 2 (weeks 19-20 entry), 3 (weeks 21-22).
// Returns Enter or Esc (F10 ends the run).
Key WeekWarning(Program& p, int variant);

}  // namespace q
