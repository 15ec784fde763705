// What the terminal's terminfo entry says: the strings that address the
// cursor, clear the screen, set colours and attributes, show, hide and shape
// the cursor, and the bytes its function and cursor keys send. Read once at
// start-up (kept apart: <term.h> defines macros with everyday names); after
// that everything is plain strings.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace q {

struct TerminalCaps {
  std::string name;  // the terminal type
  int colours = -1;  // colors#, -1 when the entry gives none
  // The cursor address of every cell of the 80 x 25 screen, row by row, one
  // after the other in one string (a few bytes each, where a string apiece
  // would take 32): cell i's runs from ends[i - 1] (0 for the first) to
  // ends[i]. Copies of the caps share it.
  struct CursorAddresses {
    std::string bytes;
    std::vector<uint32_t> ends;
  };
  std::shared_ptr<const CursorAddresses> cursorAt;
  std::string clear;
  std::string sgr0;                 // all attributes off, as the entry says
  std::vector<std::string> fg, bg;  // setaf 0-15 and setab 0-7 ("" none)
  std::string bold, blink, reverse;
  std::string hideCursor, showCursor, veryVisibleCursor;  // civis, cnorm, cvvis
  std::vector<std::string> cursorShape;                   // Ss 0-6 ("" none)
  std::string resetCursorShape;                           // Se
  std::string autoWrapOn, autoWrapOff;                    // smam, rmam
  // The terminal reports the mouse the xterm way (its entry has kmous or XM,
  // or it is of a family that does).
  bool mouse = false;
  // The keys of the entry: the bytes a key sends and its DOS key code.
  std::vector<std::pair<std::string, std::string>> keys;

  // cup(row, col), 1-based.
  std::string_view CursorAt(int row, int col) const {
    const auto i = static_cast<size_t>((row - 1) * 80 + (col - 1));
    const uint32_t from = i == 0 ? 0 : cursorAt->ends[i - 1];
    return std::string_view(cursorAt->bytes).substr(from, cursorAt->ends[i] - from);
  }
};

// The description of the terminal type `term` from its terminfo entry.
// False, with a message for the user in `error`, when there is no entry or
// the terminal cannot address the cursor (TERM=dumb).
bool LoadTerminalCaps(const std::string& term, TerminalCaps& caps, std::string& error);

// An ANSI (ECMA-48) terminal as xterm-256color describes it, without reading
// terminfo: for the painter's tests and as the painter's default.
TerminalCaps AnsiCaps();

}  // namespace q
