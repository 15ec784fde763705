// One program per season folder: an advisory lock on QUENTARO.LCK beside the
// data files. The lock is the kernel's flock, not the file: the file stays
// when the program ends (it is never deleted), and a file left by a crashed
// run never blocks, since the kernel drops the lock with the last descriptor,
// even after kill -9.
//
//   FolderLockResult r = AcquireFolderLock(folder);
//   if (r.outcome == FolderLockOutcome::Busy) ...  // another program has it
//   FolderLock held = std::move(r.lock);           // released when destroyed
//
// Every program or tool that writes a season folder's files takes this lock
// first, and refuses to go on when it is busy.
#pragma once

#include <string>

namespace q {

inline constexpr const char* kFolderLockName = "QUENTARO.LCK";

// Holds the lock while alive; movable, not copyable. A default-made one holds
// nothing.
class FolderLock {
 public:
  FolderLock() = default;
  explicit FolderLock(int fd) : fd_(fd) {}
  FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

  bool Held() const { return fd_ >= 0; }
  // Gives the lock up now (the file stays).
  void Release();

 private:
  int fd_ = -1;
};

enum class FolderLockOutcome {
  Held,      // the lock is ours
  Busy,      // another process holds it
  NoFolder,  // the folder is missing, not a folder, or cannot be written:
             // no lock file can be made there (and nothing can be saved there)
  Failed,    // anything else (a lock file that is not a regular file...)
};

struct FolderLockResult {
  FolderLockOutcome outcome = FolderLockOutcome::Failed;
  FolderLock lock;    // held when outcome is Held
  std::string error;  // why, when outcome is not Held
};

// Opens (creating it, mode 0644, when missing) folder/QUENTARO.LCK without
// following a symbolic link, and takes an exclusive lock on it without
// waiting.
FolderLockResult AcquireFolderLock(const std::string& folder);

// The same with another lock file of the folder: folder/name. The import
// holds one of its own (kImportLockName) beside QUENTARO.LCK, taken first,
// so that an import refused can tell another import from QUENTARO.
FolderLockResult AcquireLockFile(const std::string& folder, const std::string& name);
inline constexpr const char* kImportLockName = "IMPORT.LCK";

}  // namespace q
