#include "platform/painter.h"

#include <string>

#include "platform/cp437.h"

namespace q {

namespace {

constexpr int kDosToAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The DOS palette as 24-bit colours.
constexpr uint32_t kPalette[16] = {
    0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
    0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff};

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

void MoveTo(std::string& out, int row, int col) {
  out += "\x1b[";
  AppendNumber(out, row);
  out += ';';
  AppendNumber(out, col);
  out += 'H';
}

}  // namespace

ColourMode ColourModeFor(int terminfoColours, std::string_view colorterm) {
  if (colorterm == "truecolor" || colorterm == "24bit") return ColourMode::Direct;
  if (terminfoColours >= 16) return ColourMode::Sixteen;
  return ColourMode::Eight;
}

int AnsiOfDos(int dos) { return kDosToAnsi[dos & 7]; }

uint32_t DosRgb(int colour) { return kPalette[colour & 15]; }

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

uint8_t PointerAttr(uint8_t attr) {
  int fg = ((attr & 15) ^ 7) & 7;
  int bg = (((attr >> 4) & 7) ^ 7) & 7;
  return static_cast<uint8_t>(bg * 16 + fg);
}

std::string Painter::Glyph(uint8_t c) const {
  if (!utf8_) return std::string(1, AsciiLookalike(c));
  if (c == 0) return " ";
  std::string out;
  AppendUtf8(out, Cp437ToUnicode(c));
  return out;
}

std::string Painter::CellBytes(const CellGrid& cells, bool full, int& attr, int& row, int& col,
                               bool& drew) const {
  std::string out;
  if (full) {
    out += "\x1b[0m\x1b[H\x1b[2J";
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
        out += SgrFor(cell.attr, mode_);
        attr = cell.attr;
      }
      out += Glyph(cell.ch);
      drew = true;
      row = r;
      col = c < kCols ? c + 1 : 0;  // after the last column: unknown
    }
  }
  return out;
}

std::string Painter::Paint(const CellGrid& cells, int cursorRow, int cursorCol,
                           CursorShape cursor) {
  bool drew = false;
  std::string out = CellBytes(cells, !valid_, attr_, row_, col_, drew);
  if (valid_ && out.size() > 2000) {
    // A change of nearly every cell can cost more than painting the frame
    // afresh; then send whichever is smaller.
    int attr = -1, row = 0, col = 0;
    bool drewAll = false;
    std::string whole = CellBytes(cells, true, attr, row, col, drewAll);
    if (whole.size() < out.size()) {
      out = std::move(whole);
      attr_ = attr;
      row_ = row;
      col_ = col;
    }
  }
  last_ = cells;
  valid_ = true;

  if (cursor == CursorShape::Hidden) {
    if (shown_ != static_cast<int>(CursorShape::Hidden)) out += "\x1b[?25l";
  } else {
    if (drew || cursorRow != cursorRow_ || cursorCol != cursorCol_ ||
        shown_ == static_cast<int>(CursorShape::Hidden) || shown_ < 0) {
      if (row_ != cursorRow || col_ != cursorCol) MoveTo(out, cursorRow, cursorCol);
      row_ = cursorRow;
      col_ = cursorCol;
    }
    if (shown_ != static_cast<int>(cursor)) {
      // a blinking underline or block, as a PC's text cursor
      out += cursor == CursorShape::Block ? "\x1b[1 q" : "\x1b[3 q";
      if (shown_ < 0 || shown_ == static_cast<int>(CursorShape::Hidden)) out += "\x1b[?25h";
    }
  }
  shown_ = static_cast<int>(cursor);
  cursorRow_ = cursorRow;
  cursorCol_ = cursorCol;
  return out;
}

}  // namespace q
