// The ledger's tables as column lists: each column's name, its SQL type
// and check as the schema gives them, and how a row's value is written to
// it and read back. The CREATE statements, the INSERTs, the SELECTs, the
// binding and the reading of the ledger and of the report's reader are all
// made from these lists, so that a column is written down once.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "books/ledger.h"
#include "books/ledger_game.h"
#include "books/statement.h"

namespace q {

// One column's value in a row, as SQLite holds it.
struct StoredValue {
  enum class Type { Null, Integer, Real, Text };
  Type type = Type::Null;
  long long integer = 0;
  double real = 0;
  std::string text;

  static StoredValue Of(long long v) { return {Type::Integer, v, 0, {}}; }
  static StoredValue OfReal(double v) { return {Type::Real, 0, v, {}}; }
  static StoredValue OfText(std::string v) { return {Type::Text, 0, 0, std::move(v)}; }
  static StoredValue OfText(const char* v) { return OfText(std::string(v)); }
  static StoredValue Of(const std::optional<int>& v) { return v ? Of(*v) : StoredValue{}; }
  static StoredValue OfReal(const std::optional<double>& v) {
    return v ? OfReal(*v) : StoredValue{};
  }
  static StoredValue OfText(const std::optional<std::string>& v) {
    return v ? OfText(*v) : StoredValue{};
  }
  // Empty text is stored as NULL.
  static StoredValue TextOrNull(const std::string& v) {
    return v.empty() ? StoredValue{} : OfText(v);
  }

  bool IsNull() const { return type == Type::Null; }
  bool IsNumber() const { return type == Type::Integer || type == Type::Real; }
  // A number's value; nullopt for NULL and for anything not a number.
  std::optional<int> Int() const;
  std::optional<double> Real() const;
  // A text's value; nullopt for NULL and for a number.
  std::optional<std::string> Text() const;
};

template <typename Row>
struct StoredColumn {
  const char* name;
  // The type and the check; a line break starts a line of the CREATE
  // statement that is set under the type.
  const char* declaration;
  StoredValue (*write)(const Row&);
  void (*read)(const StoredValue&, Row&);  // nullptr: written, never read back
  // INTEGER and REAL columns hold numbers; the others text.
  bool HoldsNumbers() const;
};

template <typename Row>
struct StoredTable {
  const char* name;
  std::vector<StoredColumn<Row>> columns;
  const char* constraint;            // after the columns ("PRIMARY KEY (week, game)"), or nullptr
  std::vector<std::string> indexes;  // CREATE INDEX statements on it, without their ';'
};

const StoredTable<LedgerGame>& GamesTable();
const StoredTable<LedgerWeek>& WeeksTable();
const StoredTable<LedgerImport>& ImportsTable();

// What is made from a table.
template <typename Row>
std::string TableSql(const StoredTable<Row>& t);  // its CREATE TABLE, as SQLite keeps it
template <typename Row>
std::string CreateSql(const StoredTable<Row>& t);  // the CREATE TABLE and its indexes
template <typename Row>
std::string InsertSql(const StoredTable<Row>& t, const char* verb);  // "INSERT OR REPLACE"
template <typename Row>
std::string SelectSql(const StoredTable<Row>& t);  // every column, in order, FROM the table
template <typename Row>
std::vector<std::string> ColumnNames(const StoredTable<Row>& t);
// Binds every column of `row` to ?1, ?2, ... in the table's order.
template <typename Row>
void BindRow(Stmt& s, const StoredTable<Row>& t, const Row& row);
// A row from the values of every column in the table's order (as SelectSql
// gives them). `notNumbers` counts the number columns that held text.
template <typename Row>
Row ReadRow(const std::vector<StoredValue>& values, const StoredTable<Row>& t,
            int* notNumbers = nullptr);

// The value of the statement's column c.
StoredValue ValueOf(const Stmt& s, int c);
// The values of the statement's columns first, first + 1, ... as many as
// the table has.
template <typename Row>
Row RowOf(const Stmt& s, const StoredTable<Row>& t, int first = 0, int* notNumbers = nullptr);

// A statement's text with every run of white space made one blank, none at
// either end and none after "(" or before ")" or ",": two CREATE statements
// that differ only in their layout are the same.
std::string NormalSql(const std::string& sql);

}  // namespace q
