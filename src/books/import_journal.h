// What an import is about to do, kept beside FOOTBALL.DAT in IMPORT.JNL from
// before the ledger records the import until FOOTBALL.DAT holds it: the
// imported file's SHA-256 and time as the ledger records them, and the
// SHA-256 of FOOTBALL.DAT before and after the import. A kill at any moment
// of an import leaves the journal; whoever next holds the season (the next
// import, QUENTARO's next start) settles it from FOOTBALL.DAT as it finds
// it: holding the import, the import landed and its record stays; holding
// what it held before, the import never landed and its record (if the
// ledger kept one) is removed. So an import is applied and recorded, or
// neither.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "books/ledger.h"

namespace q {

inline constexpr const char* kImportJournalName = "IMPORT.JNL";

struct ImportJournal {
  std::string sha256;         // the imported file's content, as the record has it
  std::string importedAt;     // the record's time
  std::string before, after;  // FOOTBALL.DAT's SHA-256 without and with the import
  bool operator==(const ImportJournal&) const = default;
};

// The SHA-256 of a data file's image, as the journal keeps it.
std::string ImageSha256(const std::vector<uint8_t>& bytes);

// Writes the folder's journal, all or nothing and flushed; false with the
// reason.
bool WriteImportJournal(const std::string& folder, const ImportJournal& j, std::string& error);
// Removes the folder's journal (none there is no error).
bool RemoveImportJournal(const std::string& folder, std::string& error);

enum class JournalSettled {
  None,      // no journal
  Landed,    // FOOTBALL.DAT holds the import: its record stays
  Undone,    // FOOTBALL.DAT holds what it held before: the record is gone
  Overtaken  // FOOTBALL.DAT is neither (changed since): the record stays
};

// With the season's locks held and the ledger open for writing: settles
// the folder's journal against FOOTBALL.DAT's image `football` and removes
// it. A journal that is not one of ours, or a ledger that cannot be
// written, is left as it is: false with the reason.
bool SettleImportJournal(const std::string& folder, const std::vector<uint8_t>& football,
                         Ledger& ledger, JournalSettled& settled, std::string& error);

}  // namespace q
