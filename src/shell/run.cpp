#include "shell/run.h"

#include <exception>

#include "shell/flow.h"
#include "shell/startup.h"
#include "shell/title.h"

namespace q {

int RunProgram(Console& console, const RunSettings& settings) {
  Program p(console);
  p.screen.commandTail = settings.commandTail;
  p.screen.folder = settings.folder;
  try {
    TitleScreen(p);
    StartUp(p);
    return RunFrom(p, GoTo(Place::MainMenu));
  } catch (const ProgramExit& e) {
    return e.code;
  } catch (const std::exception&) {
    // Nothing should get here. Leave the console as the error exit leaves
    // it and let the caller report what happened once the terminal is back.
    try {
      AbortProgram(p.screen);
    } catch (const ProgramExit&) {
    }
    throw;
  }
}

}  // namespace q
