// What terminfo says about the terminal (kept apart: <term.h> defines macros
// with everyday names).
#pragma once

namespace q {

// The number of colours of the terminal type `term` (TERM), from its
// terminfo entry, or guessed from the name when there is none.
int TerminfoColours(const char* term);

}  // namespace q
