// quentaro-import: the week's team statistics from a CSV file, written to
// FOOTBALL.DAT in one all-or-nothing commit.
//
//   quentaro-import [--dir DIR] [--totals] [--dry-run] FILE
//
// FILE (- for standard input) has a header line naming the columns team,
// rush_for, pass_for, rush_against, pass_against (the week's yards, added to
// the season totals) or, with --totals, those and points_for,
// points_against (the season totals, replacing them). Anything wrong in the
// file is listed with its line and column and nothing is written. The
// import does not run while QUENTARO holds the season folder's lock.
//
// Exit status 0 when written (or, with --dry-run, checked), 1 when refused
// or the file cannot be read or written, 2 for bad usage.
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "books/stat_import.h"
#include "season/file_image.h"
#include "season/folder_lock.h"
#include "season/football_file.h"

namespace {

const char* kUsage =
    "usage: quentaro-import [--dir DIR] [--totals] [--dry-run] FILE\n"
    "  --dir DIR   the season folder holding FOOTBALL.DAT (default: the current one)\n"
    "  --totals    FILE holds the six season totals instead of the week's yards\n"
    "  --dry-run   print the old and new totals; write nothing\n"
    "  FILE        CSV with a header line; - for standard input\n";

int Usage(const std::string& why) {
  std::fprintf(stderr, "quentaro-import: %s\n%s", why.c_str(), kUsage);
  return 2;
}

bool ReadInput(const std::string& file, std::string& text, std::string& error) {
  if (file != "-") {
    std::vector<uint8_t> bytes;
    if (!q::ReadFileImage(file, bytes, &error)) return false;
    text.assign(bytes.begin(), bytes.end());
    return true;
  }
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(0, buf, sizeof buf);
    if (n == 0) return true;
    if (n < 0) {
      error = "cannot read standard input";
      return false;
    }
    text.append(buf, static_cast<size_t>(n));
    if (text.size() > q::kMaxImageBytes) {
      error = "standard input is too large";
      return false;
    }
  }
}

// The table on standard output; false, with the reason, when it cannot
// take it.
bool Shown(const std::string& text) {
  if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0)
    return true;
  std::fprintf(stderr, "quentaro-import: cannot write to standard output: %s\n",
               std::strerror(errno));
  return false;
}

int Refused(const std::string& file, const std::vector<q::ImportRefusal>& refusals) {
  for (const q::ImportRefusal& r : refusals)
    std::fprintf(stderr, "quentaro-import: %s: %s\n", file.c_str(), q::RefusalText(r).c_str());
  std::fprintf(stderr, "quentaro-import: nothing was written\n");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  // A write beyond a file-size limit, or into a closed pipe, fails with its
  // error and the tool says so, instead of dying half way without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
  std::string dir = ".", file;
  bool totals = false, dryRun = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--dir") {
      if (i + 1 >= argc || !*argv[i + 1]) return Usage("--dir needs a folder");
      dir = argv[++i];
    } else if (a == "--totals") {
      totals = true;
    } else if (a == "--dry-run") {
      dryRun = true;
    } else if (a == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == "--version") {
      std::printf("quentaro-import %s\n", QUENTARO_VERSION);
      return 0;
    } else if (a.size() > 1 && a[0] == '-' && a != "-") {
      return Usage("unknown option " + a);
    } else if (file.empty()) {
      file = a;
    } else {
      return Usage("one FILE only");
    }
  }
  if (file.empty()) return Usage("FILE is missing");
  const q::ImportKind kind = totals ? q::ImportKind::Totals : q::ImportKind::Weekly;
  const std::string shown = file == "-" ? "standard input" : file;

  std::string error;
  q::FolderLockResult lock = q::AcquireFolderLock(dir);
  if (lock.outcome == q::FolderLockOutcome::Busy) {
    std::fprintf(stderr,
                 "quentaro-import: QUENTARO is running on %s (%s holds its lock); "
                 "nothing was written\n",
                 dir.c_str(), q::kFolderLockName);
    return 1;
  }
  if (lock.outcome != q::FolderLockOutcome::Held) {
    std::fprintf(stderr, "quentaro-import: %s; nothing was written\n", lock.error.c_str());
    return 1;
  }

  std::string text;
  if (!ReadInput(file, text, error)) {
    std::fprintf(stderr, "quentaro-import: %s\n", error.c_str());
    return 1;
  }
  std::vector<q::ImportRow> rows;
  std::vector<q::ImportRefusal> refusals;
  if (!q::ParseImport(text, kind, rows, refusals)) return Refused(shown, refusals);

  const std::string football = dir + "/FOOTBALL.DAT";
  q::FootballFile f;
  if (!q::OpenFootballFile(f, football, &error)) {
    std::fprintf(stderr, "quentaro-import: %s\n", error.c_str());
    return 1;
  }
  if (f.bytes.size() < 45 * 32) {
    std::fprintf(stderr, "quentaro-import: %s is %zu bytes, shorter than a season's file (1440)\n",
                 football.c_str(), f.bytes.size());
    return 1;
  }
  std::vector<q::TeamChange> changes;
  if (!q::PlanImport(f, kind, rows, changes, refusals)) return Refused(shown, refusals);

  const std::string table = q::ChangeTable(kind, changes);
  if (dryRun) {
    if (Shown(table + "quentaro-import: dry run, " + std::to_string(changes.size()) +
              " team(s) checked; nothing was written\n"))
      return 0;
    std::fprintf(stderr, "quentaro-import: nothing was written\n");
    return 1;
  }
  q::ApplyImport(f, changes);
  if (!q::CommitFootballFile(f, error)) {
    std::fprintf(stderr, "quentaro-import: %s; nothing was written\n", error.c_str());
    return 1;
  }
  // The file is written whether or not its table can be shown.
  if (!Shown(table + "quentaro-import: " + std::to_string(changes.size()) + " team(s) written to " +
             football + "\n"))
    std::fprintf(stderr, "quentaro-import: %zu team(s) written to %s\n", changes.size(),
                 football.c_str());
  return 0;
}
