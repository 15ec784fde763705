// quentaro-report: the season's report from the ledger SEASON.DB.
//
//   quentaro-report [--dir DIR] [--csv FILE|-] [--html FILE]
//
// Without --csv or --html the report's tables are printed as text. Exit
// status 0 (an empty ledger included: nothing to report), 1 when there is no
// ledger, it cannot be read, or a file cannot be written, 2 for bad usage.
#include <fcntl.h>
#include <langinfo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "books/ledger.h"
#include "books/report_figures.h"
#include "books/report_output.h"
#include "season/file_image.h"
#include "season/folder_lock.h"

namespace {

const char* kUsage =
    "usage: quentaro-report [--dir DIR] [--csv FILE|-] [--html FILE]\n"
    "  --dir DIR     the season folder holding SEASON.DB (default: the current one)\n"
    "  --csv FILE    every game of the ledger as CSV; - for standard output\n"
    "  --html FILE   the report as one self-contained HTML page\n"
    "  without --csv or --html the report is printed as text\n";

int Usage(const std::string& why) {
  std::fprintf(stderr, "quentaro-report: %s\n%s", why.c_str(), kUsage);
  return 2;
}

// Standard output, with the reason when it cannot take the text.
bool PutOut(const std::string& text) {
  if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0)
    return true;
  std::fprintf(stderr, "quentaro-report: cannot write to standard output: %s\n",
               std::strerror(errno));
  return false;
}

// Straight into a device or a pipe that is already there.
bool PutInto(const std::string& path, const std::string& text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  bool written = fd >= 0;
  for (size_t done = 0; written && done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    written = n > 0;
    if (written) done += static_cast<size_t>(n);
  }
  int err = errno;
  if (fd >= 0 && ::close(fd) != 0 && written) {
    written = false;
    err = errno;
  }
  if (written) return true;
  std::fprintf(stderr, "quentaro-report: cannot write %s: %s\n", path.c_str(), std::strerror(err));
  return false;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Writes a report file. A file is replaced whole (a symbolic link keeps
// pointing at it); a device or a pipe is written straight into, never
// replaced; a season folder's own files (those of the folder read, and any
// file of their names) are never written over.
bool Put(const std::string& path, const std::string& text, const std::string& dir) {
  if (path == "-") return PutOut(text);
  std::string target = path;
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    const std::string base = path.substr(path.find_last_of('/') + 1);
    for (const char* own :
         {q::kLedgerFileName, "FOOTBALL.DAT", "SCHEDULE.93", "1992STAT.DAT", q::kFolderLockName}) {
      struct stat kept {};
      if (base == own || (::stat((dir + "/" + own).c_str(), &kept) == 0 && SameFile(st, kept))) {
        std::fprintf(stderr,
                     "quentaro-report: %s is a season folder's %s; it is left as it is (give "
                     "the report a file of its own)\n",
                     path.c_str(), own);
        return false;
      }
    }
    if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) return PutInto(path, text);
    struct stat link {};
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
      if (char* real = ::realpath(path.c_str(), nullptr)) {
        target = real;
        std::free(real);
      }
    }
  }
  std::string error;
  if (q::WriteNewFile(target, std::vector<uint8_t>(text.begin(), text.end()), error)) return true;
  std::fprintf(stderr, "quentaro-report: %s\n", error.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // A write beyond a file-size limit, or into a closed pipe, fails with its
  // error and the tool says so, instead of dying half way without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
  std::string dir = ".", csv, html;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return !into.empty();
    };
    if (a == "--dir") {
      if (!value(dir)) return Usage("--dir needs a folder");
    } else if (a == "--csv") {
      if (!value(csv)) return Usage("--csv needs a file name (or -)");
    } else if (a == "--html") {
      if (!value(html)) return Usage("--html needs a file name");
    } else if (a == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == "--version") {
      std::printf("quentaro-report %s\n", QUENTARO_VERSION);
      return 0;
    } else {
      return Usage("unknown argument " + a);
    }
  }
  if (html == "-") return Usage("--html writes a file, not standard output");

  const std::string path = dir + "/" + q::kLedgerFileName;
  q::Ledger ledger;
  std::string error;
  const q::LedgerStatus status = ledger.OpenForReading(path, error);
  if (status == q::LedgerStatus::Missing) {
    std::fprintf(stderr, "quentaro-report: there is no ledger: looked for %s\n", path.c_str());
    return 1;
  }
  if (status != q::LedgerStatus::Ok) {
    std::fprintf(stderr, "quentaro-report: %s\n", error.c_str());
    return 1;
  }
  std::vector<q::LedgerGame> games;
  std::vector<q::LedgerWeek> weeks;
  if (!ledger.ReadGames(games, error) || !ledger.ReadWeeks(weeks, error)) {
    std::fprintf(stderr, "quentaro-report: %s\n", error.c_str());
    return 1;
  }
  ledger.Close();
  if (games.empty()) {
    // Standard output that is to carry the CSV carries none of the words.
    std::fprintf(csv == "-" ? stderr : stdout,
                 "quentaro-report: %s holds no games yet: nothing to report\n", path.c_str());
    return 0;
  }

  const q::ReportFigures figures = q::ComputeReport(games, weeks);
  bool ok = true;
  if (!csv.empty()) ok = Put(csv, q::ReportCsv(games), dir) && ok;
  if (!html.empty()) ok = Put(html, q::ReportHtml(figures, path), dir) && ok;
  if (csv.empty() && html.empty()) {
    std::setlocale(LC_ALL, "");
    const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    const std::string text = q::ReportText(figures, path, utf8);
    ok = PutOut(text);
  }
  return ok ? 0 : 1;
}
