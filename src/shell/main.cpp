// Entry point: parses the command line, takes the season folder's lock,
// opens the terminal (or the window) and runs QUENTARO on the data files in
// the folder. What the run has to tell the shell goes to standard error once
// the terminal is put back (or the window closed).
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "books/ledger.h"
#include "common/shown_text.h"
#include "platform/sdl_plugin.h"
#include "platform/terminal.h"
#include "season/file_image.h"
#include "season/folder_lock.h"
#include "shell/next_date.h"
#include "shell/options.h"
#include "shell/run.h"

namespace {

// What the program tells the shell quotes its paths, options and TERM cut
// and filtered already; the whole line goes through the filter once more, so
// that nothing outside can end it early or drive the terminal.
int UsageError(const std::string& message) {
  std::fprintf(stderr, "quentaro: %s\nTry 'quentaro --help'.\n", q::ShownText(message).c_str());
  return 2;
}

void TellShell(const std::string& line) {
  std::fprintf(stderr, "quentaro: %s\n", q::ShownText(line).c_str());
}

// One program per season folder, checked before the screen is touched: the
// lock, or the exit status when the run cannot go on.
int TakeFolder(const std::string& folder, q::FolderLock& lock) {
  // A folder that is not there is a mistake on the command line; anything
  // else wrong with it (a file, no data files, no right to write) is for the
  // start-up to show.
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR))
    return UsageError("--dir " + q::QuotedText(folder) + ": no such folder");

  q::FolderLockResult locking = q::AcquireFolderLock(folder);
  if (locking.outcome == q::FolderLockOutcome::Busy) {
    // (realpath, not std::filesystem: that would bring the C++ library's
    // streams and locales into every start.)
    char* real = ::realpath(folder.c_str(), nullptr);
    const std::string shown = real != nullptr ? real : folder;
    std::free(real);
    TellShell("the season in " + q::QuotedText(shown) +
              " is already open in another QUENTARO (end that one first)");
    return 1;
  }
  if (locking.outcome == q::FolderLockOutcome::Failed) {
    TellShell(locking.error + " (the season folder's lock cannot be taken)");
    return 1;
  }
  // NoFolder: nothing can be saved there; the start-up says what is wrong.
  lock = std::move(locking.lock);
  // With the lock held no save is under way: what an interrupted one left
  // behind can go.
  if (lock.Held()) q::RemoveLeftoverImages(folder, "FOOTBALL.DAT");
  return 0;
}

// The run's last word when a print found no printer and none was named.
constexpr const char* kNoPrinter =
    "no printer was named: --printer FILE adds printouts to a file, --printer lp sends them to "
    "the print spooler";

// What a run leaves for the shell: its exit status, the lines it has to
// tell, and the error that ended it, if one did.
struct Ending {
  int status = 1;
  std::vector<std::string> lines;
  std::string failure;
};

// Runs QUENTARO in the window or the terminal, as the options say.
Ending RunOnScreen(const q::Options& options, const q::RunSettings& settings,
                   const std::string& date) {
  Ending ending;
  auto run = [&](q::Console& console) {
    try {
      q::RunResult result = q::RunProgram(console, settings);
      ending.status = result.status;
      ending.lines = std::move(result.stderrLines);
      if (result.printerMissed && options.printer.empty()) ending.lines.push_back(kNoPrinter);
    } catch (const std::exception& e) {
      ending.failure = e.what();
      ending.status = 1;
    }
  };
  try {
    if (options.window) {
      q::WindowSettings window;
      window.date = date;
      window.printer = options.printer;
      window.noMouse = options.noMouse;
      window.sound = options.sound;
      if (!options.font.empty()) window.font = options.font;
      std::unique_ptr<q::Console> console = q::OpenWindowConsole(window);
      run(*console);
    } else {
      q::TerminalSettings terminal;
      terminal.date = date;
      terminal.printer = options.printer;
      terminal.noMouse = options.noMouse;
      terminal.sound = options.sound;
      q::TerminalConsole console(terminal);
      run(console);
      console.Restore();
    }
  } catch (const std::exception& e) {
    ending.failure = e.what();
    ending.status = 1;
  }
  return ending;
}

}  // namespace

int main(int argc, char** argv) {
  // Before anything writes a file or opens a device: a write beyond the
  // file-size limit or into a pipe nobody reads is that write's error, never
  // a silent death. (The audio library sizes a shared-memory file while the
  // sound card opens, with every signal held back; a SIGXFSZ pending then
  // would end the program the moment they are let through.)
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);

  std::vector<std::string> args(argv + 1, argv + argc);
  q::Options options = q::ParseOptions(args);
  if (!options.error.empty()) return UsageError(options.error);
  if (options.help) {
    std::fputs(q::UsageText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::puts("quentaro " QUENTARO_VERSION);
    return 0;
  }

  const std::string folder = options.folder;
  q::FolderLock lock;
  if (const int refused = TakeFolder(folder, lock)) return refused;

  q::SetUpLedgerLibrary();

  q::RunSettings settings;
  settings.folder = folder;
  settings.commandTail = options.commandTail;
  settings.noLedger = options.noLedger;
  const std::string date = options.date == "next" ? q::NextRunDateIn(folder) : options.date;

  const Ending ending = RunOnScreen(options, settings, date);
  for (const std::string& line : ending.lines) TellShell(line);
  if (!ending.failure.empty()) TellShell(ending.failure);
  return ending.status;
}
