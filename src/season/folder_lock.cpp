/*
 * Takes an exclusive flock on a file in a season folder and hands the open descriptor to a
 * FolderLock, which keeps the lock until it is released or destroyed. AcquireLockFile opens,
 * checks and locks in that order. Its result starts as Failed, so a return sets the outcome only
 * where it differs.
 */
#include "season/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/shown_text.h"

namespace q {

// Drops the lock held so far, then empties the source so that the descriptor is closed only once.
FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

FolderLock::~FolderLock() { Release(); }

void FolderLock::Release() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor drops the flock
  fd_ = -1;
}

FolderLockResult AcquireFolderLock(const std::string& folder) {
  return AcquireLockFile(folder, kFolderLockName);
}

FolderLockResult AcquireLockFile(const std::string& folder, const std::string& name) {
  FolderLockResult r;
  const std::string dir = folder.empty() ? "." : folder;
  const std::string path = dir + "/" + name;
  const int flags = O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | flags, 0644);
  if (fd < 0 && errno == EACCES) {
    // A lock file of another user's that we may only read still locks.
    fd = ::open(path.c_str(), O_RDONLY | flags);
    // The second open may fail for another reason; the first refusal is the one reported and
    // classified below.
    if (fd < 0) errno = EACCES;
  }
  if (fd < 0) {
    int err = errno;
    r.error = "cannot open " + QuotedText(path) + ": " + std::strerror(err);
    bool noFolder =
        err == ENOENT || err == ENOTDIR || err == EROFS || err == EACCES || err == EPERM;
    r.outcome = noFolder ? FolderLockOutcome::NoFolder : FolderLockOutcome::Failed;
    if (err == ELOOP) r.error = QuotedText(path) + " is a symbolic link";
    return r;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    r.error = QuotedText(path) + " is not a regular file";
    return r;
  }
  // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK; only an interrupted call is
  // repeated.
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) {
      r.outcome = FolderLockOutcome::Busy;
      r.error = "the season in " + QuotedText(dir) + " is already open";
    } else {
      r.error = "cannot lock " + QuotedText(path) + ": " + std::strerror(err);
    }
    return r;
  }
  r.outcome = FolderLockOutcome::Held;
  r.lock = FolderLock(fd);
  return r;
}

}  // namespace q
