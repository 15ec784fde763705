/*
 * Supplies the tests with the folders set at build time, temporary folders that remove themselves,
 * and whole-file reading and writing.
 */
#include "support/paths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace q::test {

std::string SeasonDataDir() { return QUENTARO_DATA_DIR; }
std::string SourceDir() { return QUENTARO_SOURCE_DIR; }
std::string BinaryDir() { return QUENTARO_BINARY_DIR; }

TempFolder::TempFolder() {
  std::string templ = (std::filesystem::temp_directory_path() / "quentaro-test-XXXXXX").string();
  // mkdtemp overwrites the X's in place, so it needs the string's own writable buffer.
  if (!mkdtemp(templ.data())) throw std::runtime_error("cannot make a temporary folder");
  path_ = templ;
}

TempFolder::~TempFolder() {
  // The error_code overloads keep the destructor from throwing. Owner rights come back first,
  // since a folder made read-only could not be emptied.
  std::error_code ec;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

PlayFolder::PlayFolder() {
  for (const char* name : {"FOOTBALL.DAT", "SCHEDULE.93", "1992STAT.DAT"}) {
    // A failed copy throws, and the base class then removes the folder.
    std::filesystem::copy_file(SeasonDataDir() + "/" + name, File(name));
  }
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace q::test
