#include "shell/run.h"

#include <cstdio>
#include <exception>

#include "shell/menus.h"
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
    MainMenu(p);
  } catch (const ProgramExit& e) {
    return e.code;
  } catch (const std::exception& e) {
    // Nothing should get here; if it does, leave the console as it was found.
    std::fprintf(stderr, "QUENTARO stopped: %s\n", e.what());
    try {
      AbortProgram(p.screen);
    } catch (const ProgramExit&) {
    } catch (const std::exception&) {
    }
    return 1;
  }
  return 0;
}

}  // namespace q
