// The disk probes over the POSIX file system: whether a file exists, the
// drive letter the program reports, and whether a folder can be written.
#pragma once

#include <string>

namespace q::disk {

// True when the path names a regular file (directories and others do not count).
bool FileExists(const std::string& path);

// The letter of the one drive this system has: the program's folder is "C:".
char CurrentDrive();

// True when a file can be created in the folder. The probe is created with an
// exclusive create that refuses symbolic links and is removed again; when a
// file of the probe's name is already there, a uniquely named probe is used
// instead, so no existing file is ever truncated, followed or deleted. Any
// error gives false.
bool DriveWritable(const std::string& folder, const std::string& probeName);

}  // namespace q::disk
