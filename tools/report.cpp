// quentaro-report: the season's report from the ledger SEASON.DB.
//
//   quentaro-report [options]
//
// Without --csv or --html the report's tables are printed as text. Exit
// status 0 (an empty ledger included: nothing to report), 1 when there is no
// ledger, it cannot be read, or a file cannot be written, 2 for bad usage.
#include <fcntl.h>
#include <getopt.h>
#include <langinfo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "books/ledger.h"
#include "books/report_figures.h"
#include "books/report_opinions.h"
#include "books/report_output.h"
#include "books/report_reader.h"
#include "common/option_refusal.h"
#include "common/shown_text.h"
#include "season/file_image.h"
#include "season/folder_lock.h"

namespace {

const char* kUsage =
    "usage: quentaro-report [options]\n"
    "The season's report from the ledger SEASON.DB.\n"
    "  --dir DIR      the season folder holding SEASON.DB (default: the current one)\n"
    "  --csv FILE     every game of the ledger as CSV\n"
    "  --html FILE    the report as one self-contained HTML page\n"
    "  --summary      the verdict: every opinion against the spread (with --csv, as CSV)\n"
    "  --ratings      the teams' Elo ratings (with --csv, as CSV); needs no ledger\n"
    "  --week N       the card of week N (1-22): the opinions on each of its games\n"
    "                 (with --csv, as CSV)\n"
    "  -h, --help     this text\n"
    "  -V, --version  the program's version\n"
    "Without --csv or --html the report is printed as text. A FILE of - is standard\n"
    "output, and so is a lone - after the options.\n";

// A wrong command line: why, in one line, and where the usage is.
int Usage(const std::string& why) {
  std::fprintf(stderr, "quentaro-report: %s\nTry 'quentaro-report --help'.\n",
               q::ShownText(why).c_str());
  return 2;
}

// The long options' codes, beyond any letter's.
enum : int { kDir = 256, kCsv, kHtml, kSummary, kRatings, kWeek };

struct Options {
  std::string dir = ".", csv, html;
  bool summary = false, ratings = false;
  int week = 0;  // 0: no card asked for
};

// --week's value: a week 1-22, or 0.
int WeekOf(const std::string& value) {
  char* end = nullptr;
  errno = 0;
  const long n = std::strtol(value.c_str(), &end, 10);
  if (errno != 0 || end == value.c_str() || *end != '\0' || n < 1 || n > 22) return 0;
  return static_cast<int>(n);
}

// What the options say together; a status when they cannot go together.
std::optional<int> CheckOptions(const Options& o) {
  if (o.csv == "-" && o.html == "-")
    return Usage("--csv and --html cannot both write to standard output");
  if (o.summary + o.ratings + (o.week > 0) > 1)
    return Usage("--summary, --ratings and --week go one at a time");
  if ((o.summary || o.ratings) && !o.html.empty())
    return Usage("--summary and --ratings are text or CSV, not HTML");
  if (o.week > 0 && !o.html.empty()) return Usage("--week gives its card as text or CSV, not HTML");
  return std::nullopt;
}

// The command line; a status to exit with when the run ends here.
std::optional<int> ParseOptions(int argc, char** argv, Options& o) {
  static const option kLong[] = {{"dir", required_argument, nullptr, kDir},
                                 {"csv", required_argument, nullptr, kCsv},
                                 {"html", required_argument, nullptr, kHtml},
                                 {"help", no_argument, nullptr, 'h'},
                                 {"version", no_argument, nullptr, 'V'},
                                 {"summary", no_argument, nullptr, kSummary},
                                 {"ratings", no_argument, nullptr, kRatings},
                                 {"week", required_argument, nullptr, kWeek},
                                 {nullptr, 0, nullptr, 0}};
  opterr = 0;
  optind = 1;
  for (int c; (c = getopt_long(argc, argv, ":hV", kLong, nullptr)) != -1;) {
    const std::string value = optarg ? optarg : "";
    switch (c) {
      case kDir:
        if (value.empty()) return Usage("--dir needs a folder");
        o.dir = value;
        break;
      case kCsv:
        if (value.empty()) return Usage("--csv needs a file name (or -)");
        o.csv = value;
        break;
      case kHtml:
        if (value.empty()) return Usage("--html needs a file name (or -)");
        o.html = value;
        break;
      case kSummary: o.summary = true; break;
      case kRatings: o.ratings = true; break;
      case kWeek:
        o.week = WeekOf(value);
        if (o.week == 0)
          return Usage("--week needs a week from 1 to 22, not \"" + q::QuotedText(value) + "\"");
        break;
      case 'h': std::fputs(kUsage, stdout); return 0;
      case 'V': std::printf("quentaro-report %s\n", QUENTARO_VERSION); return 0;
      case ':': return Usage(q::QuotedText(argv[optind - 1]) + " needs a value");
      default: return Usage(q::RefusedOption(q::QuotedText(argv[optind - 1]), optopt, kDir));
    }
  }
  // A lone "-": the text on standard output, where it goes anyway.
  if (optind < argc && std::string(argv[optind]) == "-") {
    if (!o.csv.empty() || !o.html.empty())
      return Usage("a lone - is the text on standard output; --csv and --html name their own");
    ++optind;
  }
  if (optind < argc) return Usage("unexpected argument " + q::QuotedText(argv[optind]));
  return CheckOptions(o);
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
  std::fprintf(stderr, "quentaro-report: cannot write %s: %s\n", q::QuotedText(path).c_str(),
               std::strerror(err));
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
                     q::QuotedText(path).c_str(), own);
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
  std::fprintf(stderr, "quentaro-report: %s\n", q::ShownText(error).c_str());
  return false;
}

// The ledger's rows; a status to exit with when there are none to report.
std::optional<int> ReadLedger(const Options& o, std::vector<q::LedgerGame>& games,
                              std::vector<q::LedgerWeek>& weeks) {
  const std::string path = o.dir + "/" + q::kLedgerFileName;
  q::Ledger ledger;
  std::string error;
  const q::LedgerStatus status = ledger.OpenForReading(path, error);
  if (status == q::LedgerStatus::Missing) {
    if (o.ratings) return std::nullopt;  // the ratings after the previous season alone
    std::fprintf(stderr, "quentaro-report: there is no ledger: looked for %s\n",
                 q::QuotedText(path).c_str());
    return 1;
  }
  // The checks passed, the rows are read in bounded memory.
  q::ReportRows rows;
  if (status != q::LedgerStatus::Ok || !q::ReadReportRows(path, rows, error)) {
    std::fprintf(stderr, "quentaro-report: %s\n", q::ShownText(error).c_str());
    return 1;
  }
  games = std::move(rows.games);
  weeks = std::move(rows.weeks);
  if (rows.notNumbers > 0)
    std::fprintf(stderr,
                 "quentaro-report: %d value(s) in number columns of %s are not numbers: they "
                 "read as missing\n",
                 rows.notNumbers, q::ShownText(path).c_str());
  if (games.empty() && !o.ratings) {
    // Standard output that is to carry the CSV carries none of the words.
    std::fprintf(o.csv == "-" || o.html == "-" ? stderr : stdout,
                 "quentaro-report: %s holds no games yet: nothing to report\n",
                 q::QuotedText(path).c_str());
    return 0;
  }
  return std::nullopt;
}

// --ratings: the ratings as text or CSV; what they need when they cannot be.
bool PutRatings(const Options& o, const q::EloFigures& elo) {
  if (!elo.available) std::fprintf(stderr, "quentaro-report: %s\n", q::ShownText(elo.need).c_str());
  if (!o.csv.empty()) return Put(o.csv, q::RatingsCsv(elo), o.dir);
  return !elo.available || PutOut(q::RatingsText(elo));
}

// --week N: the card as text or CSV, or exit 1 for a week the ledger does
// not hold.
int PutCard(const Options& o, const std::vector<q::LedgerGame>& games,
            const std::vector<q::LedgerWeek>& weeks, const q::OpinionFigures& opinions) {
  const std::vector<q::CardGame> card = q::WeekCard(games, opinions.elo, opinions.chances, o.week);
  if (card.empty()) {
    std::fprintf(stderr,
                 "quentaro-report: the ledger holds no game of week %d (its weeks: %d to %d)\n",
                 o.week, games.front().week, games.back().week);
    return 1;
  }
  std::string sunday;
  for (const q::LedgerWeek& w : weeks)
    if (w.week == o.week) sunday = w.sunday;
  if (!o.csv.empty()) return Put(o.csv, q::WeekCardCsv(card), o.dir) ? 0 : 1;
  return PutOut(q::WeekCardText(opinions, card, o.week, sunday)) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // A write beyond a file-size limit, or into a closed pipe, fails with its
  // error and the tool says so, instead of dying half way without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
  Options o;
  if (const std::optional<int> done = ParseOptions(argc, argv, o)) return *done;

  std::vector<q::LedgerGame> games;
  std::vector<q::LedgerWeek> weeks;
  if (const std::optional<int> done = ReadLedger(o, games, weeks)) return *done;
  const std::string path = o.dir + "/" + q::kLedgerFileName;
  const std::string previous = o.dir + "/1992STAT.DAT";
  // A CSV for a terminal shows the ledger's control characters harmless.
  const bool terminal = o.csv == "-" && ::isatty(STDOUT_FILENO) == 1;
  // The per-game CSV alone needs the ratings and the chances only, not the
  // verdict or the tables.
  if (o.ratings || (!o.csv.empty() && o.html.empty() && !o.summary && o.week == 0)) {
    const q::EloFigures elo = q::ComputeElo(previous, games);
    if (o.ratings) return PutRatings(o, elo) ? 0 : 1;
    const q::ChanceFigures chances = q::ComputeChances(games, elo);
    return Put(o.csv, q::ReportCsv(games, weeks, elo, chances, terminal), o.dir) ? 0 : 1;
  }
  const q::OpinionFigures opinions = q::ComputeOpinions(previous, games);
  if (o.week > 0) return PutCard(o, games, weeks, opinions);
  if (o.summary) {
    if (!opinions.elo.available)
      std::fprintf(stderr, "quentaro-report: %s\n", q::ShownText(opinions.elo.need).c_str());
    if (!o.csv.empty()) return Put(o.csv, q::VerdictCsv(opinions), o.dir) ? 0 : 1;
    return PutOut(q::VerdictText(opinions)) ? 0 : 1;
  }
  const q::ReportFigures figures = q::ComputeReport(games, weeks);
  bool ok = true;
  if (!o.csv.empty())
    ok = Put(o.csv, q::ReportCsv(games, weeks, opinions.elo, opinions.chances, terminal), o.dir) &&
         ok;
  if (!o.html.empty()) ok = Put(o.html, q::ReportHtml(figures, opinions, path), o.dir) && ok;
  if (o.csv.empty() && o.html.empty()) {
    std::setlocale(LC_ALL, "");
    const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    ok = PutOut(q::ReportText(figures, opinions, path, utf8));
  }
  return ok ? 0 : 1;
}
