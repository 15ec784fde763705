/*
 * Turns a terminfo entry into plain strings that outlive it. LoadTerminalCaps makes the named
 * entry curses' current terminal, looks its capabilities up through Raw, Str and Param, then drops
 * the entry and puts the previous terminal back. Those helpers read whatever terminal is current,
 * so they work only between setupterm and del_curterm. AnsiCaps fills the same struct from fixed
 * strings without touching curses, and both build their cursor table with CursorAddressesOf.
 */
#include "platform/terminfo.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>
#include <string_view>

#include "common/shown_text.h"
#include "platform/key_decoder.h"

namespace q {

namespace {

// Padding ("$<5>", "$<2/*>") is for terminals of another age: dropped.
std::string WithoutPadding(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '$' && i + 1 < s.size() && s[i + 1] == '<') {
      size_t end = s.find('>', i);
      // Without a closing '>' the "$<" is ordinary text and is kept. In "a$<5>b" end is 4, the
      // loop's ++i steps past the '>', and "ab" is left.
      if (end != std::string_view::npos) {
        i = end;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

// tigetstr answers null for a capability the entry lacks and -1 for a name that is no string
// capability; both become nullptr. The pointer belongs to the current entry and dies with
// del_curterm, which is why Str and Param hand out copies.
const char* Raw(const char* cap) {
  char* s = tigetstr(const_cast<char*>(cap));
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return nullptr;
  return s;
}

std::string Str(const char* cap) {
  const char* s = Raw(cap);
  return s ? WithoutPadding(s) : std::string();
}

// Capabilities with one parameter, such as setaf, leave p2 at 0. The expanded text is copied at
// once, because curses owns the buffer it comes in.
std::string Param(const char* cap, int p1, int p2 = 0) {
  const char* s = Raw(cap);
  if (s == nullptr) return {};
  const char* out = tiparm(s, p1, p2);
  return out ? WithoutPadding(out) : std::string();
}

// A DOS extended key is two bytes, a zero and the scan code. The zero is made by count, since a
// "\0" literal would be read as an empty string.
std::string ScanKey(int scan) {
  std::string k(1, '\0');
  k += static_cast<char>(scan);
  return k;
}

struct KeyCap {
  const char* cap;
  int scan;  // 0: Enter
};
constexpr KeyCap kKeyCaps[] = {
    {"kf1", scan::kF1},      {"kf2", scan::kF2},        {"kf3", scan::kF3},
    {"kf4", scan::kF4},      {"kf5", scan::kF5},        {"kf6", scan::kF6},
    {"kf7", scan::kF7},      {"kf8", scan::kF8},        {"kf9", scan::kF9},
    {"kf10", scan::kF10},    {"kf11", scan::kF11},      {"kf12", scan::kF12},
    {"kcuu1", scan::kUp},    {"kcud1", scan::kDown},    {"kcub1", scan::kLeft},
    {"kcuf1", scan::kRight}, {"khome", scan::kHome},    {"kend", scan::kEnd},
    {"kpp", scan::kPgUp},    {"knp", scan::kPgDn},      {"kich1", scan::kIns},
    {"kdch1", scan::kDel},   {"kcbt", scan::kShiftTab}, {"kent", 0},
};

// Terminal families that speak xterm's mouse reports even where an entry
// does not say so.
bool MouseFamily(std::string_view name) {
  constexpr std::string_view kFamilies[] = {
      "xterm", "screen", "tmux", "rxvt",  "vte",    "gnome", "konsole", "alacritty",
      "kitty", "foot",   "st",   "putty", "mintty", "iterm", "wezterm", "contour"};
  // The family is what precedes the first '-': "xterm-256color" gives "xterm". A name without one
  // is compared whole, as find's npos makes substr take everything.
  std::string_view family = name.substr(0, name.find('-'));
  for (std::string_view f : kFamilies) {
    if (family == f) return true;
  }
  return false;
}

// The cursor addresses of the 25 x 80 cells, address(row, col) 1-based.
template <typename Address>
std::shared_ptr<const TerminalCaps::CursorAddresses> CursorAddressesOf(Address address) {
  auto table = std::make_shared<TerminalCaps::CursorAddresses>();
  table->ends.reserve(25 * 80);
  // CursorAt computes its index as (row - 1) * 80 + (col - 1), so rows must stay the outer loop.
  // Each end is noted after its address is appended: with AnsiCaps the first address takes 6
  // bytes, so ends begins 6, 12.
  for (int r = 1; r <= 25; ++r) {
    for (int col = 1; col <= 80; ++col) {
      table->bytes += address(r, col);
      table->ends.push_back(static_cast<uint32_t>(table->bytes.size()));
    }
  }
  table->bytes.shrink_to_fit();
  return table;
}

}  // namespace

bool LoadTerminalCaps(const std::string& term, TerminalCaps& caps, std::string& error) {
  if (term.empty()) {
    error =
        "TERM is not set: QUENTARO needs to know the terminal's type (for example "
        "TERM=xterm-256color)";
    return false;
  }
  // setupterm replaces the current terminal, so the previous one is kept and set again on the
  // failing and the succeeding path alike.
  TERMINAL* saved = cur_term;
  // Passing a place for the error makes setupterm return; with a null pointer it would print a
  // message and exit the program.
  int err = 0;
  // The entry is only read here, never used to drive the terminal.
  if (setupterm(term.c_str(), STDOUT_FILENO, &err) != OK) {
    set_curterm(saved);
    error = "the terminal type '" + QuotedText(term) +
            "' is not known here (no terminfo entry); set TERM to the terminal's type, for "
            "example TERM=xterm-256color";
    return false;
  }
  TerminalCaps c;
  c.name = term;
  // A hardcopy terminal (hc) is refused even if it has cup. tigetflag gives 0 or -1 when the flag
  // is not set, hence <= 0. The refusal is reported only after the entry has been released below.
  bool ok = Raw("cup") != nullptr && tigetflag(const_cast<char*>("hc")) <= 0;
  if (ok) {
    c.colours = tigetnum(const_cast<char*>("colors"));
    if (c.colours < 0) c.colours = -1;
    // cup counts rows and columns from 0, the table from 1.
    c.cursorAt = CursorAddressesOf([](int r, int col) { return Param("cup", r - 1, col - 1); });
    c.clear = Str("clear");
    c.sgr0 = Str("sgr0");
    // Colours are taken only when both setters exist; otherwise fg and bg stay empty. An 8-colour
    // entry gets 8 foregrounds, a 256-colour one 16.
    if (Raw("setaf") != nullptr && Raw("setab") != nullptr && c.colours >= 8) {
      int fgCount = c.colours >= 16 ? 16 : 8;
      for (int i = 0; i < fgCount; ++i) c.fg.push_back(Param("setaf", i));
      for (int i = 0; i < 8; ++i) c.bg.push_back(Param("setab", i));
    }
    c.bold = Str("bold");
    c.blink = Str("blink");
    c.reverse = Str("rev");
    c.hideCursor = Str("civis");
    c.showCursor = Str("cnorm");
    c.veryVisibleCursor = Str("cvvis");
    if (Raw("Ss") != nullptr) {
      for (int i = 0; i <= 6; ++i) c.cursorShape.push_back(Param("Ss", i));
    }
    c.resetCursorShape = Str("Se");
    c.autoWrapOn = Str("smam");
    c.autoWrapOff = Str("rmam");
    // Kept for the key loop as well: a key whose bytes equal the mouse report's prefix is left out
    // there, so that it is not listed as a key.
    std::string mouseKey = Str("kmous");
    c.mouse = !mouseKey.empty() || Raw("XM") != nullptr || MouseFamily(term);
    for (const KeyCap& k : kKeyCaps) {
      std::string bytes = Str(k.cap);
      // Only escape sequences: single bytes are keys of their own already.
      if (bytes.size() < 2 || bytes[0] != '\x1b' || bytes == mouseKey) continue;
      c.keys.emplace_back(bytes, k.scan ? ScanKey(k.scan) : std::string("\r"));
    }
  }
  // Must follow the last lookup; c holds copies by now and does not need the entry.
  del_curterm(cur_term);
  set_curterm(saved);
  if (!ok) {
    error = "the terminal type '" + QuotedText(term) +
            "' cannot move the cursor; QUENTARO needs a full-screen terminal (for example "
            "TERM=xterm-256color)";
    return false;
  }
  // The caller's caps change only here, so a failed load leaves them as they were.
  caps = std::move(c);
  return true;
}

TerminalCaps AnsiCaps() {
  TerminalCaps c;
  c.name = "ansi";
  c.colours = 256;
  c.cursorAt = CursorAddressesOf(
      [](int r, int col) { return "\x1b[" + std::to_string(r) + ";" + std::to_string(col) + "H"; });
  c.clear = "\x1b[H\x1b[2J";
  c.sgr0 = "\x1b(B\x1b[m";
  for (int i = 0; i < 16; ++i) {
    // The bright half has its own codes: i = 7 gives 37, i = 8 gives 90.
    c.fg.push_back("\x1b[" + std::to_string(i < 8 ? 30 + i : 90 + i - 8) + "m");
  }
  for (int i = 0; i < 8; ++i) c.bg.push_back("\x1b[" + std::to_string(40 + i) + "m");
  c.bold = "\x1b[1m";
  c.blink = "\x1b[5m";
  c.reverse = "\x1b[7m";
  c.hideCursor = "\x1b[?25l";
  c.showCursor = "\x1b[?12l\x1b[?25h";
  c.veryVisibleCursor = "\x1b[?12;25h";
  for (int i = 0; i <= 6; ++i) c.cursorShape.push_back("\x1b[" + std::to_string(i) + " q");
  c.resetCursorShape = "\x1b[2 q";
  c.autoWrapOn = "\x1b[?7h";
  c.autoWrapOff = "\x1b[?7l";
  c.mouse = true;
  return c;
}

}  // namespace q
