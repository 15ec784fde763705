// The ledger's schema as the statements that make it, from its column lists
// (ledger_columns.cpp).
#include <string>
#include <vector>

#include "books/ledger.h"
#include "books/ledger_columns.h"

namespace q {

const std::string& LedgerSchemaSql() {
  // Made on the first call and kept until the program ends, so the reference handed back stays
  // valid for callers that hold on to it.
  static const std::string kSchema =
      CreateSql(GamesTable()) + CreateSql(WeeksTable()) + ImportsSchemaSql();
  return kSchema;
}

const std::string& ImportsSchemaSql() {
  static const std::string kSchema = CreateSql(ImportsTable());
  return kSchema;
}

// Names stand in the table's column order, so a name's index is also its bit in
// LedgerGame::notNumbers.
const std::vector<std::string>& GamesColumns() {
  static const std::vector<std::string> kColumns = ColumnNames(GamesTable());
  return kColumns;
}

const std::vector<std::string>& WeeksColumns() {
  static const std::vector<std::string> kColumns = ColumnNames(WeeksTable());
  return kColumns;
}

const std::vector<std::string>& ImportsColumns() {
  static const std::vector<std::string> kColumns = ColumnNames(ImportsTable());
  return kColumns;
}

// Turns the name into its place and asks the overload that tests the bit: "week", at place 0,
// reads bit 0. An unknown name gives false, the same answer as a column that held a number.
bool HeldNotANumber(const LedgerGame& g, const std::string& column) {
  const std::vector<std::string>& names = GamesColumns();
  for (size_t c = 0; c < names.size(); ++c)
    if (names[c] == column) return HeldNotANumber(g, c);
  return false;
}

}  // namespace q
