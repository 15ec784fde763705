// Whole-file reads and all-or-nothing writes of the data files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace q {

// The largest data file read whole; anything bigger is refused.
inline constexpr size_t kMaxImageBytes = size_t{64} << 20;

// Reads a regular file whole into bytes (at most `limit` bytes of it when
// limit is not 0). false with a reason when it cannot be read.
bool ReadFileImage(const std::string& path, std::vector<uint8_t>& bytes, std::string* error,
                   size_t limit = 0);

// Replaces an existing file by `bytes`, all or nothing: the new contents go to
// a new file beside the old one (a symbolic link is followed to its target),
// which is flushed, given the old file's permissions and renamed over it; the
// folder is flushed last. The file must exist and be writable by this
// process. false with a reason otherwise, and the old file is left as it was.
bool ReplaceFileImage(const std::string& path, const std::vector<uint8_t>& bytes,
                      std::string& error);

// The name of the new file a replacement writes beside `name` first:
// "." + name + ".new-" and six letters or digits. A run killed during a save
// can leave one behind.
bool IsLeftoverImageName(const std::string& entry, const std::string& name);

// Removes the leftovers of interrupted replacements of folder/name: regular
// files (never a symbolic link or anything else) named as above. Run it only
// while no save can be under way (with the folder's lock held). Returns how
// many were removed; a removal that fails is skipped.
int RemoveLeftoverImages(const std::string& folder, const std::string& name);

// Writes a new file (or replaces one), all or nothing, with mode 0644.
bool WriteNewFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);

// The words for a season file shorter than a complete one: `shown` (the
// file as a message names it, already filtered), its size, a complete one's
// size, what comes of it when `outcome` says so ("; ..."), and what to do,
// e.g. "FOOTBALL.DAT in /home/ann/football is 100 bytes, a complete one is
// 1440 (restore it from a copy, or make a new season folder with:
// quentaro-newseason DIR)".
std::string ShortFileText(const std::string& shown, size_t size, size_t complete,
                          const std::string& outcome = "");

// Bytes of a little-endian 16-bit signed integer at offset; 0 past the end.
int16_t ReadInt16(const std::vector<uint8_t>& bytes, size_t offset);
void PutInt16(std::vector<uint8_t>& bytes, size_t offset, int16_t value);

}  // namespace q
