// Draws the 80 x 25 cell grid on a terminal: code page 437 bytes as Unicode
// glyphs (or ASCII look-alikes when the terminal cannot show them), DOS
// attributes as the terminal's colours, and only the cells that changed since
// the last frame, with the strings of the terminal's terminfo entry. Pure: it
// builds the bytes, the terminal backend writes them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/terminfo.h"

namespace q {

// How the terminal takes colours.
enum class ColourMode {
  Eight,    // 8 colours: the bright foregrounds as bold
  Sixteen,  // the 16 ANSI colours (SGR 30-37, 90-97, 40-47)
  Direct,   // 24-bit colour: the DOS palette's own shades
};

// From terminfo's colour count and the COLORTERM variable.
ColourMode ColourModeFor(int terminfoColours, std::string_view colorterm);

// The ANSI colour number (0-7) of a DOS colour 0-7.
int AnsiOfDos(int dos);

// The full select-graphic-rendition sequence for a DOS attribute on an ANSI
// terminal.
std::string SgrFor(uint8_t attr, ColourMode mode);

// The printable ASCII character that looks most like a code page 437 glyph.
char AsciiLookalike(uint8_t cp437);

// The 24-bit colour (0xRRGGBB) of a DOS colour 0-15: the palette of the
// PC's colour text modes.
uint32_t DosRgb(int colour);

// The attribute the text-mode pointer gives the cell under it: both colours
// inverted (exclusive-or 7), intensity and blink cleared.
uint8_t PointerAttr(uint8_t attr);

class Painter {
 public:
  // An ANSI terminal (as xterm-256color describes it).
  Painter(ColourMode mode, bool utf8) : Painter(mode, utf8, AnsiCaps()) {}
  // The terminal the entry describes. With 8 colours the bright foregrounds
  // are bold; without colours, a background other than black is reverse
  // video. Where every attribute string of the entry is one plain SGR
  // sequence, an attribute change is sent as one sequence of them all.
  Painter(ColourMode mode, bool utf8, TerminalCaps caps);

  // The bytes that bring the terminal from the last painted frame to this
  // one: changed cells, then the cursor. Nothing when nothing changed.
  std::string Paint(const CellGrid& cells, int cursorRow, int cursorCol, CursorShape cursor);
  // The terminal's contents are unknown (start, resize, resume): the next
  // Paint clears the terminal and draws every cell.
  void Invalidate() {
    valid_ = false;
    shown_ = -1;
  }
  bool Valid() const { return valid_; }

  // The glyph of a cell byte as this painter sends it.
  std::string Glyph(uint8_t cp437) const;
  // The bytes that give the terminal a DOS attribute.
  const std::string& Sgr(uint8_t attr) const { return sgr_[attr]; }

 private:
  // The bytes for the cells: every cell after a clear (full), or only those
  // that differ from the last frame; attr, row and col follow the terminal.
  std::string CellBytes(const CellGrid& cells, bool full, int& attr, int& row, int& col,
                        bool& drew) const;

  std::string BuildSgr(uint8_t attr) const;
  void MoveTo(std::string& out, int row, int col) const { out += caps_.CursorAt(row, col); }

  ColourMode mode_;
  bool utf8_;
  TerminalCaps caps_;
  bool merge_ = false;       // attribute strings merge into one SGR sequence
  std::string clearPrefix_;  // attributes off and the screen cleared
  std::array<std::string, 256> sgr_;
  bool valid_ = false;
  CellGrid last_{};
  int attr_ = -1;          // the terminal's current attribute (-1 unknown)
  int row_ = 0, col_ = 0;  // the terminal's cursor (0 unknown)
  int cursorRow_ = 0, cursorCol_ = 0;
  int shown_ = -1;  // CursorShape last sent (-1 unknown)
};

}  // namespace q
