// The whole run: title, start-up, the season questions and the main menu.
#pragma once

#include <string>
#include <vector>

#include "platform/console.h"

namespace q {

struct RunSettings {
  std::string folder = ".";  // where the three data files are
  std::string commandTail;   // what follows the options on the command line
  bool noLedger = false;     // keep no SEASON.DB
};

struct RunResult {
  int status = 0;  // 1 after an error end, 0 otherwise
  // What the run has to tell the shell (RunContext::stderrLines): the caller
  // writes each as "quentaro: LINE" to standard error once the terminal is
  // put back.
  std::vector<std::string> stderrLines;
  bool printerMissed = false;  // a print found the printer not ready
};

RunResult RunProgram(Console& console, const RunSettings& settings);

}  // namespace q
