// The season folder's lock: QUENTARO.LCK in the folder, held with an
// exclusive flock by the program while it runs. A tool that writes the
// season's files takes it too, and stops when someone else holds it.
#pragma once

#include <string>

namespace q {

inline constexpr const char* kSeasonLockName = "QUENTARO.LCK";

enum class LockResult { Taken, HeldElsewhere, Failed };

class SeasonLock {
 public:
  SeasonLock() = default;
  ~SeasonLock();
  SeasonLock(const SeasonLock&) = delete;
  SeasonLock& operator=(const SeasonLock&) = delete;

  // Takes the lock of `folder` without waiting. With `create` false a
  // missing lock file means nobody holds it, and none is made (Taken, and
  // nothing held).
  LockResult Take(const std::string& folder, bool create, std::string& error);
  void Release();

 private:
  int fd_ = -1;
};

}  // namespace q
