// Entry point: parses the command line, opens the terminal and runs QUENTARO
// on the data files in the current directory.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "platform/terminal.h"
#include "shell/options.h"
#include "shell/run.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  q::Options options = q::ParseOptions(args);
  if (!options.error.empty()) {
    std::fprintf(stderr, "quentaro: %s\nTry 'quentaro --help'.\n", options.error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(q::UsageText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::puts("quentaro " QUENTARO_VERSION);
    return 0;
  }

  q::RunSettings settings;
  settings.folder = ".";
  settings.commandTail = options.commandTail;
  q::TerminalSettings terminal;
  terminal.date = options.date;
  terminal.printer = options.printer;
  terminal.noMouse = options.noMouse;

  int status = 1;
  std::string failure;
  try {
    q::TerminalConsole console(terminal);
    try {
      status = q::RunProgram(console, settings);
    } catch (const std::exception& e) {
      failure = e.what();
      status = 1;
    }
    console.Restore();
  } catch (const std::exception& e) {
    failure = e.what();
    status = 1;
  }
  if (!failure.empty()) std::fprintf(stderr, "quentaro: %s\n", failure.c_str());
  return status;
}
