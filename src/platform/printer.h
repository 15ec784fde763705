// The printer of the terminal backend: a file that printouts are appended to,
// the system's print spooler (the `lp` command), or none.
#pragma once

#include <sys/types.h>
#include <string>
#include <string_view>
#include <vector>

namespace q {

class Printer {
 public:
  // "" no printer; "lp" the print spooler; anything else a file or device.
  explicit Printer(std::string target);
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // Sends nothing: a file is ready when it opens for appending, the spooler
  // when `lp` is found on the PATH.
  bool Ready();
  // Code page 437 bytes. A form feed ends the print job. False on an error
  // (the job is abandoned; the next write starts a new one). For the
  // spooler, line ends written while no job is open wait for the next
  // printout's text instead of making a job of their own.
  //
  // The spooler is never waited for: a finished job is handed to `lp` and
  // the program goes on. Its exit status is collected later without
  // blocking, and a job that failed after it was handed on makes the start
  // of the next printout a printer error (that printout is not sent).
  bool Write(std::string_view cp437);
  // Ends the job in progress, if any (at the end of the program).
  bool Finish();

 private:
  bool StartJob();
  bool EndJob();
  bool WriteAll(std::string_view bytes);
  void Abandon();
  // Collects the exit status of every spooler that has ended, without
  // waiting for the others.
  void Reap();
  // A job handed on earlier failed, and no print has said so yet; the
  // answer is given once.
  bool TakeFailure();

  struct Job {
    pid_t pid;
    bool report;  // a failure is still to be reported
  };

  std::string target_;
  bool spooler_ = false;
  int fd_ = -1;               // the open file, or the pipe to lp
  bool raw_ = false;          // a character device: code page 437 as it is
  pid_t child_ = -1;          // the lp of the job being written
  std::vector<Job> running_;  // jobs handed on whose lp has not ended yet
  bool failed_ = false;       // one of them failed, not yet reported
  std::string held_;          // line ends waiting for the spooler's next job
};

// Whether an executable of that name is on the PATH.
bool FoundOnPath(const std::string& name);

// Code page 437 printer text as UTF-8; control bytes (line ends, form feed)
// stay as they are.
std::string PrinterTextAsUtf8(std::string_view cp437);

}  // namespace q
