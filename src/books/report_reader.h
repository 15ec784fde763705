// The ledger's rows as the report reads them, in bounded memory: a ledger
// that Ledger::OpenForReading accepted is read again on a connection of the
// report's own, and every text (saved_at, reviewed_at, a week's sunday, the
// sides and results) is kept only up to kReportTextBytes, cut at a
// character's boundary with "..." after it, however long it is in the file.
// A number column holding anything but a number reads as none (the
// field's missing value, or 0 where the field has none), and is counted.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "books/ledger_game.h"

namespace q {

// What the report reads of a free text: the longest an ISO time stamp is,
// and room to spare.
inline constexpr std::size_t kReportTextBytes = 64;

struct ReportRows {
  std::vector<LedgerGame> games;
  std::vector<LedgerWeek> weeks;
  int notNumbers = 0;  // values of number columns that were not numbers
};

// Every game in week and game order, and every week in week order. false
// with the reason when the file cannot be read; a database without the
// ledger's tables yet reads as empty.
bool ReadReportRows(const std::string& path, ReportRows& rows, std::string& error);
bool ReadReportRows(const std::string& path, std::vector<LedgerGame>& games,
                    std::vector<LedgerWeek>& weeks, std::string& error);

}  // namespace q
