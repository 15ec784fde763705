// The main menu, the Data Section submenu, the section introductions and the
// warning screen.
#pragma once

#include <string>

#include "program/program.h"

namespace q {

// Never returns: each section comes back here, F10 ends the run.
[[noreturn]] void MainMenu(Program& p);
// Returns the key that ended it: F1, F2, F3, Esc, or F10 (quit request raised).
std::string SectionMenu(Program& p, const std::string& title, const std::string& label1,
                        const std::string& label2, const std::string& label3);
// Returns Enter, Esc or F10 (quit request raised). With the Data Entry
// Section's title it draws and returns at once.
std::string SectionIntro(Program& p, const std::string& title, const std::string& line1,
                         const std::string& line2, const std::string& line3);
// Variant 1 (review of an earlier week), 2 (weeks 19-20 entry), 3 (weeks 21-22).
// Returns Enter, Esc or F10 (quit request raised).
std::string WeekWarning(Program& p, int variant);

}  // namespace q
