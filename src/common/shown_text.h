// Text from outside the program (a ledger's rows, SQLite's messages, a
// file's fields) as a terminal line may show it: every control character is
// written as \xNN, so such text can neither drive the terminal nor fake a
// line of its own. Control characters are C0 (line breaks and tabs
// included), DEL and C1, the last both as raw bytes and as UTF-8 (U+0080 to
// U+009F, which a terminal may take as CSI and the like); a byte that is not
// part of well-formed UTF-8 is shown the same way. Printable UTF-8 passes.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace q {

// What a message quotes of a text by default: 80 characters, then "...".
inline constexpr std::size_t kQuotedChars = 80;

namespace shown_detail {

inline void Hex(std::string& out, unsigned char u) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "\\x%02X", u);
  out += hex;
}

// Length of the well-formed UTF-8 sequence at s[i] (2 to 4), or 0.
inline std::size_t Utf8Length(std::string_view s, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char u = b(i);
  std::size_t n = 0;
  if (u >= 0xC2 && u <= 0xDF) n = 2;
  else if (u >= 0xE0 && u <= 0xEF) n = 3;
  else if (u >= 0xF0 && u <= 0xF4) n = 4;
  else return 0;
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k)
    if ((b(i + k) & 0xC0) != 0x80) return 0;
  if (u == 0xE0 && b(i + 1) < 0xA0) return 0;  // overlong
  if (u == 0xED && b(i + 1) > 0x9F) return 0;  // surrogates
  if (u == 0xF0 && b(i + 1) < 0x90) return 0;  // overlong
  if (u == 0xF4 && b(i + 1) > 0x8F) return 0;  // beyond U+10FFFF
  return n;
}

}  // namespace shown_detail

// The text with its control characters as \xNN; with maxChars, at most that
// many characters of it (an escape counts as one), then "...".
inline std::string ShownText(std::string_view s, std::size_t maxChars = std::string_view::npos) {
  std::string out;
  std::size_t shown = 0;
  std::size_t i = 0;
  while (i < s.size()) {
    if (shown == maxChars) {
      out += "...";
      break;
    }
    const auto u = static_cast<unsigned char>(s[i]);
    if (u < 0x20 || u == 0x7F) {
      shown_detail::Hex(out, u);
      ++i;
    } else if (u < 0x80) {
      out += static_cast<char>(u);
      ++i;
    } else if (const std::size_t n = shown_detail::Utf8Length(s, i); n == 0) {
      shown_detail::Hex(out, u);
      ++i;
    } else if (u == 0xC2 && static_cast<unsigned char>(s[i + 1]) <= 0x9F) {
      shown_detail::Hex(out, u);  // a C1 control written as UTF-8
      shown_detail::Hex(out, static_cast<unsigned char>(s[i + 1]));
      i += 2;
    } else {
      out.append(s.substr(i, n));
      i += n;
    }
    ++shown;
  }
  return out;
}

// A text quoted in a message: shown as above and cut at kQuotedChars.
inline std::string QuotedText(std::string_view s) { return ShownText(s, kQuotedChars); }

}  // namespace q
