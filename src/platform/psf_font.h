// Console fonts in the PSF formats of the Linux console (PSF1 and PSF2,
// plain or gzip-compressed, as /usr/share/consolefonts/ holds them), and the
// 256 glyphs of code page 437 taken from one: by the font's own order when it
// is the code page's, otherwise through the font's Unicode table.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace q {

// A font file that cannot be used: the message names the file.
struct FontError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct PsfFont {
  int glyphCount = 0;
  int width = 0;
  int height = 0;
  int bytesPerRow = 0;
  std::vector<uint8_t> bitmaps;                // glyph after glyph, rows top down, bit 7 leftmost
  std::vector<std::vector<char32_t>> unicode;  // per glyph its code points; empty: no table

  // Whether pixel (x, y) of a glyph is set.
  bool Pixel(int glyph, int x, int y) const {
    const size_t at =
        (static_cast<size_t>(glyph) * static_cast<size_t>(height) + static_cast<size_t>(y)) *
            static_cast<size_t>(bytesPerRow) +
        static_cast<size_t>(x / 8);
    return (bitmaps[at] & (0x80 >> (x % 8))) != 0;
  }
};

// The font the window shows: the VGA font in code page 437 order of Debian's
// console-data package (the kbd project's console fonts).
inline constexpr const char* kConsoleFontPath = "/usr/share/consolefonts/default8x16.psf.gz";
inline constexpr const char* kConsoleFontPackage = "console-data";

// Reads PSF1 or PSF2 from memory; `path` names the file in the errors.
PsfFont ParsePsf(std::string_view bytes, const std::string& path);
// Reads a font file, gzip-compressed or not.
PsfFont ReadPsfFile(const std::string& path);

// For each code page 437 byte, the glyph of the font that shows it.
std::array<int, 256> Cp437GlyphIndex(const PsfFont& font);

// The code page 437 glyphs of an 8 x 16 font: 16 rows of 8 pixels per byte,
// bit 7 leftmost.
using VgaGlyphs = std::array<std::array<uint8_t, 16>, 256>;
VgaGlyphs VgaGlyphsOf(const PsfFont& font, const std::string& path);

// ReadPsfFile and VgaGlyphsOf in one; a missing font is MissingFontMessage.
VgaGlyphs LoadVgaFont(const std::string& path);
// The font is not there; for the default font the message names the package
// that brings it.
std::string MissingFontMessage(const std::string& path);

}  // namespace q
