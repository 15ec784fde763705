#include "platform/key_decoder.h"

#include <utility>

#include "platform/cp437.h"

namespace q {

namespace {

constexpr size_t kMaxSequence = 32;  // longer "sequences" are noise

bool IsFinal(unsigned char b) { return b >= 0x40 && b <= 0x7e; }
bool IsParam(unsigned char b) { return b >= 0x30 && b <= 0x3f; }
bool IsIntermediate(unsigned char b) { return b >= 0x20 && b <= 0x2f; }

// The numbers of a parameter string such as "15;2"; false when it holds
// anything but digits and semicolons.
bool Params(std::string_view s, std::vector<int>& out) {
  out.clear();
  int value = 0;
  bool any = false;
  for (char c : s) {
    if (c >= '0' && c <= '9') {
      if (value < 10000) value = value * 10 + (c - '0');
      any = true;
    } else if (c == ';') {
      out.push_back(any ? value : 0);
      value = 0;
      any = false;
    } else {
      return false;
    }
  }
  out.push_back(any ? value : 0);
  return true;
}

// Letters that end both CSI and SS3 forms of the cursor and F1-F4 keys.
int ScanOfLetter(unsigned char final) {
  switch (final) {
    case 'A': return scan::kUp;
    case 'B': return scan::kDown;
    case 'C': return scan::kRight;
    case 'D': return scan::kLeft;
    case 'H': return scan::kHome;
    case 'F': return scan::kEnd;
    case 'P': return scan::kF1;
    case 'Q': return scan::kF2;
    case 'R': return scan::kF3;
    case 'S': return scan::kF4;
    default: return 0;
  }
}

// ESC [ n ~ (with or without modifiers).
int ScanOfTilde(int n) {
  switch (n) {
    case 1:
    case 7: return scan::kHome;
    case 2: return scan::kIns;
    case 3: return scan::kDel;
    case 4:
    case 8: return scan::kEnd;
    case 5: return scan::kPgUp;
    case 6: return scan::kPgDn;
    case 11: return scan::kF1;
    case 12: return scan::kF2;
    case 13: return scan::kF3;
    case 14: return scan::kF4;
    case 15: return scan::kF5;
    case 17: return scan::kF6;
    case 18: return scan::kF7;
    case 19: return scan::kF8;
    case 20: return scan::kF9;
    case 21: return scan::kF10;
    case 23: return scan::kF11;
    case 24: return scan::kF12;
    default: return 0;
  }
}

}  // namespace

KeyDecoder::KeyDecoder(bool utf8, KeyTable table) : utf8_(utf8), table_(std::move(table)) {
  for (const auto& [bytes, key] : table_) {
    bool begins = false;
    for (const auto& other : table_) {
      if (other.first.size() > bytes.size() && other.first.compare(0, bytes.size(), bytes) == 0) {
        begins = true;
      }
    }
    prefix_.push_back(begins);
  }
}

bool KeyDecoder::MatchTable() {
  for (size_t i = 0; i < table_.size(); ++i) {
    if (!prefix_[i] && table_[i].first == raw_) {
      state_ = State::Ground;
      seq_.clear();
      raw_.clear();
      EmitKey(table_[i].second);
      return true;
    }
  }
  return false;
}

void KeyDecoder::Reset() {
  state_ = State::Ground;
  seq_.clear();
  raw_.clear();
  utf8Left_ = 0;
  events_.clear();
}

std::vector<InputEvent> KeyDecoder::Take() { return std::exchange(events_, {}); }

void KeyDecoder::EmitKey(std::string key) {
  InputEvent e;
  e.kind = InputEvent::Key;
  e.key = std::move(key);
  events_.push_back(std::move(e));
}

void KeyDecoder::EmitScan(int scan) {
  std::string k(1, '\0');
  k += static_cast<char>(scan);
  EmitKey(std::move(k));
}

void KeyDecoder::EmitMouse(int code, int col, int row, bool release) {
  if (code & 64) return;  // wheel
  InputEvent e;
  e.kind = InputEvent::Mouse;
  e.col = col < 1 ? 1 : col;
  e.row = row < 1 ? 1 : row;
  int bits = code & 3;
  e.button = bits == 0 ? 1 : bits == 2 ? 2 : bits == 1 ? 3 : 0;
  if (code & 32) {
    e.action = InputEvent::Motion;
  } else if (release || bits == 3) {
    e.action = InputEvent::Release;
  } else {
    e.action = InputEvent::Press;
  }
  events_.push_back(std::move(e));
}

void KeyDecoder::Feed(std::string_view bytes) {
  for (char c : bytes) Feed(c);
}

void KeyDecoder::Timeout() {
  if (state_ == State::Table) Replay();  // the table's wait ends: read the bytes as they are
  if (state_ == State::Esc) EmitKey("\x1b");
  state_ = State::Ground;
  seq_.clear();
  raw_.clear();
  utf8Left_ = 0;
}

void KeyDecoder::Ground(unsigned char b) {
  if (b == 0x1b) {
    state_ = State::Esc;
    seq_.clear();
  } else if (b == 0x7f || b == 0x08) {
    EmitKey("\b");
  } else if (b == '\r' || b == '\n') {
    EmitKey("\r");
  } else if (b == 0) {
    // nothing: a key code never starts with a lone 0
  } else if (b < 0x80) {
    EmitKey(std::string(1, static_cast<char>(b)));
  } else if (!utf8_) {
    // an 8-bit terminal: read the byte as Latin-1
    uint8_t c = UnicodeToCp437(b);
    if (c != '?') EmitKey(std::string(1, static_cast<char>(c)));
  } else if (b >= 0xc2 && b <= 0xf4) {
    state_ = State::Utf8;
    seq_.assign(1, static_cast<char>(b));
    utf8Left_ = b < 0xe0 ? 1 : b < 0xf0 ? 2 : 3;
  }
  // any other byte of 128 and above is not the start of a character: dropped
}

void KeyDecoder::Feed(char byte) {
  auto b = static_cast<unsigned char>(byte);
  const bool inSequence = state_ == State::Esc || state_ == State::Csi || state_ == State::Ss3 ||
                          state_ == State::Table;
  if (table_.empty() || !inSequence || tableOff_) {
    Generic(b);
    if (b == 0x1b && state_ == State::Esc) {  // a sequence begins: the table may know it
      raw_.assign(1, '\x1b');
      tableOff_ = false;
    }
    return;
  }
  // A sequence the table may know: its bytes wait while they begin an
  // entry of the table.
  raw_ += static_cast<char>(b);
  if (MatchTable()) return;
  if (TablePrefix()) {
    state_ = State::Table;
    return;
  }
  // Not the table's: read every byte from the Esc on the built-in way.
  Replay();
  tableOff_ = true;
  if (b == 0x1b && state_ == State::Esc) {
    raw_.assign(1, '\x1b');
    tableOff_ = false;
  }
}

bool KeyDecoder::TablePrefix() const {
  for (const auto& entry : table_) {
    if (entry.first.size() > raw_.size() && entry.first.compare(0, raw_.size(), raw_) == 0) {
      return true;
    }
  }
  return false;
}

void KeyDecoder::Replay() {
  std::string bytes = std::exchange(raw_, {});
  state_ = State::Ground;
  seq_.clear();
  for (char c : bytes) Generic(static_cast<unsigned char>(c));
}

// The built-in reading of one byte: each state of a sequence reads its next
// byte its own way.
void KeyDecoder::Generic(unsigned char b) {
  switch (state_) {
    case State::Table:  // only while a table is read; never here
      state_ = State::Ground;
      return;
    case State::Ground: Ground(b); return;
    case State::Esc: AfterEsc(b); return;
    case State::Csi: InCsi(b); return;
    case State::Ss3: InSs3(b); return;
    case State::Skip:
      if (IsParam(b) || IsIntermediate(b)) return;
      state_ = State::Ground;
      if (!IsFinal(b)) Ground(b);
      return;
    case State::X10:
      seq_ += static_cast<char>(b);
      if (seq_.size() == 3) {
        state_ = State::Ground;
        FinishX10();
      }
      return;
    case State::Utf8: InUtf8(b); return;
  }
}

void KeyDecoder::AfterEsc(unsigned char b) {
  if (b == '[') {
    state_ = State::Csi;
    seq_.clear();
  } else if (b == 'O') {
    state_ = State::Ss3;
    seq_.clear();
  } else if (b == 0x1b) {
    EmitKey("\x1b");  // Esc, then perhaps a sequence
  } else {
    // Alt with a key, or noise: no DOS key of ours
    state_ = State::Ground;
    if (b < 0x20 && b != 0x1b) Ground(b);
  }
}

void KeyDecoder::InCsi(unsigned char b) {
  if (seq_.empty() && b == '[') {  // the Linux console's ESC [ [ A .. E
    // GCC 12 warns (-Wrestrict) that this assignment of a short literal may
    // overlap itself: a false positive of its inliner (GCC bug 105329), fixed in
    // later versions.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
    seq_ = "[";
#pragma GCC diagnostic pop
    return;
  }
  if (seq_ == "[") {
    state_ = State::Ground;
    seq_.clear();
    if (b >= 'A' && b <= 'E') EmitScan(scan::kF1 + (b - 'A'));
    return;
  }
  if (IsParam(b) || IsIntermediate(b)) {
    seq_ += static_cast<char>(b);
    if (seq_.size() > kMaxSequence) {  // noise: skip to its end
      state_ = State::Skip;
      seq_.clear();
    }
    return;
  }
  if (IsFinal(b)) {
    state_ = State::Ground;
    FinishCsi(b);
    return;
  }
  // a control byte inside a sequence ends it unread
  state_ = State::Ground;
  seq_.clear();
  Ground(b);
}

void KeyDecoder::InSs3(unsigned char b) {
  if ((b >= '0' && b <= '9') || b == ';') {
    seq_ += static_cast<char>(b);
    if (seq_.size() > kMaxSequence) {
      state_ = State::Ground;
      seq_.clear();
    }
    return;
  }
  state_ = State::Ground;
  if (IsFinal(b)) {
    FinishSs3(b);
  } else {
    seq_.clear();
    Ground(b);
  }
}

void KeyDecoder::InUtf8(unsigned char b) {
  if (b < 0x80 || b > 0xbf) {  // broken character: drop it
    state_ = State::Ground;
    seq_.clear();
    Ground(b);
    return;
  }
  seq_ += static_cast<char>(b);
  if (--utf8Left_ != 0) return;
  state_ = State::Ground;
  auto lead = static_cast<unsigned char>(seq_[0]);
  char32_t cp = lead < 0xe0 ? (lead & 0x1f) : lead < 0xf0 ? (lead & 0x0f) : (lead & 0x07);
  for (size_t i = 1; i < seq_.size(); ++i) {
    cp = (cp << 6) | (static_cast<unsigned char>(seq_[i]) & 0x3f);
  }
  seq_.clear();
  uint8_t c = UnicodeToCp437(cp);
  if (c != '?' && c != 0) EmitKey(std::string(1, static_cast<char>(c)));
}

void KeyDecoder::FinishCsi(unsigned char final) {
  std::string s = std::exchange(seq_, {});
  if (s.empty() && final == 'M') {  // the old X10 mouse report: three bytes follow
    state_ = State::X10;
    return;
  }
  if (!s.empty() && s[0] == '<' && (final == 'M' || final == 'm')) {
    std::vector<int> p;
    if (Params(std::string_view(s).substr(1), p) && p.size() == 3) {
      EmitMouse(p[0], p[1], p[2], final == 'm');
    }
    return;
  }
  std::vector<int> p;
  if (!Params(s, p)) return;  // private or intermediate forms: not keys
  if (final == '~') {
    if (int sc = ScanOfTilde(p[0])) EmitScan(sc);
    return;
  }
  if (final == 'Z') {  // Shift-Tab
    EmitScan(15);
    return;
  }
  // Letters: with no parameters, or "1;modifiers"
  if (!(s.empty() || p[0] == 1)) return;
  if (int sc = ScanOfLetter(final)) EmitScan(sc);
}

void KeyDecoder::FinishSs3(unsigned char final) {
  seq_.clear();
  if (int sc = ScanOfLetter(final)) {
    EmitScan(sc);
    return;
  }
  // the keypad in application mode
  if (final == 'M') {
    EmitKey("\r");
  } else if (final >= 'j' && final <= 'y') {
    static constexpr char kPad[] = "*+,-./0123456789";
    EmitKey(std::string(1, kPad[final - 'j']));
  } else if (final == 'X') {
    EmitKey("=");
  }
}

void KeyDecoder::FinishX10() {
  auto b = [&](size_t i) { return static_cast<unsigned char>(seq_[i]) - 32; };
  int code = b(0), col = b(1), row = b(2);
  seq_.clear();
  EmitMouse(code, col, row, false);
}

}  // namespace q
