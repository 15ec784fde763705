/*
 * Holds the season folder through one open descriptor: the lock lasts as long as that descriptor
 * stays open, and the lock file's content is neither read nor written.
 */
#include "books/season_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace q {

SeasonLock::~SeasonLock() { Release(); }

void SeasonLock::Release() {
  if (fd_ >= 0) ::close(fd_);  // closing the file lets go of the lock
  fd_ = -1;
}

LockResult SeasonLock::Take(const std::string& folder, bool create, std::string& error) {
  // Drops a lock this object already holds, so a failed Take leaves nothing held.
  Release();
  const std::string path = folder + "/" + kSeasonLockName;
  int fd = ::open(path.c_str(), create ? O_RDWR | O_CREAT | O_CLOEXEC : O_RDONLY | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (!create && errno == ENOENT) return LockResult::Taken;
    error = "cannot open " + path + ": " + std::strerror(errno);
    return LockResult::Failed;
  }
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    // Saved before close, which may overwrite errno; EWOULDBLOCK is how LOCK_NB reports another
    // holder.
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) {
      error = "QUENTARO is running on " + folder + " (" + path + " is locked)";
      return LockResult::HeldElsewhere;
    }
    error = "cannot lock " + path + ": " + std::strerror(err);
    return LockResult::Failed;
  }
  fd_ = fd;
  return LockResult::Taken;
}

}  // namespace q
