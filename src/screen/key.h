// A key as the screens read it: none, one character (a code page 437 byte),
// or an extended key named by its scan code.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace q {

// The scan codes of the extended keys the consoles report.
enum class Scan : uint8_t {
  None = 0,
  ShiftTab = 15,
  F1 = 59,
  F2 = 60,
  F3 = 61,
  F4 = 62,
  F5 = 63,
  F6 = 64,
  F7 = 65,
  F8 = 66,
  F9 = 67,
  F10 = 68,
  Home = 71,
  Up = 72,
  PgUp = 73,
  Left = 75,
  Right = 77,
  End = 79,
  Down = 80,
  PgDn = 81,
  Ins = 82,
  Del = 83,
  F11 = 133,
  F12 = 134,
};

class Key {
 public:
  constexpr Key() = default;  // no key
  constexpr explicit Key(char c) : char_(c) {}
  constexpr Key(Scan scan) : scan_(scan) {}  // implicit: Scan::F10 is a key

  // The console's form: "" for none, the character, or "\0" and the scan code.
  static Key FromConsole(std::string_view code);
  std::string Console() const;
  // The console's form, for the headless console's script.
  operator std::string() const { return Console(); }

  constexpr bool empty() const { return char_ == 0 && scan_ == Scan::None; }
  constexpr bool IsChar() const { return char_ != 0; }
  constexpr bool IsScan() const { return scan_ != Scan::None; }
  // The character, 0 for an extended key or none.
  constexpr char Char() const { return char_; }
  // The character with a-z made A-Z.
  constexpr char Upper() const {
    return char_ >= 'a' && char_ <= 'z' ? static_cast<char>(char_ - 'a' + 'A') : char_;
  }
  constexpr Scan scan() const { return scan_; }
  // This character, a letter in either case.
  constexpr bool Is(char c) const { return IsChar() && Upper() == Key(c).Upper(); }

  constexpr bool operator==(const Key&) const = default;

 private:
  char char_ = 0;
  Scan scan_ = Scan::None;
};

inline constexpr Key kEnter{'\r'};
inline constexpr Key kEsc{'\x1b'};
inline constexpr Key kTab{'\t'};
inline constexpr Key kBackspace{'\b'};
inline constexpr Key kShiftTab{Scan::ShiftTab};
inline constexpr Key kF1{Scan::F1}, kF2{Scan::F2}, kF3{Scan::F3}, kF4{Scan::F4}, kF5{Scan::F5},
    kF6{Scan::F6}, kF7{Scan::F7}, kF8{Scan::F8}, kF9{Scan::F9}, kF10{Scan::F10}, kF11{Scan::F11},
    kF12{Scan::F12};
inline constexpr Key kUp{Scan::Up}, kDown{Scan::Down}, kLeft{Scan::Left}, kRight{Scan::Right};
inline constexpr Key kHome{Scan::Home}, kEnd{Scan::End}, kPgUp{Scan::PgUp}, kPgDn{Scan::PgDn};
inline constexpr Key kIns{Scan::Ins}, kDel{Scan::Del};

}  // namespace q
