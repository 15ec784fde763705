/*
 * Keeps a four-line text file that tells whether an interrupted import took hold. Settling hashes
 * the current data image, compares it with the two hashes in the file, and takes the import's
 * record out of the ledger when the data is still as it was before. The file is removed last, so a
 * failure on the way leaves it for another try.
 */
#include "books/import_journal.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "books/sha256.h"
#include "common/shown_text.h"
#include "season/file_image.h"

namespace q {

namespace {

std::string JournalPath(const std::string& folder) { return folder + "/" + kImportJournalName; }

// The journal's lines: "sha256 H", "imported_at T", "before H", "after H".
std::string JournalText(const ImportJournal& j) {
  return "sha256 " + j.sha256 + "\nimported_at " + j.importedAt + "\nbefore " + j.before +
         "\nafter " + j.after + "\n";
}

// Lowercase only, because hashes are compared as plain strings.
bool IsHex64(const std::string& s) {
  if (s.size() != 64) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// The journal from its text; false when it is not one this program wrote.
bool ParseJournal(const std::string& text, ImportJournal& j) {
  // Both arrays follow the line order of JournalText; a change to one must be made in all three
  // places.
  std::string* fields[] = {&j.sha256, &j.importedAt, &j.before, &j.after};
  const char* names[] = {"sha256 ", "imported_at ", "before ", "after "};
  size_t at = 0;
  for (int i = 0; i < 4; ++i) {
    const size_t end = text.find('\n', at);
    if (end == std::string::npos) return false;
    const std::string_view line(text.data() + at, end - at);
    if (line.substr(0, std::strlen(names[i])) != names[i]) return false;
    *fields[i] = std::string(line.substr(std::strlen(names[i])));
    at = end + 1;
  }
  // Nothing may follow the fourth line. The time is only checked for being present.
  return at == text.size() && IsHex64(j.sha256) && IsHex64(j.before) && IsHex64(j.after) &&
         !j.importedAt.empty();
}

}  // namespace

std::string ImageSha256(const std::vector<uint8_t>& bytes) {
  return Sha256Hex(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool WriteImportJournal(const std::string& folder, const ImportJournal& j, std::string& error) {
  const std::string text = JournalText(j);
  if (WriteNewFile(JournalPath(folder), std::vector<uint8_t>(text.begin(), text.end()), error))
    return true;
  error = "cannot write " + QuotedText(JournalPath(folder)) + ": " + error;
  return false;
}

bool RemoveImportJournal(const std::string& folder, std::string& error) {
  // A journal already gone counts as removed, so the call can be repeated.
  if (::unlink(JournalPath(folder).c_str()) == 0 || errno == ENOENT) return true;
  error = "cannot remove " + QuotedText(JournalPath(folder)) + ": " + std::strerror(errno);
  return false;
}

bool SettleImportJournal(const std::string& folder, const std::vector<uint8_t>& football,
                         Ledger& ledger, JournalSettled& settled, std::string& error) {
  settled = JournalSettled::None;
  const std::string path = JournalPath(folder);
  struct stat st {};
  // lstat looks at the entry itself, so a link to nowhere still counts as a journal. Other errors
  // go on to the read below.
  if (::lstat(path.c_str(), &st) != 0 && errno == ENOENT) return true;
  std::vector<uint8_t> bytes;
  ImportJournal j;
  if (!ReadFileImage(path, bytes, &error, 4096) ||
      !ParseJournal(std::string(bytes.begin(), bytes.end()), j)) {
    error = QuotedText(path) + " is not the journal of an import; it is left as it is";
    return false;
  }
  const std::string now = ImageSha256(football);
  // The after hash is tested first: an import that changes no byte has equal hashes and counts as
  // landed.
  settled = now == j.after    ? JournalSettled::Landed
            : now == j.before ? JournalSettled::Undone
                              : JournalSettled::Overtaken;
  // The record goes before the journal; the other way round, a stop in between would leave a
  // record with nothing to tell that its import never landed.
  if (settled == JournalSettled::Undone && !ledger.RemoveImport(j.sha256, j.importedAt, error))
    return false;
  return RemoveImportJournal(folder, error);
}

}  // namespace q
