// Reading back what a test printed on the headless printer.
#pragma once

#include <string>

#include "platform/cp437.h"

namespace q::test {

// One printed line of a page, in UTF-8, without its line end.
inline std::string PrintedLine(const std::string& printed, size_t line) {
  size_t pos = 0;
  for (size_t i = 0; i < line; ++i) {
    pos = printed.find("\r\n", pos);
    if (pos == std::string::npos) return "<missing>";
    pos += 2;
  }
  size_t end = printed.find("\r\n", pos);
  return Cp437ToUtf8(printed.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
}

}  // namespace q::test
