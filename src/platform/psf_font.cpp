/*
 * Loads a PSF1 or PSF2 console font, plain or gzipped, and puts its glyphs in code page 437 order.
 * LoadVgaFont runs the whole path: ReadPsfFile unpacks the bytes, ParsePsf checks the header and
 * copies the bitmaps and the Unicode table, Cp437GlyphIndex chooses a glyph for each byte, and
 * VgaGlyphsOf copies those bitmaps out. A font that cannot be used ends in a FontError that names
 * the path. No state is kept between calls.
 */
#include "platform/psf_font.h"

#include <sys/stat.h>
#include <zlib.h>
#include <cerrno>
#include <cstring>

#include "common/shown_text.h"
#include "platform/cp437.h"

namespace q {

namespace {

constexpr size_t kLargestFile = 8u << 20;  // no console font comes near it

// The caller makes sure that four bytes are there. Going through uint8_t keeps a byte above 127
// from being sign-extended: 72 B5 4A 86 (hex) reads as 0x864AB572 on any host.
uint32_t Le32(std::string_view b, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

[[noreturn]] void NotPsf(const std::string& path, const std::string& why) {
  throw FontError(QuotedText(path) + " is not a PSF console font (" + why + ")");
}

// PSF1's table: 16-bit code points per glyph, 0xFFFF after each glyph's;
// 0xFFFE starts the glyph's sequences of combined characters, which the
// screen never needs.
void ReadPsf1Table(std::string_view t, PsfFont& f) {
  // glyphCount must be set before this. Glyphs that a short table does not reach keep an empty
  // list, but the outer vector is no longer empty, which is how Cp437GlyphIndex knows that the
  // font has a table.
  f.unicode.assign(static_cast<size_t>(f.glyphCount), {});
  size_t at = 0;
  for (int g = 0; g < f.glyphCount && at + 1 < t.size(); ++g) {
    bool sequences = false;
    while (at + 1 < t.size()) {
      const unsigned v =
          static_cast<uint8_t>(t[at]) | static_cast<unsigned>(static_cast<uint8_t>(t[at + 1])) << 8;
      at += 2;
      if (v == 0xFFFF) break;
      // The flag holds until the glyph's 0xFFFF: of 0x0041, 0xFFFE, 0x0041, 0x030A, 0xFFFF only
      // the first is kept.
      if (v == 0xFFFE) sequences = true;
      if (!sequences) f.unicode[static_cast<size_t>(g)].push_back(v);
    }
  }
}

// PSF2's table: UTF-8 per glyph, 0xFF after each glyph's, 0xFE before its
// sequences.
void ReadPsf2Table(std::string_view t, PsfFont& f) {
  f.unicode.assign(static_cast<size_t>(f.glyphCount), {});
  size_t at = 0;
  for (int g = 0; g < f.glyphCount && at < t.size(); ++g) {
    bool sequences = false;
    while (at < t.size()) {
      const auto b = static_cast<uint8_t>(t[at++]);
      if (b == 0xFF) break;
      if (b == 0xFE) {
        sequences = true;
        continue;
      }
      // The lead byte gives the top bits and the number of bytes to follow: for E2 96 88, cp
      // starts at 2 with two more to come, becomes 0x96 and ends as 0x2588.
      char32_t cp = b;
      int more = 0;
      if (b >= 0xF0) {
        cp = b & 0x07;
        more = 3;
      } else if (b >= 0xE0) {
        cp = b & 0x0F;
        more = 2;
      } else if (b >= 0xC0) {
        cp = b & 0x1F;
        more = 1;
      } else if (b >= 0x80) {
        continue;  // a stray continuation byte
      }
      for (; more > 0 && at < t.size(); --more) {
        const auto c = static_cast<uint8_t>(t[at]);
        // A byte that continues nothing is left unread, so an 0xFF after a cut character still
        // ends the glyph.
        if ((c & 0xC0) != 0x80) break;
        cp = (cp << 6) | (c & 0x3F);
        ++at;
      }
      // If more is above 0 the character was cut short, and it is dropped.
      if (!sequences && more == 0) f.unicode[static_cast<size_t>(g)].push_back(cp);
    }
  }
}

}  // namespace

PsfFont ParsePsf(std::string_view b, const std::string& path) {
  PsfFont f;
  if (b.size() >= 4 && static_cast<uint8_t>(b[0]) == 0x36 && static_cast<uint8_t>(b[1]) == 0x04) {
    const auto mode = static_cast<uint8_t>(b[2]);
    f.glyphCount = (mode & 0x01) ? 512 : 256;
    f.width = 8;
    f.height = static_cast<uint8_t>(b[3]);
    f.bytesPerRow = 1;
    if (f.height == 0) NotPsf(path, "its glyphs have no height");
    // One byte a row: 256 glyphs of height 16 take 4096 bytes, so the file needs at least 4100
    // with its header.
    const size_t data = static_cast<size_t>(f.glyphCount) * static_cast<size_t>(f.height);
    if (b.size() < 4 + data) NotPsf(path, "the file ends inside its glyphs");
    f.bitmaps.assign(b.begin() + 4, b.begin() + 4 + static_cast<std::ptrdiff_t>(data));
    if (mode & 0x06) ReadPsf1Table(b.substr(4 + data), f);
    return f;
  }
  if (b.size() >= 32 && Le32(b, 0) == 0x864ab572u) {
    const uint32_t header = Le32(b, 8), flags = Le32(b, 12), count = Le32(b, 16);
    const uint32_t charsize = Le32(b, 20), height = Le32(b, 24), width = Le32(b, 28);
    if (header < 32 || header > b.size()) NotPsf(path, "its header's size is wrong");
    // These limits must come before the sizes are multiplied: they hold a glyph to 8 x 64 = 512
    // bytes and all the bitmaps to 32 MiB, so no product below overflows.
    if (count == 0 || count > 65536 || width == 0 || width > 64 || height == 0 || height > 64) {
      NotPsf(path, "its glyph count or size is impossible");
    }
    // Rows are padded to whole bytes: a width of 9 takes 2 bytes, so a height of 16 needs a
    // charsize of 32.
    const uint32_t rowBytes = (width + 7) / 8;
    if (charsize != rowBytes * height)
      NotPsf(path, "its glyph size does not match its width and height");
    const size_t data = static_cast<size_t>(count) * charsize;
    // The header is known to be no larger than the file, so the subtraction cannot wrap.
    if (b.size() - header < data) NotPsf(path, "the file ends inside its glyphs");
    f.glyphCount = static_cast<int>(count);
    f.width = static_cast<int>(width);
    f.height = static_cast<int>(height);
    f.bytesPerRow = static_cast<int>(rowBytes);
    // The bitmaps start where the header says it ends, so a header longer than 32 bytes is skipped
    // whole.
    f.bitmaps.assign(b.begin() + header, b.begin() + static_cast<std::ptrdiff_t>(header + data));
    if (flags & 0x01) ReadPsf2Table(b.substr(header + data), f);
    return f;
  }
  NotPsf(path, "no PSF1 or PSF2 header");
}

PsfFont ReadPsfFile(const std::string& path) {
  // zlib reads a plain file as it is and a gzip file unpacked.
  errno = 0;
  gzFile in = gzopen(path.c_str(), "rb");
  if (in == nullptr) {
    throw FontError("cannot open the console font " + QuotedText(path) + ": " +
                    (errno != 0 ? std::strerror(errno) : "out of memory"));
  }
  std::string bytes;
  char buf[16384];
  while (true) {
    const int n = gzread(in, buf, sizeof buf);
    if (n < 0) {
      int code = 0;
      const char* msg = gzerror(in, &code);
      // The message is copied before gzclose, which may free zlib's own string.
      std::string why = code == Z_ERRNO ? std::strerror(errno) : msg;
      gzclose(in);
      throw FontError("cannot read the console font " + QuotedText(path) + ": " + why);
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<size_t>(n));
    // The limit counts unpacked bytes, so a small gzip file that unpacks to a huge one is stopped
    // as well.
    if (bytes.size() > kLargestFile) {
      gzclose(in);
      NotPsf(path, "far too large for a console font");
    }
  }
  gzclose(in);
  return ParsePsf(bytes, path);
}

// A font without a table, or whose table agrees with the code page, is used by position; otherwise
// each byte's character is looked up in the table. f.unicode must be empty or hold one list per
// glyph.
std::array<int, 256> Cp437GlyphIndex(const PsfFont& f) {
  std::array<int, 256> index{};
  auto shows = [&](int glyph, char32_t cp) {
    const auto& list = f.unicode[static_cast<size_t>(glyph)];
    for (char32_t c : list) {
      if (c == cp) return true;
    }
    return false;
  };
  bool ordered = f.unicode.empty();
  if (!ordered && f.glyphCount >= 256) {
    // The font's order is the code page's when its table says so for
    // (nearly) every byte: some fonts name a glyph or two differently.
    int same = 0;
    // Byte 0 is left out, so 255 bytes are compared and up to 15 of them may differ.
    for (int c = 1; c < 256; ++c) same += shows(c, Cp437ToUnicode(static_cast<uint8_t>(c))) ? 1 : 0;
    ordered = same >= 240;
  }
  if (ordered) {
    for (int c = 0; c < 256; ++c) index[static_cast<size_t>(c)] = c < f.glyphCount ? c : 0;
    return index;
  }
  auto find = [&](char32_t cp) {
    for (int g = 0; g < f.glyphCount; ++g) {
      if (shows(g, cp)) return g;
    }
    return -1;
  };
  // The fallbacks are found once, and either may be -1. A byte without a glyph takes the question
  // mark, and failing that glyph 0, so every index stays inside the font.
  const int blank = find(U' ');
  const int unknown = find(U'?');
  for (int c = 0; c < 256; ++c) {
    int g = c == 0 ? blank : find(Cp437ToUnicode(static_cast<uint8_t>(c)));
    if (g < 0 && c == 0xFF) g = blank;  // the no-break space
    if (g < 0) g = unknown;
    index[static_cast<size_t>(c)] = g < 0 ? 0 : g;
  }
  return index;
}

VgaGlyphs VgaGlyphsOf(const PsfFont& f, const std::string& path) {
  if (f.width != 8 || f.height != 16) {
    throw FontError("the console font " + QuotedText(path) + " has glyphs of " +
                    std::to_string(f.width) + " x " + std::to_string(f.height) +
                    "; the window needs an 8 x 16 font");
  }
  // Without a table a byte is its glyph's position, so 256 are needed; with one, several bytes can
  // share a glyph and fewer will do.
  if (f.unicode.empty() && f.glyphCount < 256) {
    throw FontError("the console font " + QuotedText(path) +
                    " has too few glyphs for code page 437");
  }
  const std::array<int, 256> index = Cp437GlyphIndex(f);
  VgaGlyphs out{};
  for (size_t c = 0; c < 256; ++c) {
    // The 8 x 16 check above makes a glyph 16 bytes, one a row: glyph 65 starts at 1040.
    const size_t from = static_cast<size_t>(index[c]) * 16;
    for (size_t y = 0; y < 16; ++y) out[c][y] = f.bitmaps[from + y];
  }
  return out;
}

std::string MissingFontMessage(const std::string& path) {
  std::string msg = "the console font " + QuotedText(path) + " is missing";
  // The package is named only for the default path, since it says nothing about a font the user
  // chose elsewhere.
  if (path == kConsoleFontPath) {
    msg += std::string("; it comes with Debian's ") + kConsoleFontPackage +
           " package (the kbd project's console fonts): apt-get install " + kConsoleFontPackage;
  }
  return msg;
}

VgaGlyphs LoadVgaFont(const std::string& path) {
  struct stat st {};
  // Only a missing file gets this message; after another stat error ReadPsfFile tries the file and
  // reports the reason itself.
  if (stat(path.c_str(), &st) != 0 && errno == ENOENT) throw FontError(MissingFontMessage(path));
  return VgaGlyphsOf(ReadPsfFile(path), path);
}

}  // namespace q
