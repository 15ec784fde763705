/*
 * Sends code page 437 text to a file, a character device or a child lp process through one
 * descriptor, fd_. A write with no job open starts one: StartJob opens the target or forks lp,
 * then OpenJob sends the line ends that were held. A form feed or Finish closes the job in EndJob,
 * a failed write in Abandon; both pass the child to running_, which Reap polls without blocking.
 * The count in blanks_ runs on from one write to the next, so the parts of a job must be converted
 * in order.
 */
#include "platform/printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <utility>

#include "common/shown_text.h"
#include "platform/cp437.h"

namespace q {

// An empty entry means the current directory: "/bin::/usr/bin" is searched as "/bin", "." and
// "/usr/bin".
bool FoundOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "/usr/bin:/bin";
  while (true) {
    size_t colon = rest.find(':');
    std::string dir(rest.substr(0, colon));
    // GCC 12 warns (-Wrestrict) that this assignment of a short literal may
    // overlap itself: a false positive of its inliner (GCC bug 105329), fixed in
    // later versions.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
    if (dir.empty()) dir = ".";
#pragma GCC diagnostic pop
    std::string file = dir + "/" + name;
    struct stat st {};
    // A directory can pass the X_OK test too, so the file must also be a regular one.
    if (stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(file.c_str(), X_OK) == 0) {
      return true;
    }
    if (colon == std::string_view::npos) return false;
    rest.remove_prefix(colon + 1);
  }
}

// target_ is declared before spooler_, so it already holds the moved string when the comparison
// reads it.
Printer::Printer(std::string target) : target_(std::move(target)), spooler_(target_ == "lp") {}

Printer::~Printer() { Finish(); }

std::string Printer::Shown() const { return QuotedText(target_); }

// The descriptor must be non-blocking, as Ready opens it: a full device then answers EAGAIN
// instead of holding the program up.
bool Printer::TakesTestCharacters(int fd) {
  for (const char c : {' ', '\b'}) {
    ssize_t n;
    do {
      n = write(fd, &c, 1);
    } while (n < 0 && errno == EINTR);
    if (n == 1) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;  // busy
    fault_ = "the printer " + Shown() +
             " did not take its ready test: " + (n < 0 ? std::strerror(errno) : "it took nothing");
    return false;
  }
  return true;
}

bool Printer::Ready() {
  if (target_.empty()) return false;
  if (spooler_) {
    // A failure found here stays in failed_ for the next StartJob or EndJob to tell; it does not
    // make the spooler unready.
    Reap();
    if (FoundOnPath("lp")) return true;
    fault_ = "the print spooler's command lp is not on the PATH";
    return false;
  }
  // With a job open the test is skipped, so no test characters land inside a printout.
  if (fd_ >= 0) return true;
  // The test really opens the target, so a file that does not exist yet is created empty.
  int fd = open(target_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK,
                0644);
  if (fd < 0) {
    fault_ = "the printer " + Shown() + " cannot be opened: " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  const bool ready = fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode) || TakesTestCharacters(fd);
  close(fd);
  return ready;
}

bool Printer::StartJob() {
  if (spooler_) {
    if (TakeFailure()) {  // the last job failed after it was handed on
      SpoolerFailed();
      return false;
    }
    // A spooler that dies mid-job is a printer error, not the end of us.
    signal(SIGPIPE, SIG_IGN);
    int pipefd[2];
    // lp must not inherit the write end: holding its own pipe open, it would never see the end of
    // its input. The copy that dup2 puts on stdin loses the close-on-exec flag and survives.
    if (pipe2(pipefd, O_CLOEXEC) != 0) return Failed(errno);
    pid_t pid = fork();
    if (pid < 0) {
      // The closes below may change errno, so it is kept first.
      const int error = errno;
      close(pipefd[0]);
      close(pipefd[1]);
      return Failed(error);
    }
    if (pid == 0) {
      // The job's text on stdin; lp's own messages must not reach the screen.
      dup2(pipefd[0], STDIN_FILENO);
      int null = open("/dev/null", O_WRONLY);
      if (null >= 0) {
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
      }
      // An ignored signal stays ignored across exec, so lp gets the default actions back.
      signal(SIGPIPE, SIG_DFL);
      signal(SIGXFSZ, SIG_DFL);
      char arg0[] = "lp";
      char* argv[] = {arg0, nullptr};
      execvp("lp", argv);
      // Leaves without running the parent's exit handlers or flushing its buffers a second time;
      // Reap sees 127 as a failed job.
      _exit(127);
    }
    // With the parent's read end closed, a write after lp has died fails with EPIPE.
    close(pipefd[0]);
    fd_ = pipefd[1];
    child_ = pid;
    raw_ = false;
    return true;
  }
  fd_ = open(target_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd_ < 0) {
    fault_ = "the printer " + Shown() + " cannot be opened: " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  const bool known = fstat(fd_, &st) == 0;
  raw_ = known && S_ISCHR(st.st_mode);
  // A file of 1200 bytes gives 1200, and Abandon cuts back to that; -1 means there is nothing to
  // cut.
  jobStart_ = known && S_ISREG(st.st_mode) ? st.st_size : -1;
  blanks_ = 0;
  return true;
}

bool Printer::OpenJob() {
  if (fd_ >= 0) return true;
  if (!StartJob()) {
    held_.clear();
    return false;
  }
  if (held_.empty()) return true;
  // held_ is emptied before the write, so a failure cannot send the same line ends again with the
  // next job.
  const std::string held = std::exchange(held_, {});
  return WriteAll(raw_ ? held : AsUtf8(held)) || Failed(errno);
}

// The result is false in every case, so a caller can join it to a write with ||. The error comes
// as a value because Abandon's own calls may change errno.
bool Printer::Failed(int error) {
  const std::string where = spooler_ ? std::string("the print spooler (lp)") : Shown();
  fault_ = "a printout to " + where + " was not written whole: " + std::strerror(error);
  Abandon();
  return false;
}

// A write may take only part of the bytes, and the loop sends the rest. On false, errno still
// holds the cause for Failed.
bool Printer::WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

void Printer::Reap() {
  for (auto it = running_.begin(); it != running_.end();) {
    int status = 0;
    pid_t r = waitpid(it->pid, &status, WNOHANG);
    if (r == 0 || (r < 0 && errno == EINTR)) {
      ++it;
      continue;
    }
    bool ok = r == it->pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ok && it->report) {
      failed_ = true;
      failedStatus_ = status;
    }
    it = running_.erase(it);
  }
}

void Printer::SpoolerFailed() {
  fault_ = "the print spooler (lp) failed with a printout: " +
           (WIFEXITED(failedStatus_) ? "exit status " + std::to_string(WEXITSTATUS(failedStatus_))
                                     : std::string("it ended by a signal"));
}

bool Printer::TakeFailure() {
  Reap();
  return std::exchange(failed_, false);
}

void Printer::Abandon() {
  if (fd_ >= 0) {
    // A file keeps whole printouts only.
    if (jobStart_ >= 0 && ftruncate(fd_, jobStart_) != 0) {
      // The cut is the file's tidying, not the printout's fault.
    }
    close(fd_);
  }
  fd_ = -1;
  jobStart_ = -1;
  blanks_ = 0;
  // The error is reported now; the spooler's own end is only collected.
  if (child_ > 0) running_.push_back(Job{child_, false});
  child_ = -1;
  Reap();
}

bool Printer::EndJob() {
  bool ok = true;
  if (fd_ >= 0 && close(fd_) != 0) {
    fault_ = "a printout to " + Shown() + " was not written whole: " + std::strerror(errno);
    ok = false;
  }
  fd_ = -1;
  jobStart_ = -1;
  blanks_ = 0;
  // When the close failed, its fault is already set, so ok is false and lp's own end is not
  // reported again.
  if (child_ > 0) running_.push_back(Job{child_, ok});
  child_ = -1;
  // A spooler that has already failed is reported at once.
  if (TakeFailure()) {
    // TakeFailure looks at all the running jobs, so this may be the failure of an earlier
    // printout.
    SpoolerFailed();
    ok = false;
  }
  return ok;
}

// Blanks are only counted until the next byte decides: "A  B" gets its two blanks before the B,
// while "AB  " followed by "\r\n" in a later call comes out as "AB\r\n".
std::string Printer::AsUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (char ch : cp437) {
    auto b = static_cast<uint8_t>(ch);
    if (b == ' ') {
      ++blanks_;
      continue;
    }
    if (b == '\r' || b == '\n' || b == '\f') {
      blanks_ = 0;
    } else {
      out.append(std::exchange(blanks_, 0), ' ');
    }
    if (b < 32 || b == 127) {
      out += ch;
    } else {
      AppendUtf8(out, Cp437ToUnicode(b));
    }
  }
  return out;
}

bool Printer::Write(std::string_view cp437) {
  if (target_.empty()) return false;
  while (!cp437.empty()) {
    if (fd_ < 0 && spooler_) {
      // Line ends with no job open (the one after a page's form feed) wait
      // for the next printout: alone they would make a blank page.
      size_t text = cp437.find_first_not_of("\r\n");
      // A form feed counts as text here, so one on its own still opens a job and ends it.
      held_.append(cp437.substr(0, text == std::string_view::npos ? cp437.size() : text));
      if (text == std::string_view::npos) return true;
      cp437.remove_prefix(text);
    }
    if (!OpenJob()) return false;
    size_t ff = cp437.find('\f');
    // The form feed goes out with its own job: "A\fB" sends "A\f", ends that job, and leaves a new
    // one open with "B".
    std::string_view part = cp437.substr(0, ff == std::string_view::npos ? cp437.size() : ff + 1);
    cp437.remove_prefix(part.size());
    if (!(raw_ ? WriteAll(part) : WriteAll(AsUtf8(part)))) return Failed(errno);
    if (ff != std::string_view::npos && !EndJob()) return false;
  }
  return true;
}

bool Printer::WriteRow(std::string_view cells) {
  if (target_.empty()) return false;
  if (!OpenJob()) return false;
  std::string row;
  if (raw_) {
    row.assign(cells);
    for (char& c : row)
      if (static_cast<uint8_t>(c) < 32) c = ' ';
  } else {
    // A blank cell (0, 32 or 255) is a blank on paper.
    std::string glyphs;
    for (char c : cells) {
      const auto b = static_cast<uint8_t>(c);
      if (b == 0 || b == ' ' || b == 255) {
        glyphs += ' ';
      } else {
        AppendUtf8(glyphs, Cp437ToUnicode(b));
      }
    }
    // For a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so everything is
    // erased.
    glyphs.erase(glyphs.find_last_not_of(' ') + 1);
    // Blanks left over from an earlier Write belong to this line and go in front; if the row is
    // blank they are dropped with it.
    row = std::string(std::exchange(blanks_, 0), ' ') + glyphs;
    if (glyphs.empty()) row.clear();
  }
  return WriteAll(row + "\r\n") || Failed(errno);
}

// Line ends waiting in held_ are not sent from here, as they have no job.
bool Printer::Finish() {
  if (fd_ < 0) return true;
  return EndJob();
}

}  // namespace q
