// The printer of the terminal backend: a file that printouts are appended to,
// the system's print spooler (the `lp` command), or none.
#pragma once

#include <sys/types.h>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace q {

class Printer {
 public:
  // "" no printer; "lp" the print spooler; anything else a file or device.
  explicit Printer(std::string target);
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // A character device (a printer's port) is ready when it takes a blank
  // and a backspace, written one at a time as a printer's own check sends
  // them (a busy printer counts as ready); a file when it opens for
  // appending; the spooler when `lp` is found on the PATH.
  bool Ready();
  // Code page 437 bytes. A form feed ends the print job. False on an error
  // (the job is abandoned, and what a file got of it is cut off again; the
  // next write starts a new job). For the spooler, line ends written while
  // no job is open wait for the next printout's text instead of making a
  // job of their own. A file and the spooler get UTF-8, without the blanks
  // at the end of a line; a character device the bytes as they are.
  //
  // The spooler is never waited for: a finished job is handed to `lp` and
  // the program goes on. Its exit status is collected later without
  // blocking, and a job that failed after it was handed on makes the start
  // of the next printout a printer error (that printout is not sent).
  bool Write(std::string_view cp437);
  // One row of a screen copy and its line end: a character device gets a
  // blank for each byte below 32, a file or the spooler the symbol the
  // screen shows for it.
  bool WriteRow(std::string_view cells);
  // Ends the job in progress, if any (at the end of the program).
  bool Finish();
  // The last failure's words, with the system's reason; "" once taken.
  std::string TakeFault() { return std::exchange(fault_, {}); }

 private:
  bool StartJob();
  // The job open, with what waits for it; false when it cannot be.
  bool OpenJob();
  bool EndJob();
  bool WriteAll(std::string_view bytes);
  // A write of the job failed (errno): the fault, and the job abandoned.
  bool Failed(int error);
  void Abandon();
  // Collects the exit status of every spooler that has ended, without
  // waiting for the others.
  void Reap();
  // A job handed on earlier failed, and no print has said so yet; the
  // answer is given once.
  bool TakeFailure();
  // The fault of a job that failed after it was handed on.
  void SpoolerFailed();
  // The ready test of a character device.
  bool TakesTestCharacters(int fd);
  // Text for a file or the spooler: UTF-8, blanks before a line end left
  // out (those at the end of a write wait to see what follows).
  std::string AsUtf8(std::string_view cp437);
  std::string Shown() const;

  struct Job {
    pid_t pid;
    bool report;  // a failure is still to be reported
  };

  std::string target_;
  bool spooler_ = false;
  int fd_ = -1;               // the open file, or the pipe to lp
  bool raw_ = false;          // a character device: code page 437 as it is
  off_t jobStart_ = -1;       // a regular file's size when the job began
  pid_t child_ = -1;          // the lp of the job being written
  std::vector<Job> running_;  // jobs handed on whose lp has not ended yet
  bool failed_ = false;       // one of them failed, not yet reported
  int failedStatus_ = 0;      // how that one ended (waitpid's status)
  std::string held_;          // line ends waiting for the spooler's next job
  size_t blanks_ = 0;         // blanks not yet written: a line end may follow
  std::string fault_;         // the last failure, not yet taken
};

// Whether an executable of that name is on the PATH.
bool FoundOnPath(const std::string& name);

}  // namespace q
