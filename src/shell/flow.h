// The one loop of the program: each section returns where the program goes
// next, and the loop goes there.
#pragma once

#include "program/program.h"

namespace q {

// One step: runs the section `where` names and returns where it hands on to.
// Quit is not a section: it comes back as it is.
Next Go(Program& p, const Next& where);

// Goes from `where` until a section ends the run; runs the quit sequence and
// returns the exit status. F10 ends the run from inside a section instead:
// the modal loop's QuitProgram unwinds to RunProgram.
int RunFrom(Program& p, Next where);

}  // namespace q
