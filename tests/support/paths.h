// Where the tests find the built season data and the source tree, and a
// fresh temporary play folder holding a copy of the season's data files.
#pragma once

#include <string>

namespace q::test {

std::string SeasonDataDir();
std::string SourceDir();
std::string BinaryDir();

// A new empty folder under the system's temporary folder, removed when the
// returned object goes out of scope.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// A temporary folder with FOOTBALL.DAT, SCHEDULE.93 and 1992STAT.DAT of a
// fresh season copied into it.
class PlayFolder : public TempFolder {
 public:
  PlayFolder();
};

std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);

}  // namespace q::test
