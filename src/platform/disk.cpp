// POSIX disk probes.
#include "platform/disk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace q::disk {

bool FileExists(const std::string& path) {
  if (path.empty()) return false;
  struct stat st {};
  // stat follows symbolic links, so a link to a regular file counts, while a folder or a dangling
  // link does not.
  if (::stat(path.c_str(), &st) != 0) return false;
  return S_ISREG(st.st_mode);
}

char CurrentDrive() { return 'C'; }

namespace {

std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

// A probe under a name nobody else holds, made from the probe's stem.
bool UniqueProbe(const std::string& folder, const std::string& probeName) {
  // mkstemp needs its six X's at the end, so the extension goes: "A.TMP" becomes "A.XXXXXX".
  std::string stem = probeName;
  auto dot = stem.rfind('.');
  if (dot != std::string::npos) stem.resize(dot);
  std::string pattern = Join(folder, stem + ".XXXXXX");
  // mkstemp writes the chosen name back into this buffer, and the unlink below relies on it.
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  int fd = ::mkstemp(buf.data());
  if (fd < 0) return false;
  bool closed = ::close(fd) == 0;
  ::unlink(buf.data());
  return closed;
}

}  // namespace

bool DriveWritable(const std::string& folder, const std::string& probeName) {
  struct stat st {};
  if (::stat(folder.empty() ? "." : folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  std::string path = Join(folder, probeName);
  // O_EXCL fails on an existing name, so the unlink below removes only a file created here.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    // A taken name says nothing about whether the folder is writable, so a fresh name decides.
    if (errno == EEXIST) return UniqueProbe(folder, probeName);
    return false;
  }
  bool closed = ::close(fd) == 0;
  ::unlink(path.c_str());
  return closed;
}

}  // namespace q::disk
