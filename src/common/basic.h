// Small pure helpers that the screens and the data files share: rounding as
// the program rounds, saturating 16-bit conversions, and text pieces cut the
// way the program cuts them (a piece beyond the text is empty, never an error).
#pragma once

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

namespace q {

// Round to the nearest integer, halves to the even neighbour, saturated to the
// 16-bit range; NaN gives 0.
inline int16_t Cint(double v) {
  if (std::isnan(v)) return 0;
  double r = std::nearbyint(v);  // default rounding mode: to nearest, ties to even
  if (r > 32767.0) return 32767;
  if (r < -32768.0) return -32768;
  return static_cast<int16_t>(r);
}

// The same rounding to a 32-bit integer, saturated.
inline int32_t Clng(double v) {
  if (std::isnan(v)) return 0;
  double r = std::nearbyint(v);
  if (r > 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (r < -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(r);
}

// Saturate a wide integer to 16 bits.
inline int16_t Sat16(long long v) {
  if (v > 32767) return 32767;
  if (v < -32768) return -32768;
  return static_cast<int16_t>(v);
}

// MID$(text, start, len): 1-based; start beyond the text gives "".
inline std::string Mid(std::string_view text, int start, int len = -1) {
  if (start < 1 || start > static_cast<int>(text.size())) return "";
  std::string_view rest = text.substr(static_cast<size_t>(start - 1));
  if (len < 0 || len >= static_cast<int>(rest.size())) return std::string(rest);
  return std::string(rest.substr(0, static_cast<size_t>(len)));
}

// RIGHT$(text, n) and LEFT$(text, n).
inline std::string Right(std::string_view text, int n) {
  if (n <= 0) return "";
  if (n >= static_cast<int>(text.size())) return std::string(text);
  return std::string(text.substr(text.size() - static_cast<size_t>(n)));
}
inline std::string Left(std::string_view text, int n) {
  if (n <= 0) return "";
  return std::string(text.substr(0, static_cast<size_t>(n)));
}

inline std::string UCase(std::string_view text) {
  std::string out(text);
  for (auto& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// VAL(text): the leading number of a text, blanks ignored; "" or no digits give 0.
inline double Val(std::string_view text) {
  std::string digits;
  bool seenDigit = false, seenPoint = false, seenSign = false;
  for (char c : text) {
    if (c == ' ' || c == '\t') continue;
    if ((c == '-' || c == '+') && !seenDigit && !seenPoint && !seenSign) {
      seenSign = true;
      digits += c;
    } else if (c == '.' && !seenPoint) {
      seenPoint = true;
      digits += c;
    } else if (c >= '0' && c <= '9') {
      seenDigit = true;
      digits += c;
    } else {
      break;
    }
  }
  if (!seenDigit) return 0.0;
  return std::strtod(digits.c_str(), nullptr);
}

}  // namespace q
