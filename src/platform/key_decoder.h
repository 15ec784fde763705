// Turns the bytes a terminal sends into DOS key codes and mouse reports.
//
// Pure: no I/O, no clock. Feed it bytes in any slicing (one at a time or a
// whole read at once) and take the events in order. A lone Esc cannot be told
// from the start of a sequence by the bytes alone: the caller calls Timeout()
// when no byte followed the Esc for a while, which makes it an Esc key (an
// incomplete sequence is dropped). Unknown sequences are dropped whole.
//
// It knows the sequences of xterm, VT100/220, the Linux console, rxvt, screen
// and tmux, and takes a table of more (the keys of the terminal's terminfo
// entry): a sequence of the table is its key wherever it ends.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace q {

struct InputEvent {
  enum Kind { Key, Mouse } kind = Key;
  std::string key;  // Key: "x" or "\0" + scan code
  // Mouse: the cell (1-based), the button (1 left, 2 right, 3 middle, 0 none)
  // and what happened to it.
  int row = 1, col = 1;
  int button = 0;
  enum Action { Press, Release, Motion } action = Motion;
  bool operator==(const InputEvent&) const = default;
};

// Escape sequences and the key codes they stand for.
using KeyTable = std::vector<std::pair<std::string, std::string>>;

class KeyDecoder {
 public:
  // utf8: the terminal sends UTF-8; multi-byte characters become code page
  // 437 keys (those without a CP437 form are dropped). Otherwise bytes of 128
  // and above are dropped.
  explicit KeyDecoder(bool utf8 = true, KeyTable table = {});

  void Feed(std::string_view bytes);
  void Feed(char byte);
  // No byte came after a pending Esc within the wait: a lone Esc becomes the
  // Esc key, anything longer is dropped.
  void Timeout();
  // Something is pending that only more bytes or Timeout() can settle.
  bool Pending() const { return state_ != State::Ground; }
  // The pending bytes start with a lone Esc (the caller starts its timer).
  bool PendingEsc() const { return state_ == State::Esc; }
  void Reset();

  bool HasEvent() const { return !events_.empty(); }
  std::vector<InputEvent> Take();

 private:
  enum class State { Ground, Esc, Csi, Ss3, X10, Utf8, Skip, Table };
  void Ground(unsigned char b);
  void FinishCsi(unsigned char final);
  void FinishSs3(unsigned char final);
  void FinishX10();
  void EmitKey(std::string key);
  void EmitScan(int scan);
  void EmitMouse(int code, int col, int row, bool release);
  void Generic(unsigned char b);
  // The byte after an Esc, and the next byte inside a CSI, an SS3 or a
  // UTF-8 sequence.
  void AfterEsc(unsigned char b);
  void InCsi(unsigned char b);
  void InSs3(unsigned char b);
  void InUtf8(unsigned char b);
  // The sequence so far is one of the table's (and begins none longer).
  bool MatchTable();
  // The sequence so far begins an entry of the table.
  bool TablePrefix() const;
  // Reads the bytes held for the table the built-in way.
  void Replay();

  bool utf8_;
  State state_ = State::Ground;
  std::string seq_;  // bytes of the sequence being read
  std::string raw_;  // every byte from its Esc on
  KeyTable table_;
  bool tableOff_ = false;     // the sequence being read is none of the table's
  std::vector<bool> prefix_;  // the table's entry begins a longer one
  int utf8Left_ = 0;
  std::vector<InputEvent> events_;
};

// The DOS scan codes of the keys the decoder knows.
namespace scan {
inline constexpr int kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65, kF8 = 66,
                     kF9 = 67, kF10 = 68, kF11 = 133, kF12 = 134;
inline constexpr int kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79,
                     kDown = 80, kPgDn = 81, kIns = 82, kDel = 83;
inline constexpr int kShiftTab = 15;
}  // namespace scan

}  // namespace q
