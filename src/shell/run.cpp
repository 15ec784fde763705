#include "shell/run.h"

#include <exception>

#include "shell/flow.h"
#include "shell/startup.h"
#include "shell/title.h"

namespace q {

RunResult RunProgram(Console& console, const RunSettings& settings) {
  Program p(console);
  p.context.commandTail = settings.commandTail;
  p.context.folder = settings.folder;
  p.books.enabled = !settings.noLedger;
  RunResult result;
  try {
    TitleScreen(p);
    StartUp(p);
    result.status = RunFrom(p, GoTo(Place::MainMenu));
  } catch (const ProgramExit& e) {
    result.status = e.code;
  } catch (const std::exception&) {
    // Nothing should get here. Leave the console as the error exit leaves
    // it and let the caller report what happened once the terminal is back.
    try {
      AbortProgram(p.screen);
    } catch (const ProgramExit&) {
    }
    throw;
  }
  result.stderrLines = std::move(p.context.stderrLines);
  for (const std::string& fault : p.screen.printerFaults) result.stderrLines.push_back(fault);
  result.printerMissed = p.screen.printerMissed;
  return result;
}

}  // namespace q
