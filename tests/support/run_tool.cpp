/*
 * Forks and runs a built tool, gathering stdout and stderr through one pipe so that their order is
 * kept. The parent drains the pipe before it waits, since a tool blocked on a full pipe would
 * never exit. If the pipe or the fork fails, the status stays -1.
 */
#include "support/run_tool.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "support/paths.h"

namespace q::test {

ToolRun RunTool(const std::string& name, const std::vector<std::string>& args,
                const std::string& input) {
  ToolRun r;
  const std::string path = BinaryDir() + "/" + name;
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) return r;
  const pid_t pid = fork();
  if (pid < 0) {
    close(out[0]);
    close(out[1]);
    return r;
  }
  if (pid == 0) {
    if (!input.empty()) {
      const int in = open(input.c_str(), O_RDONLY);
      if (in < 0) _exit(126);
      dup2(in, STDIN_FILENO);
      close(in);
    }
    dup2(out[1], STDOUT_FILENO);
    dup2(out[1], STDERR_FILENO);
    close(out[0]);
    close(out[1]);
    execv(path.c_str(), argv.data());
    // Reached only when execv fails; _exit skips the exit handlers inherited from the test
    // process.
    _exit(127);
  }
  // The read below sees the end only once no write end is open, this one included.
  close(out[1]);
  char buf[4096];
  for (;;) {
    const ssize_t n = read(out[0], buf, sizeof buf);
    if (n > 0) {
      r.output.append(buf, static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  close(out[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  r.status = status;
  return r;
}

}  // namespace q::test
