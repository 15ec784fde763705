/*
 * Builds the byte strings that make a terminal show the cell grid. The constructor turns each of
 * the 256 attributes into a ready string once, and Paint then walks the cells, compares them with
 * the last frame and joins moves, attribute strings and glyphs. Between calls the painter
 * remembers the attribute and cursor position the terminal was left with, and leaves out what is
 * already in force. That memory holds only if each returned string reaches the terminal whole and
 * in order; otherwise Invalidate must come before the next Paint.
 */
#include "platform/painter.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/cp437.h"

namespace q {

namespace {

// DOS keeps blue in bit 0 and red in bit 2, ANSI the other way round, so the table swaps those two
// bits: DOS 1 (blue) becomes 4, DOS 3 (cyan) becomes 6, and 2, 5 and 7 stay.
constexpr int kDosToAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The DOS palette as 24-bit colours.
constexpr uint32_t kPalette[16] = {0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa,
                                   0xaa5500, 0xaaaaaa, 0x555555, 0x5555ff, 0x55ff55, 0x55ffff,
                                   0xff5555, 0xff55ff, 0xffff55, 0xffffff};

// Look-alikes for bytes 0-31 and 127-255 (32-126 are themselves).
constexpr char kLow[33] = " oo*****#o#mfdd*><|!PS_|^v><L-^v";
constexpr char kHigh[129] =
    "CueaaaaceeeiiiAA"   // 80
    "EaAooouuyOUcLYPf"   // 90
    "aiounNao?--%%!<>"   // a0
    ".:#|++++++|+++++"   // b0
    "++++-++++++++=++"   // c0
    "+++++++++++#####"   // d0
    "aBGpSsutFTOd8oen"   // e0
    "=+><()/~o..vn2# ";  // f0

void AppendNumber(std::string& out, int n) { out += std::to_string(n); }

void AppendRgb(std::string& out, uint32_t rgb) {
  AppendNumber(out, static_cast<int>((rgb >> 16) & 0xff));
  out += ';';
  AppendNumber(out, static_cast<int>((rgb >> 8) & 0xff));
  out += ';';
  AppendNumber(out, static_cast<int>(rgb & 0xff));
}

// The parameters of a plain SGR sequence ("\x1b[97m" -> "97"); false for
// anything else.
bool SgrParams(std::string_view s, std::string& params) {
  // The size test also keeps size() - 3 from wrapping. "\x1b[m" passes with empty parameters; on
  // false `params` is left as it was.
  if (s.size() < 3 || s.substr(0, 2) != "\x1b[" || s.back() != 'm') return false;
  std::string_view mid = s.substr(2, s.size() - 3);
  for (char c : mid) {
    if (!((c >= '0' && c <= '9') || c == ';')) return false;
  }
  params = mid;
  return true;
}

// sgr0 without what only chooses the ASCII character set (the program never
// chooses another): "\x1b(B\x1b[m" and "\x1b[m\x0f" are "\x1b[m".
std::string_view ResetCore(std::string_view sgr0) {
  if (sgr0.substr(0, 3) == "\x1b(B") sgr0.remove_prefix(3);
  if (!sgr0.empty() && sgr0.back() == '\x0f') sgr0.remove_suffix(1);
  return sgr0;
}

}  // namespace

// COLORTERM wins over the terminfo count. A count of 256 still gives Sixteen, since nothing here
// uses the larger palette.
ColourMode ColourModeFor(int terminfoColours, std::string_view colorterm) {
  if (colorterm == "truecolor" || colorterm == "24bit") return ColourMode::Direct;
  if (terminfoColours >= 16) return ColourMode::Sixteen;
  return ColourMode::Eight;
}

int AnsiOfDos(int dos) { return kDosToAnsi[dos & 7]; }

uint32_t DosRgb(int colour) { return kPalette[colour & 15]; }

// The leading 0 drops whatever was set before, so a sequence never depends on the previous one.
// Attribute 0x1E (14 on 1) gives "\x1b[0;93;44m" with sixteen colours and "\x1b[0;1;33;44m" with
// eight; there the bold must follow the 0, which would cancel it.
std::string SgrFor(uint8_t attr, ColourMode mode) {
  int fg = attr & 15;
  int bg = (attr >> 4) & 7;
  bool blink = (attr & 128) != 0;
  std::string out = "\x1b[0;";
  switch (mode) {
    case ColourMode::Direct:
      out += "38;2;";
      AppendRgb(out, kPalette[fg]);
      out += ";48;2;";
      AppendRgb(out, kPalette[bg]);
      break;
    case ColourMode::Sixteen:
      AppendNumber(out, (fg < 8 ? 30 : 90) + kDosToAnsi[fg & 7]);
      out += ';';
      AppendNumber(out, 40 + kDosToAnsi[bg]);
      break;
    case ColourMode::Eight:
      if (fg >= 8) out += "1;";
      AppendNumber(out, 30 + kDosToAnsi[fg & 7]);
      out += ';';
      AppendNumber(out, 40 + kDosToAnsi[bg]);
      break;
  }
  if (blink) out += ";5";
  out += 'm';
  return out;
}

char AsciiLookalike(uint8_t c) {
  if (c < 32) return kLow[c];
  if (c < 127) return static_cast<char>(c);
  if (c == 127) return '^';
  return kHigh[c - 128];
}

// The final & 7 drops the intensity bit, and bit 7 is never copied: 0x07 becomes 0x70, and 0x1E
// becomes 0x61.
uint8_t PointerAttr(uint8_t attr) {
  int fg = ((attr & 15) ^ 7) & 7;
  int bg = (((attr >> 4) & 7) ^ 7) & 7;
  return static_cast<uint8_t>(bg * 16 + fg);
}

Painter::Painter(ColourMode mode, bool utf8, TerminalCaps caps)
    : mode_(mode), utf8_(utf8), caps_(std::move(caps)) {
  // One SGR sequence for a whole attribute when every piece is plain SGR.
  std::string_view core = ResetCore(caps_.sgr0);
  std::string p;
  // Merging needs a plain reset to start from; the loops below can only turn it off. An empty
  // string does no harm, as it adds nothing to a sequence.
  merge_ = core == "\x1b[m" || core == "\x1b[0m";
  for (const std::string* piece : {&caps_.bold, &caps_.blink, &caps_.reverse}) {
    if (!piece->empty() && !SgrParams(*piece, p)) merge_ = false;
  }
  for (const auto& list : {caps_.fg, caps_.bg}) {
    for (const std::string& piece : list) {
      if (!piece.empty() && !SgrParams(piece, p)) merge_ = false;
    }
  }
  // Attributes go off before the clear because many terminals fill erased cells with the current
  // background colour.
  clearPrefix_ = (merge_ ? std::string(core) : caps_.sgr0) + caps_.clear;
  // BuildSgr reads merge_, so this loop has to follow the checks above.
  for (int a = 0; a < 256; ++a) sgr_[static_cast<size_t>(a)] = BuildSgr(static_cast<uint8_t>(a));
}

std::string Painter::BuildSgr(uint8_t attr) const {
  const int fg = attr & 15;
  const int bg = (attr >> 4) & 7;
  const bool blink = (attr & 128) != 0;
  const bool colours = mode_ == ColourMode::Direct || (!caps_.fg.empty() && !caps_.bg.empty());
  std::vector<std::string> pieces;  // the strings of the entry, in order
  std::string direct;
  auto add = [&](const std::string& s) {
    if (!s.empty()) pieces.push_back(s);
  };
  if (mode_ == ColourMode::Direct) {
    direct = "38;2;";
    AppendRgb(direct, kPalette[fg]);
    direct += ";48;2;";
    AppendRgb(direct, kPalette[bg]);
    pieces.push_back("\x1b[" + direct + "m");
  } else if (colours) {
    // The mode alone is not enough: an entry with fewer than 16 foregrounds falls back to bold
    // plus the base colour, which also keeps the index in range. With sixteen, DOS 9 picks entry 8
    // + 4 = 12.
    const bool sixteen = mode_ == ColourMode::Sixteen && caps_.fg.size() >= 16;
    if (!sixteen && fg >= 8) add(caps_.bold);
    add(sixteen ? caps_.fg[static_cast<size_t>(fg < 8 ? kDosToAnsi[fg] : 8 + kDosToAnsi[fg & 7])]
                : caps_.fg[static_cast<size_t>(kDosToAnsi[fg & 7])]);
    add(caps_.bg[static_cast<size_t>(kDosToAnsi[bg])]);
  } else {
    // No colours: bright is bold, a coloured background reverse video.
    if (fg >= 8) add(caps_.bold);
    if (bg != 0) add(caps_.reverse);
  }
  if (blink) add(caps_.blink);

  std::string out;
  if (merge_) {
    out = "\x1b[0";
    std::string params;
    for (const std::string& piece : pieces) {
      // A piece without parameters is skipped, because an empty parameter counts as 0 and would
      // reset the pieces before it.
      if (SgrParams(piece, params) && !params.empty()) out += ";" + params;
    }
    out += 'm';
  } else {
    out = caps_.sgr0;
    for (const std::string& piece : pieces) out += piece;
  }
  return out;
}

std::string Painter::Glyph(uint8_t c) const {
  if (!utf8_) return std::string(1, AsciiLookalike(c));
  if (c == 0) return " ";
  std::string out;
  AppendUtf8(out, Cp437ToUnicode(c));
  return out;
}

// `attr`, `row` and `col` come in as what the terminal has and go out as what it will have after
// these bytes. A glyph moves the cursor one column on, so a run of changed cells in a row costs
// one move, and one attribute string if they share the attribute.
std::string Painter::CellBytes(const CellGrid& cells, bool full, int& attr, int& row, int& col,
                               bool& drew) const {
  std::string out;
  if (full) {
    out += clearPrefix_;
    // No cell's attribute equals -1, so the first cell sends its own. The clear string also brings
    // the cursor home, hence row 1, column 1.
    attr = -1;
    row = 1;
    col = 1;
  }
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kCols; ++c) {
      const Cell& cell = cells[(r - 1) * kCols + (c - 1)];
      if (!full && cell == last_[(r - 1) * kCols + (c - 1)]) continue;
      if (row != r || col != c) MoveTo(out, r, c);
      if (attr != cell.attr) {
        out += sgr_[cell.attr];
        attr = cell.attr;
      }
      out += Glyph(cell.ch);
      drew = true;
      row = r;
      // Terminals differ in where the cursor stands after the last column is written. Column 0
      // matches no cell, so the next one drawn gets an explicit move.
      col = c < kCols ? c + 1 : 0;  // after the last column: unknown
    }
  }
  return out;
}

std::string Painter::Paint(const CellGrid& cells, int cursorRow, int cursorCol,
                           CursorShape cursor) {
  bool drew = false;
  std::string out = CellBytes(cells, !valid_, attr_, row_, col_, drew);
  // valid_ still tells of the frame before this one: if it was false, `out` is already a full
  // repaint and there is nothing to compare.
  if (valid_ && out.size() > 2000) {
    // A change of nearly every cell can cost more than painting the frame
    // afresh; then send whichever is smaller.
    int attr = -1, row = 0, col = 0;
    bool drewAll = false;
    // The full version works on local copies, so the tracked state changes only if it is chosen.
    // `drew` needs no update: a partial result this long has drawn cells already.
    std::string whole = CellBytes(cells, true, attr, row, col, drewAll);
    if (whole.size() < out.size()) {
      out = std::move(whole);
      attr_ = attr;
      row_ = row;
      col_ = col;
    }
  }
  // Both CellBytes calls compare with or replace the old frame, so it may be overwritten only now.
  last_ = cells;
  valid_ = true;

  if (cursor == CursorShape::Hidden) {
    if (shown_ != static_cast<int>(CursorShape::Hidden)) out += caps_.hideCursor;
  } else {
    const bool wasHidden = shown_ < 0 || shown_ == static_cast<int>(CursorShape::Hidden);
    // Cursor positions are recorded even while it is hidden, but no move is sent then. Without the
    // wasHidden test, a cursor moved while hidden and then shown at that same place would appear
    // where the last glyph ended.
    if (drew || cursorRow != cursorRow_ || cursorCol != cursorCol_ || wasHidden) {
      if (row_ != cursorRow || col_ != cursorCol) MoveTo(out, cursorRow, cursorCol);
      row_ = cursorRow;
      col_ = cursorCol;
    }
    if (shown_ != static_cast<int>(cursor)) {
      // a blinking underline or block, as a PC's text cursor
      const bool block = cursor == CursorShape::Block;
      // A shape string does not make a hidden cursor visible, so the show string goes first.
      // Without shape strings, the show string also serves to turn a block back into the normal
      // cursor.
      if (!caps_.cursorShape.empty()) {
        if (wasHidden) out += caps_.showCursor;
        out += caps_.cursorShape[block ? 1 : 3];
      } else {
        out +=
            block && !caps_.veryVisibleCursor.empty() ? caps_.veryVisibleCursor : caps_.showCursor;
      }
    }
  }
  shown_ = static_cast<int>(cursor);
  cursorRow_ = cursorRow;
  cursorCol_ = cursorCol;
  return out;
}

}  // namespace q
