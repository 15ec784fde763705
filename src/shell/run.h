// The whole run: title, start-up, the season questions and the main menu.
#pragma once

#include <string>

#include "platform/console.h"

namespace q {

struct RunSettings {
  std::string folder = ".";   // where the three data files are
  std::string commandTail;    // what follows the options on the command line
};

// Returns the exit status: 1 after an error end, 0 otherwise.
int RunProgram(Console& console, const RunSettings& settings);

}  // namespace q
