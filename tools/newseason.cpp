// quentaro-newseason: copies the three data files of a fresh 1993 season
// (and the manual) into a folder, never overwriting a FOOTBALL.DAT that is
// already there.
//
//   quentaro-newseason FOLDER
//   quentaro-newseason -h|--help, -V|--version
//
// The season's files come from QUENTARO_SEASON_DIR when it is set, else from
// QUENTARO_SEASON_FROM_BIN seen from the folder of this binary: the build
// makes the tool twice, the one in the build folder taking the build's
// data/ (and the manual from the source folder), the installed one the share
// folder. Exit status 0 when the files are in place, 1 when FOLDER holds a
// FOOTBALL.DAT already or a file cannot be found, read or written, 2 for bad
// usage. Every message names the tool and quotes its paths filtered.
#include <fcntl.h>
#include <getopt.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/option_refusal.h"
#include "common/shown_text.h"

namespace {

const char* kUsage =
    "usage: quentaro-newseason FOLDER\n"
    "Copies a fresh season's FOOTBALL.DAT, SCHEDULE.93 and 1992STAT.DAT (and the\n"
    "manual QUENTAR5.DOC) into FOLDER, made when missing; an existing FOOTBALL.DAT\n"
    "is never overwritten.\n"
    "  -h, --help     print this usage and end\n"
    "  -V, --version  print the version and end\n";

// A wrong command line: why, and the usage's first line.
int Usage(const std::string& why) {
  const std::string usage = kUsage;
  std::fprintf(stderr, "quentaro-newseason: %s\n%s", why.c_str(),
               usage.substr(0, usage.find('\n') + 1).c_str());
  return 2;
}

// One line on standard error; the run ends with status 1.
int Fail(const std::string& why) {
  std::fprintf(stderr, "quentaro-newseason: %s\n", q::ShownText(why).c_str());
  return 1;
}

std::string Reason(const std::string& what, const std::string& path, int err) {
  return what + " " + q::QuotedText(path) + ": " + std::strerror(err);
}

// The command line into the folder; -1 to go on, else the exit status.
int ParseCommandLine(int argc, char** argv, std::string& folder) {
  static const option kLong[] = {{"help", no_argument, nullptr, 'h'},
                                 {"version", no_argument, nullptr, 'V'},
                                 {nullptr, 0, nullptr, 0}};
  opterr = 0;
  // "+": the first word that is not an option is the folder.
  for (int c; (c = getopt_long(argc, argv, "+:hV", kLong, nullptr)) != -1;) {
    const std::string word = argv[optind - 1];
    switch (c) {
      case 'h': return std::fputs(kUsage, stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
      case 'V': return std::printf("quentaro-newseason %s\n", QUENTARO_VERSION) > 0 ? 0 : 1;
      default: return Usage(q::RefusedOption(word, optopt, 256));
    }
  }
  if (optind >= argc) return Usage("FOLDER is missing");
  if (optind + 1 < argc) return Usage("one FOLDER only");
  folder = argv[optind];
  return -1;
}

// The folder of this binary (symbolic links followed), or "." when the
// system does not say.
std::string BinaryFolder() {
  char path[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return ".";
  const std::string exe(path, static_cast<size_t>(n));
  return exe.substr(0, exe.find_last_of('/'));
}

std::string SeasonFolder() {
  if (const char* given = std::getenv("QUENTARO_SEASON_DIR"); given && *given) return given;
  return BinaryFolder() + "/" QUENTARO_SEASON_FROM_BIN;
}

std::string DocFolder() {
  const std::string doc = QUENTARO_DOC_DIR;
  return doc.front() == '/' ? doc : BinaryFolder() + "/" + doc;
}

// True when the name is taken, by anything (a dangling link included).
bool Taken(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// Makes the folder and its missing parents, as mkdir -p does.
bool MakeFolder(const std::string& folder, std::string& error) {
  for (size_t at = 1; at <= folder.size(); ++at) {
    if (at < folder.size() && folder[at] != '/') continue;
    const std::string part = folder.substr(0, at);
    struct stat st {};
    if (::stat(part.c_str(), &st) == 0) {
      if (S_ISDIR(st.st_mode)) continue;
      error = "cannot make the folder " + q::QuotedText(folder) + ": " + q::QuotedText(part) +
              " is not a folder";
      return false;
    }
    if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) {
      error = Reason("cannot make the folder", part, errno);
      return false;
    }
  }
  return true;
}

bool ReadWhole(const std::string& path, std::string& bytes, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = Reason("cannot read", path, errno);
    return false;
  }
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int err = errno;
      ::close(fd);
      if (n == 0) return true;
      error = Reason("cannot read", path, err);
      return false;
    }
    bytes.append(buf, static_cast<size_t>(n));
  }
}

// Writes the bytes whole into the open file and closes it; the path names
// it in the error.
bool WriteAndClose(int fd, const std::string& bytes, const std::string& path, std::string& error) {
  size_t done = 0;
  int err = 0;
  while (done < bytes.size() && err == 0) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) done += static_cast<size_t>(n);
    else if (n == 0) err = ENOSPC;
    else if (errno != EINTR) err = errno;
  }
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0) return true;
  error = Reason("cannot write", path, err);
  return false;
}

// A copy of `from` as `to`, made only where `to` is not there.
bool CopyNew(const std::string& from, const std::string& to, std::string& error) {
  std::string bytes;
  if (!ReadWhole(from, bytes, error)) return false;
  const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0 && errno == EEXIST) return true;  // it appeared meanwhile: it stays
  if (fd < 0) {
    error = Reason("cannot write", to, errno);
    return false;
  }
  return WriteAndClose(fd, bytes, to, error);
}

// FOOTBALL.DAT is written beside its place and linked there, so that a
// file that appeared meanwhile is never written over. false, with
// `existed` set for such a file.
bool PlaceFootball(const std::string& from, const std::string& folder, bool& existed,
                   std::string& error) {
  std::string bytes;
  if (!ReadWhole(from, bytes, error)) return false;
  std::string temp = folder + "/FOOTBALL.XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    error = Reason("cannot write in", folder, errno);
    return false;
  }
  bool ok = true;
  if (::fchmod(fd, 0644) != 0) {
    error = Reason("cannot write", temp, errno);
    ::close(fd);
    ok = false;
  }
  ok = ok && WriteAndClose(fd, bytes, temp, error);
  const std::string target = folder + "/FOOTBALL.DAT";
  if (ok && ::link(temp.c_str(), target.c_str()) != 0) {
    existed = errno == EEXIST;
    error = Reason("cannot write", target, errno);
    ok = false;
  }
  ::unlink(temp.c_str());
  return ok;
}

std::string AlreadyThere(const std::string& folder) {
  return q::QuotedText(folder + "/FOOTBALL.DAT") + " already exists; it is left as it is.";
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder;
  if (const int status = ParseCommandLine(argc, argv, folder); status >= 0) return status;
  if (Taken(folder + "/FOOTBALL.DAT")) return Fail(AlreadyThere(folder));
  const std::string season = SeasonFolder();
  for (const char* name : {"FOOTBALL.DAT", "SCHEDULE.93", "1992STAT.DAT"})
    if (::access((season + "/" + name).c_str(), R_OK) != 0)
      return Fail("the season file " + q::QuotedText(season + "/" + name) + " is missing.");
  std::string error;
  if (!MakeFolder(folder, error)) return Fail(error);
  for (const char* name : {"SCHEDULE.93", "1992STAT.DAT"})
    if (!CopyNew(season + "/" + name, folder + "/" + name, error)) return Fail(error);
  bool existed = false;
  if (!PlaceFootball(season + "/FOOTBALL.DAT", folder, existed, error))
    return Fail(existed ? AlreadyThere(folder) : error);
  const std::string manual = DocFolder() + "/QUENTAR5.DOC";
  if (::access(manual.c_str(), R_OK) == 0 && !CopyNew(manual, folder + "/QUENTAR5.DOC", error))
    return Fail(error);
  std::printf("A fresh season is in %s: start quentaro there.\n", q::QuotedText(folder).c_str());
  return std::fflush(stdout) == 0 ? 0 : 1;
}
