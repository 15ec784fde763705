/*
 * Loads a file into a byte vector and puts a byte vector back on disk through a temporary file in
 * the same folder. ReplaceFileImage and WriteNewFile both end in WriteBesideAndRename, which
 * writes, flushes and closes the temporary, renames it and then flushes the folder.
 * RemoveLeftoverImages finds stray temporaries by the name pattern used there, so the two
 * spellings must change together. ReadInt16 and PutInt16 work on the vector in memory and touch no
 * file.
 */
#include "season/file_image.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "common/shown_text.h"

namespace q {

namespace {

std::string Reason(const std::string& what, int err) { return what + ": " + std::strerror(err); }

// "FOOTBALL.DAT" gives ".", "/a" gives "/" and "/x/y" gives "/x", so the result can always be
// opened as a folder name.
std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// write may take fewer bytes than asked, so the loop goes on from `done`. On false, errno holds
// the reason, which the caller puts in its message.
bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A return of 0 sets no errno; EIO supplies a reason and ends a loop that would otherwise make
    // no progress.
    if (n == 0) {
      errno = EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// A rename changes the folder's entries, so it is sure to outlast a power cut only once the folder
// itself is flushed.
bool SyncFolder(const std::string& folder, std::string& error) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = Reason("cannot open folder " + QuotedText(folder), errno);
    return false;
  }
  int rc = ::fsync(fd);
  int err = errno;
  ::close(fd);
  // Some file systems cannot flush a folder at all; the rename stands.
  if (rc != 0 && err != EINVAL && err != ENOTSUP) {
    error = Reason("cannot flush folder " + QuotedText(folder), err);
    return false;
  }
  return true;
}

// Writes bytes to a fresh file beside `target` and renames it over target.
// `mode` (and the owner, where allowed) are given to the new file.
bool WriteBesideAndRename(const std::string& target, const std::vector<uint8_t>& bytes, mode_t mode,
                          const struct stat* old, std::string& error) {
  std::string folder = FolderOf(target);
  // In the target's own folder, because rename cannot cross file systems. For "/x/FOOTBALL.DAT"
  // the pattern is "/x/.FOOTBALL.DAT.new-XXXXXX"; mkstemp overwrites the six X in place, so `temp`
  // then holds the real name.
  std::string temp = folder + "/." + BaseOf(target) + ".new-XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    error = Reason("cannot create a new file in " + QuotedText(folder), errno);
    return false;
  }
  // Copies errno before close and unlink can change it. Usable only while fd is open, which is why
  // the close and rename failures below clean up for themselves.
  auto fail = [&](const std::string& what) {
    int err = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    error = Reason(what, err);
    return false;
  };
  if (old) {
    // Keep the owner where this process may; a failure here is not an error.
    [[maybe_unused]] int kept = ::fchown(fd, old->st_uid, old->st_gid);
  }
  // mkstemp creates the file with mode 0600, so the mode must be set here, and after fchown, since
  // a change of owner can clear the set-ID bits.
  if (::fchmod(fd, mode) != 0) return fail("cannot set the permissions of " + QuotedText(temp));
  if (!WriteAll(fd, bytes)) return fail("cannot write " + QuotedText(temp));
  // The contents must be on disk before the name points to them, or a crash after the rename could
  // leave an incomplete file under the target's name.
  if (::fsync(fd) != 0) return fail("cannot flush " + QuotedText(temp));
  if (::close(fd) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    error = Reason("cannot write " + QuotedText(temp), err);
    return false;
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    error = Reason("cannot replace " + QuotedText(target), err);
    return false;
  }
  return SyncFolder(folder, error);
}

}  // namespace

// A false return leaves `bytes` empty. The size cap applies only when limit is 0: with limit 100,
// a file of 1440 bytes gives its first 100.
bool ReadFileImage(const std::string& path, std::vector<uint8_t>& bytes, std::string* error,
                   size_t limit) {
  bytes.clear();
  // Non-blocking, so that a pipe or device in the file's place cannot hang us.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = Reason("cannot open " + QuotedText(path), errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    if (error) *error = "cannot read " + QuotedText(path) + ": not a regular file";
    return false;
  }
  size_t want = static_cast<size_t>(st.st_size);
  if (limit == 0 && want > kMaxImageBytes) {
    ::close(fd);
    if (error) *error = "cannot read " + QuotedText(path) + ": file too large";
    return false;
  }
  if (limit != 0 && want > limit) want = limit;
  bytes.resize(want);
  size_t done = 0;
  while (done < want) {
    ssize_t n = ::read(fd, bytes.data() + done, want - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      bytes.clear();
      if (error) *error = Reason("cannot read " + QuotedText(path), err);
      return false;
    }
    if (n == 0) break;  // the file shrank while we read it
    done += static_cast<size_t>(n);
  }
  // Drops the zero bytes that the first resize added beyond what was read: if 1440 were expected
  // and 1000 came, size() becomes 1000.
  bytes.resize(done);
  ::close(fd);
  return true;
}

bool ReplaceFileImage(const std::string& path, const std::vector<uint8_t>& bytes,
                      std::string& error) {
  // Through a symbolic link the link's target is the file to replace.
  char resolved[PATH_MAX];
  if (!::realpath(path.c_str(), resolved)) {
    error = Reason("cannot find " + QuotedText(path), errno);
    return false;
  }
  // From here on the work is done on the resolved path, so the temporary lands beside the real
  // file and the link stays a link. Messages still name the path the caller gave.
  std::string target = resolved;
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0) {
    error = Reason("cannot find " + QuotedText(path), errno);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error = "cannot write " + QuotedText(path) + ": not a regular file";
    return false;
  }
  // A rename would replace a file we may not write to; refuse it as the file
  // itself would refuse the write.
  int probe = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (probe < 0) {
    error = Reason("cannot write " + QuotedText(path), errno);
    return false;
  }
  ::close(probe);
  // The mask keeps the permission, set-ID and sticky bits and drops the file type bits of st_mode.
  return WriteBesideAndRename(target, bytes, st.st_mode & 07777, &st, error);
}

// For "FOOTBALL.DAT" the stem has 18 characters, so only entries of exactly 24 go on to the
// character check.
bool IsLeftoverImageName(const std::string& entry, const std::string& name) {
  const std::string stem = "." + name + ".new-";
  if (entry.size() != stem.size() + 6 || entry.compare(0, stem.size(), stem) != 0) return false;
  for (size_t i = stem.size(); i < entry.size(); ++i) {
    char c = entry[i];
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!ok) return false;
  }
  return true;
}

int RemoveLeftoverImages(const std::string& folder, const std::string& name) {
  int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return 0;
  DIR* dir = ::fdopendir(dirFd);
  if (!dir) {
    ::close(dirFd);
    return 0;
  }
  int removed = 0;
  while (const dirent* e = ::readdir(dir)) {
    if (!IsLeftoverImageName(e->d_name, name)) continue;
    struct stat st {};
    // Looks the entry up through dirFd, so it is sought in the folder being listed even if its
    // path has since been renamed.
    if (::fstatat(dirFd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
      continue;
    if (::unlinkat(dirFd, e->d_name, 0) == 0) ++removed;
  }
  ::closedir(dir);  // closes dirFd too
  return removed;
}

// Unlike ReplaceFileImage, this needs no existing file, copies no owner and does not resolve
// links: a symbolic link at `path` is itself replaced.
bool WriteNewFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
  return WriteBesideAndRename(path, bytes, 0644, nullptr, error);
}

std::string ShortFileText(const std::string& shown, size_t size, size_t complete,
                          const std::string& outcome) {
  return shown + " is " + std::to_string(size) + (size == 1 ? " byte" : " bytes") +
         ", a complete one is " + std::to_string(complete) + outcome +
         " (restore it from a copy, or make a new season folder with: quentaro-newseason DIR)";
}

// Each byte is checked on its own, so at the last byte the low half is real and the high half 0.
// Bytes FE FF make 0xFFFE, which is -2.
int16_t ReadInt16(const std::vector<uint8_t>& bytes, size_t offset) {
  uint8_t lo = offset < bytes.size() ? bytes[offset] : 0;
  uint8_t hi = offset + 1 < bytes.size() ? bytes[offset + 1] : 0;
  return static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
}

// Grows the vector with zeros when needed: -2 at offset 4 of an empty vector gives six bytes, the
// last two FE FF.
void PutInt16(std::vector<uint8_t>& bytes, size_t offset, int16_t value) {
  if (bytes.size() < offset + 2) bytes.resize(offset + 2, 0);
  auto u = static_cast<uint16_t>(value);
  bytes[offset] = static_cast<uint8_t>(u & 0xFF);
  bytes[offset + 1] = static_cast<uint8_t>(u >> 8);
}

}  // namespace q
