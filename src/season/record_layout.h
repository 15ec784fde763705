// What a data file's layout tables are made of: the fields of one kind of
// fixed-length record, each with its place in the record and its encoding.
#pragma once

#include <cstddef>
#include <string_view>

namespace q {

enum class FieldKind {
  kMbf,       // a 4-byte MBF single
  kInt16,     // a 2-byte little-endian signed integer
  kText,      // text, left-justified and filled with blanks to the width
  kReserved,  // bytes no reader interprets
};

struct RecordField {
  std::string_view name;
  size_t offset;  // from the start of the record
  size_t width;
  FieldKind kind;
};

// Where record `record` (numbered from 1) of `recordBytes` bytes starts.
constexpr size_t RecordStart(int record, size_t recordBytes) {
  return recordBytes * static_cast<size_t>(record - 1);
}

}  // namespace q
