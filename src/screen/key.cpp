/*
 * Converts between Key and the console's string form, where a character is one byte and an
 * extended key is a zero byte followed by its scan code. The assertions stop the build if a
 * checked scan name drifts from the terminal decoder's code.
 */
#include "screen/key.h"

#include "platform/key_decoder.h"

namespace q {

// The names stand for the codes the terminal's decoder reports.
static_assert(static_cast<int>(Scan::F1) == scan::kF1 && static_cast<int>(Scan::F10) == scan::kF10);
static_assert(static_cast<int>(Scan::F11) == scan::kF11 &&
              static_cast<int>(Scan::F12) == scan::kF12);
static_assert(static_cast<int>(Scan::Home) == scan::kHome &&
              static_cast<int>(Scan::End) == scan::kEnd);
static_assert(static_cast<int>(Scan::Up) == scan::kUp &&
              static_cast<int>(Scan::Down) == scan::kDown);
static_assert(static_cast<int>(Scan::Left) == scan::kLeft &&
              static_cast<int>(Scan::Right) == scan::kRight);
static_assert(static_cast<int>(Scan::PgUp) == scan::kPgUp &&
              static_cast<int>(Scan::PgDn) == scan::kPgDn);
static_assert(static_cast<int>(Scan::Ins) == scan::kIns &&
              static_cast<int>(Scan::Del) == scan::kDel);

// A lone zero byte, an empty string or more than two bytes gives no key.
Key Key::FromConsole(std::string_view code) {
  if (code.size() == 1 && code[0] != '\0') return Key(code[0]);
  if (code.size() == 2 && code[0] == '\0')
    return Key(static_cast<Scan>(static_cast<unsigned char>(code[1])));
  return Key();
}

// F10 becomes a zero byte and 68, which FromConsole turns back into Scan::F10.
std::string Key::Console() const {
  if (IsChar()) return std::string(1, char_);
  if (IsScan()) return std::string(1, '\0') + static_cast<char>(scan_);
  return std::string();
}

}  // namespace q
