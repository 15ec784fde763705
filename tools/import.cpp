// quentaro-import: the week's team statistics from a CSV file, written to
// FOOTBALL.DAT in one all-or-nothing commit.
//
//   quentaro-import [--dir DIR] [--totals] [--dry-run] [--again] FILE
//   quentaro-import --teams
//
// FILE (- for standard input; a named pipe is read to its end) has a header
// line naming the columns team, rush_for, pass_for, rush_against,
// pass_against (the week's yards, added to the season totals) or, with
// --totals, those and points_for, points_against (the season totals,
// replacing them), separated by commas, semicolons or tabs. --teams lists
// every name a team is taken by. Anything wrong in the file is listed with its line and
// column and nothing is written; so is a file over 1 MiB. The import does
// not run while QUENTARO, or another import, holds the season folder.
//
// Exit status 0 when written (or, with --dry-run, checked), 1 when refused
// or the file cannot be read or written, 2 for bad usage.
#include <fcntl.h>
#include <getopt.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "books/import_journal.h"
#include "books/ledger.h"
#include "books/sha256.h"
#include "books/stat_import.h"
#include "books/team_forms.h"
#include "common/option_refusal.h"
#include "common/shown_text.h"
#include "season/file_image.h"
#include "season/folder_lock.h"
#include "season/football_file.h"
#include "season/football_layout.h"

namespace {

const char* kUsage =
    "usage: quentaro-import [--dir DIR] [--totals] [--dry-run] [--again] FILE\n"
    "       quentaro-import --teams\n"
    "  --dir DIR      the season folder holding FOOTBALL.DAT (default: the current one)\n"
    "  --totals       FILE holds the six season totals instead of the week's yards\n"
    "  --dry-run      print the old and new totals; write nothing\n"
    "  --again        import a file whose content was imported before\n"
    "  --teams        list every name a team is taken by, and end\n"
    "  -h, --help     print this usage and end\n"
    "  -V, --version  print the version and end\n"
    "  FILE           CSV with a header line (commas, semicolons or tabs);\n"
    "                 - for standard input\n";

// A week's file is a few kilobytes; anything over this is refused before it
// is read whole.
constexpr size_t kMaxImportBytes = size_t{1} << 20;

struct Options {
  std::string dir = ".";
  std::string file;
  bool totals = false;
  bool dryRun = false;
  bool again = false;
  bool teams = false;
};

// A wrong command line: why, and the usage's first line.
int Usage(const std::string& why) {
  const std::string usage = kUsage;
  std::fprintf(stderr, "quentaro-import: %s\n%s", why.c_str(),
               usage.substr(0, usage.find('\n') + 1).c_str());
  return 2;
}

// The command line into `o`; -1 to go on, else the exit status.
int ParseCommandLine(int argc, char** argv, Options& o) {
  enum { kDir = 256, kTotals, kDryRun, kAgain, kTeams };
  static const option kLong[] = {
      {"dir", required_argument, nullptr, kDir},  {"totals", no_argument, nullptr, kTotals},
      {"dry-run", no_argument, nullptr, kDryRun}, {"again", no_argument, nullptr, kAgain},
      {"teams", no_argument, nullptr, kTeams},    {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, 'V'},     {nullptr, 0, nullptr, 0}};
  opterr = 0;
  for (int c; (c = getopt_long(argc, argv, ":hV", kLong, nullptr)) != -1;) {
    const std::string word = argv[optind - 1];
    switch (c) {
      case kDir:
        if (!*optarg) return Usage("--dir needs a folder");
        o.dir = optarg;
        break;
      case kTotals: o.totals = true; break;
      case kDryRun: o.dryRun = true; break;
      case kAgain: o.again = true; break;
      case kTeams: o.teams = true; break;
      case 'h': return std::fputs(kUsage, stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
      case 'V': return std::printf("quentaro-import %s\n", QUENTARO_VERSION) > 0 ? 0 : 1;
      case ':': return Usage(q::QuotedText(word) + " needs a value");
      default: return Usage(q::RefusedOption(word, optopt, kDir));
    }
  }
  if (o.teams) return optind < argc ? Usage("--teams takes no FILE") : -1;
  if (optind >= argc) return Usage("FILE is missing");
  if (optind + 1 < argc) return Usage("one FILE only");
  o.file = argv[optind];
  struct stat st {};
  if (::stat(o.dir.c_str(), &st) != 0 ? errno == ENOENT || errno == ENOTDIR : !S_ISDIR(st.st_mode))
    return Usage("--dir " + q::QuotedText(o.dir) + ": no such folder");
  return -1;
}

enum class Reading { Done, TooLarge, Failed };

// The file, or a pipe or standard input read to its end, into text; a file
// over kMaxImportBytes is refused before it is read, a stream once it has
// given more than that.
Reading ReadInput(const std::string& file, std::string& text, std::string& error) {
  const bool standardInput = file == "-";
  const int fd = standardInput ? 0 : ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  const std::string shown = standardInput ? "standard input" : q::QuotedText(file);
  if (fd < 0) {
    error = "cannot open " + shown + ": " + std::strerror(errno);
    return Reading::Failed;
  }
  auto done = [&](Reading r, int err = 0) {
    if (err) error = "cannot read " + shown + ": " + std::strerror(err);
    if (!standardInput) ::close(fd);
    return r;
  };
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
      static_cast<size_t>(st.st_size) > kMaxImportBytes)
    return done(Reading::TooLarge);
  std::vector<char> buf(65536);
  for (;;) {
    const ssize_t n = ::read(fd, buf.data(), buf.size());
    if (n == 0) return done(Reading::Done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return done(Reading::Failed, errno);
    }
    text.append(buf.data(), static_cast<size_t>(n));
    if (text.size() > kMaxImportBytes) return done(Reading::TooLarge);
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

int Failed(const std::string& why) {
  std::fprintf(stderr, "quentaro-import: %s; nothing was written\n", why.c_str());
  return 1;
}

// The import's own lock, then QUENTARO's, each without waiting: one that is
// busy says who holds the season. With both held no save is under way, and
// what a killed import or program left of a save is removed.
bool LockSeason(const std::string& dir, q::FolderLock& own, q::FolderLock& season) {
  for (const char* name : {q::kImportLockName, q::kFolderLockName}) {
    q::FolderLockResult r = q::AcquireLockFile(dir, name);
    if (r.outcome == q::FolderLockOutcome::Busy) {
      Failed(name == q::kImportLockName
                 ? "another import holds the season in " + q::QuotedText(dir) + " (" + name + ")"
                 : "QUENTARO is running on " + q::QuotedText(dir) + " (" + name +
                       " holds its lock)");
      return false;
    }
    if (r.outcome != q::FolderLockOutcome::Held) {
      Failed(r.error);
      return false;
    }
    (name == q::kImportLockName ? own : season) = std::move(r.lock);
  }
  q::RemoveLeftoverImages(dir, "FOOTBALL.DAT");
  q::RemoveLeftoverImages(dir, q::kImportJournalName);
  return true;
}

// For the tests of a kill at each step: QUENTARO_IMPORT_STOP=STEP ends the
// import there at once, as a kill would.
void StopAt(const char* step) {
  const char* stop = std::getenv("QUENTARO_IMPORT_STOP");
  if (stop && std::strcmp(stop, step) == 0) std::raise(SIGKILL);
}

// What a killed import left, settled before anything is looked up: its
// record stays only if FOOTBALL.DAT holds it.
bool SettleLeftImport(const std::string& dir, const q::FootballFile& f, q::Ledger& ledger) {
  q::JournalSettled settled = q::JournalSettled::None;
  std::string error;
  if (q::SettleImportJournal(dir, f.bytes, ledger, settled, error)) return true;
  Failed(q::ShownText(error));
  return false;
}

// The season's ledger, which keeps what was imported: a file whose content
// was imported before is refused (false) unless --again, and so is a ledger
// that cannot be opened or read, with the reason. A dry run only reads it
// (a folder without one has imported nothing); an import opens it for
// writing, making a new one where there is none.
bool CheckImported(const Options& o, const std::string& shown, const std::string& sha256,
                   const q::FootballFile& f, q::Ledger& ledger) {
  const std::string path = o.dir + "/" + q::kLedgerFileName;
  std::string error;
  const q::LedgerStatus status =
      o.dryRun ? ledger.OpenForReading(path, error) : ledger.Open(path, error);
  if (status == q::LedgerStatus::Missing && o.dryRun) return true;
  if (status == q::LedgerStatus::Ok && !o.dryRun && !SettleLeftImport(o.dir, f, ledger))
    return false;
  std::optional<q::LedgerImport> before;
  if (status != q::LedgerStatus::Ok || !ledger.FindImport(sha256, before, error)) {
    Failed(q::ShownText(error) + " (the ledger keeps what was imported)");
    return false;
  }
  if (!before) return true;
  const std::string as = before->name == "-" ? "standard input" : q::QuotedText(before->name);
  const std::string when = q::QuotedText(before->importedAt) + " as " + as + " (" +
                           std::to_string(before->rows) + " team(s))";
  if (o.again) {
    std::fprintf(stderr, "quentaro-import: %s was imported before, at %s; %s\n", shown.c_str(),
                 when.c_str(), o.dryRun ? "--again would import it once more" : "imported again");
    return true;
  }
  std::fprintf(stderr,
               "quentaro-import: %s was imported before, at %s; nothing was written "
               "(--again imports it anyway)\n",
               shown.c_str(), when.c_str());
  return false;
}

// FOOTBALL.DAT of the folder, read whole; false when it cannot be.
bool OpenSeason(const std::string& football, q::FootballFile& f) {
  std::string error;
  if (!q::OpenFootballFile(f, football, &error)) {
    std::fprintf(stderr, "quentaro-import: %s\n", error.c_str());
    return false;
  }
  if (f.bytes.size() < q::football_layout::kFileBytes) {
    std::fprintf(
        stderr, "quentaro-import: %s\n",
        q::ShortFileText(q::QuotedText(football), f.bytes.size(), q::football_layout::kFileBytes)
            .c_str());
    return false;
  }
  return true;
}

// The import recorded in the ledger and written to FOOTBALL.DAT, both or
// neither: the journal first, then the record, then the file. A kill at any
// step leaves the journal, which the next import or start settles; a
// failure undoes what was done. false, with the reason said, when nothing
// was written.
bool Write(const std::string& dir, q::FootballFile& f, const std::vector<q::TeamChange>& changes,
           const q::LedgerImport& kept, q::Ledger& ledger) {
  const std::string before = q::ImageSha256(f.bytes);
  q::ApplyImport(f, changes);
  const q::ImportJournal journal{kept.sha256, kept.importedAt, before, q::ImageSha256(f.bytes)};
  std::string error, ignored;
  if (!q::WriteImportJournal(dir, journal, error)) {
    Failed(error);
    return false;
  }
  StopAt("journal");
  if (!ledger.RecordImport(kept, error)) {
    q::RemoveImportJournal(dir, ignored);
    Failed(q::ShownText(error) + " (the ledger keeps what was imported)");
    return false;
  }
  StopAt("recorded");
  if (!q::CommitFootballFile(f, error)) {
    // Not undone (the ledger failing too): the journal stays for the next
    // import, which finds FOOTBALL.DAT as it was and removes the record.
    if (ledger.RemoveImport(kept.sha256, kept.importedAt, ignored))
      q::RemoveImportJournal(dir, ignored);
    Failed(error);
    return false;
  }
  StopAt("committed");
  // Left behind, the journal is settled as landed by whoever comes next.
  q::RemoveImportJournal(dir, ignored);
  StopAt("done");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // A write beyond a file-size limit, or into a closed pipe, fails with its
  // error and the tool says so, instead of dying half way without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
  Options o;
  if (const int status = ParseCommandLine(argc, argv, o); status >= 0) return status;
  if (o.teams) return Shown(q::TeamFormsText()) ? 0 : 1;
  const q::ImportKind kind = o.totals ? q::ImportKind::Totals : q::ImportKind::Weekly;
  const std::string shown = o.file == "-" ? "standard input" : q::QuotedText(o.file);

  std::string text, error;
  const Reading reading = ReadInput(o.file, text, error);
  if (reading == Reading::TooLarge)
    return Failed(shown +
                  " is over 1 MiB, more than an import takes (a week's file is a few "
                  "kilobytes)");
  if (reading == Reading::Failed) return Failed(error);
  std::vector<q::ImportRow> rows;
  std::vector<q::ImportRefusal> refusals;
  if (!q::ParseImport(text, kind, rows, refusals)) return Refused(shown, refusals);

  // A dry run takes no lock and makes no file: a save is a rename, so the
  // file it reads is always whole, even while QUENTARO has the season open.
  q::FolderLock own, season;
  if (!o.dryRun && !LockSeason(o.dir, own, season)) return 1;
  const std::string sha256 = q::Sha256Hex(text);
  const std::string football = o.dir + "/FOOTBALL.DAT";
  q::FootballFile f;
  if (!OpenSeason(football, f)) return 1;
  q::Ledger ledger;
  if (!CheckImported(o, shown, sha256, f, ledger)) return 1;
  std::vector<q::TeamChange> changes;
  if (!q::PlanImport(f, kind, rows, changes, refusals)) return Refused(shown, refusals);

  const std::string table = q::ChangeTable(kind, changes);
  const std::string count = std::to_string(changes.size()) + " team(s)";
  if (o.dryRun) {
    if (Shown(table + "quentaro-import: dry run, " + count + " checked; nothing was written\n"))
      return 0;
    std::fprintf(stderr, "quentaro-import: nothing was written\n");
    return 1;
  }
  const q::LedgerImport kept{sha256, o.file, static_cast<int>(changes.size()), q::NowUtc()};
  if (!Write(o.dir, f, changes, kept, ledger)) return 1;
  // The file is written whether or not its table can be shown.
  if (!Shown(table + "quentaro-import: " + count + " written to " + q::QuotedText(football) + "\n"))
    std::fprintf(stderr, "quentaro-import: %s written to %s\n", count.c_str(),
                 q::QuotedText(football).c_str());
  return 0;
}
