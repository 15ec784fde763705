// The printer on the first parallel port and the disk probes.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/cp437.h"
#include "platform/disk.h"
#include "screen/internal.h"
#include "screen/screen.h"

namespace q {

namespace {

// The printer's words for its failure, kept once for standard error.
void KeepFault(Screen& s) {
  std::string why = s.console.PrinterFault();
  if (!why.empty() &&
      std::find(s.printerFaults.begin(), s.printerFaults.end(), why) == s.printerFaults.end())
    s.printerFaults.push_back(std::move(why));
}

// A write that failed: the printout is not whole.
bool WriteFailed(Screen& s) {
  s.printerFailed = true;
  KeepFault(s);
  return false;
}

}  // namespace

int PrinterReady(Screen& s, int port) {
  if (port != 1 || s.printerFailed) return 0;
  if (s.console.PrinterReady()) return -1;
  KeepFault(s);
  return 0;
}

void PrintScreen(Screen& s, int& port) {
  for (int r = 1; r <= kRows; ++r) {
    std::string line;
    line.reserve(kCols);
    for (int c = 1; c <= kCols; ++c) line += static_cast<char>(CellAt(s, r, c).ch);
    if (!s.console.PrinterWriteRow(line)) {
      WriteFailed(s);
      port = -1;
      return;
    }
  }
}

bool PrinterText(Screen& s, std::string_view text, bool lineEnd) {
  std::string bytes = Utf8ToCp437(text);
  if (lineEnd) bytes += "\r\n";
  if (bytes.empty()) return true;
  return s.console.PrinterWrite(bytes) || WriteFailed(s);
}

namespace {

// A name as the program gives it ("FOOTBALL.DAT", "C:FOOTBALL.DAT",
// "C:\\DATA\\X.DAT") to a path. Drive C: is the program's folder; false for
// any other drive.
bool PathOf(std::string_view folder, std::string_view name, std::string& path) {
  std::string rest(name);
  bool onDrive = false;
  if (rest.size() >= 2 && rest[1] == ':') {
    if (rest[0] != 'C' && rest[0] != 'c') return false;
    rest.erase(0, 2);
    onDrive = true;
  }
  for (char& c : rest) {
    if (c == '\\') c = '/';
  }
  // With folder "/g", "C:\DATA\X.DAT" becomes "/g/DATA/X.DAT". Without the drive letter a leading
  // slash stays, and the path is taken from the root.
  if (onDrive) {
    while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
  }
  if (rest.empty()) return false;
  if (rest.front() == '/') {
    path = rest;
  } else {
    path = (folder.empty() ? std::string(".") : std::string(folder)) + "/" + rest;
  }
  return true;
}

}  // namespace

int FileExists(std::string_view folder, std::string_view name) {
  if (name.empty() || name.size() > 64) return 0;
  std::string path;
  if (!PathOf(folder, name, path)) return 0;
  return disk::FileExists(path) ? -1 : 0;
}

std::string FolderShown(std::string_view folder) {
  const std::string named = folder.empty() ? "." : std::string(folder);
  // Given a null buffer, realpath allocates the result, which must be freed here. If it fails, the
  // name is returned unresolved.
  char* resolved = ::realpath(named.c_str(), nullptr);
  if (!resolved) return named;
  std::string shown = resolved;
  std::free(resolved);
  return shown;
}

int CurrentDrive(Screen&) { return static_cast<unsigned char>(disk::CurrentDrive()); }

int DriveWritable(std::string_view folder, std::string_view drive) {
  // An empty drive counts as C:, and only the first character is looked at.
  if (!drive.empty() && drive[0] != 'C' && drive[0] != 'c') return 0;
  return disk::DriveWritable(folder.empty() ? "." : std::string(folder), "LIKE-WOW.MAN") ? -1 : 0;
}

}  // namespace q
