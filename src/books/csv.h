// Comma-separated values as RFC 4180 has them: fields separated by commas,
// records by CRLF (a bare LF is taken too, and a bare CR, as old Mac files
// end their lines), a field with a comma, a quote or a line break in double
// quotes, a quote inside as two quotes.
#pragma once

#include <string>
#include <vector>

namespace q {

struct CsvRecord {
  int line = 0;  // the line (from 1) on which the record starts
  std::vector<std::string> fields;
};

// Reads every record of `text`; lines that are wholly empty are passed over.
// false with the line and the reason when a quoted field is not closed or a
// quote stands where it cannot. Another separator (';' or a tab, as
// spreadsheets of some countries write) takes the comma's place.
bool ParseCsv(const std::string& text, std::vector<CsvRecord>& records, std::string& error,
              char separator = ',');

// One field, quoted when it must be.
std::string CsvField(const std::string& value);
// One record ending in CRLF.
std::string CsvLine(const std::vector<std::string>& fields);

}  // namespace q
