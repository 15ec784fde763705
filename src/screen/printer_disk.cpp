// The printer on the first parallel port and the disk probes.
#include <cstdlib>
#include <string>

#include "platform/cp437.h"
#include "platform/disk.h"
#include "screen/internal.h"
#include "screen/screen.h"

namespace q {

// Sends text and screen copies to the printer through the console, and answers questions about
// files and the drive. The yes-or-no answers given as int are -1 for yes and 0 for no. File names
// pass through PathOf, which maps drive C: to the given folder before the disk is asked.
int PrinterReady(Screen& s, int port) {
  if (port != 1) return 0;
  return s.console.PrinterReady() ? -1 : 0;
}

void PrintScreen(Screen& s, int& port) {
  for (int r = 1; r <= kRows; ++r) {
    std::string line;
    line.reserve(kCols + 2);
    for (int c = 1; c <= kCols; ++c) {
      const uint8_t ch = CellAt(s, r, c).ch;
      // Codes below 32 go out as blanks, since a printer would take them as control codes.
      line += static_cast<char>(ch < 32 ? ' ' : ch);
    }
    line += "\r\n";
    if (!s.console.PrinterWrite(line)) {
      // A failed write stops the copy and reports through port, which otherwise keeps its value.
      port = -1;
      return;
    }
  }
}

bool PrinterText(Screen& s, std::string_view text, bool lineEnd) {
  std::string bytes = Utf8ToCp437(text);
  if (lineEnd) bytes += "\r\n";
  if (bytes.empty()) return true;
  return s.console.PrinterWrite(bytes);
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
