// The screens several sections open with: the section menu (the F-key
// boxes), the section introduction and the week warning.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "program/program.h"
#include "screen/layout.h"
#include "screen/modal.h"

namespace q {

// The rows from one item of a menu to the next: five while the items fit
// above the key line so, else four, else three.
int MenuPitch(int firstRow, int count);
// Item n of a menu, its key box's top on row `top`: the key box of F<n>
// (its zone the key's name) and the label box, both shadowed.
LayoutItem MenuItem(int top, int n, const std::string& label);
// A menu's body around one item a label, the first on firstRow; a click on
// a key box gives its F-key and flashes it, and with rightIsEsc the right
// button elsewhere is Esc.
Layout MenuLayout(int firstRow, const std::vector<std::string>& labels, bool rightIsEsc);

// A section's menu: its title bar over its items, F1 for the first.
Layout SectionMenuLayout(const std::string& title, const std::vector<std::string>& labels);
// Returns the key that ended it: the F-key of an item, or Esc (F10 ends the run).
Key SectionMenu(Program& p, const std::string& title, const std::vector<std::string>& labels);

// The Press box of an introduction: it stands for Enter.
LayoutItem PressBoxItem();
// A section's introduction: its title, three lines of text, the Press box.
Layout IntroLayout(const std::string& title, const std::array<std::string, 3>& lines);
// The week warning over an introduction; it answers on the Press box.
Layout WeekWarningLayout(const Program& p, int variant);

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
