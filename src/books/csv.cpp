/*
 * Turns separated text into records and writes values back as lines. The reader makes one pass
 * with a single index, gathers a field at a time and stops at the first misplaced or unclosed
 * quote, leaving the records read so far in place. Reading takes the separator it is given, while
 * writing knows the comma alone.
 */
#include "books/csv.h"

namespace q {

bool ParseCsv(const std::string& text, std::vector<CsvRecord>& records, std::string& error,
              char separator) {
  records.clear();
  size_t i = 0;
  // A byte-order mark at the start is not part of the first field.
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) i = 3;
  int line = 1;
  const size_t n = text.size();
  while (i < n) {
    CsvRecord rec;
    rec.line = line;
    std::string field;
    bool endOfRecord = false;
    while (!endOfRecord) {
      field.clear();
      if (i < n && text[i] == '"') {
        const int opened = line;
        ++i;
        bool closed = false;
        while (i < n) {
          const char c = text[i];
          if (c == '"') {
            if (i + 1 < n && text[i + 1] == '"') {
              field += '"';
              i += 2;
              continue;
            }
            ++i;
            closed = true;
            break;
          }
          // A CR followed by LF is not counted here, since the LF counts on the next turn; a CRLF
          // inside quotes thus adds one line, not two.
          if (c == '\n' || (c == '\r' && (i + 1 >= n || text[i + 1] != '\n'))) ++line;
          field += c;
          ++i;
        }
        if (!closed) {
          error = "line " + std::to_string(opened) + ": a quoted field is not closed";
          return false;
        }
        if (i < n && text[i] != separator && text[i] != '\r' && text[i] != '\n') {
          error = "line " + std::to_string(line) + ": text after a closing quote";
          return false;
        }
      } else {
        while (i < n && text[i] != separator && text[i] != '\n' && text[i] != '\r') {
          if (text[i] == '"') {
            error = "line " + std::to_string(line) + ": a quote inside a field that is not quoted";
            return false;
          }
          field += text[i++];
        }
      }
      rec.fields.push_back(field);
      if (i >= n) {
        endOfRecord = true;
      } else if (text[i] == separator) {
        // The record goes on even at the end of the text, so "a," still gives a second, empty
        // field.
        ++i;
      } else {
        if (text[i] == '\r') ++i;
        if (i < n && text[i] == '\n') ++i;
        ++line;
        endOfRecord = true;
      }
    }
    // A line holding just a separator has two empty fields and is kept.
    const bool empty = rec.fields.size() == 1 && rec.fields[0].empty();
    if (!empty) records.push_back(std::move(rec));
  }
  return true;
}

std::string CsvField(const std::string& value) {
  if (value.find_first_of(",\"\r\n") == std::string::npos) return value;
  std::string out = "\"";
  for (char c : value) {
    // Each inner quote is doubled: a"b comes out as "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string CsvLine(const std::vector<std::string>& fields) {
  std::string out;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i) out += ',';
    out += CsvField(fields[i]);
  }
  return out + "\r\n";
}

}  // namespace q
