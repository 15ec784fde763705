// Console fonts: PSF1 and PSF2, plain and gzip-compressed, the code page 437
// glyphs by the font's order or through its Unicode table, and the files
// refused with their names.
#include <gtest/gtest.h>

#include <zlib.h>

#include <string>
#include <vector>

#include "platform/psf_font.h"
#include "support/paths.h"

namespace q {
namespace {

using test::TempFolder;
using test::WriteWholeFile;

void Put32(std::string& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xff);
}

// A PSF2 font of 8 x 16 glyphs, glyph g filled with the byte g + 1, and a
// Unicode table giving glyph g the code points of table[g].
std::string Psf2(const std::vector<std::vector<char32_t>>& table, uint32_t width = 8,
                 uint32_t height = 16) {
  std::string b;
  Put32(b, 0x864ab572u);
  Put32(b, 0);
  Put32(b, 32);
  Put32(b, 1);  // has a Unicode table
  Put32(b, static_cast<uint32_t>(table.size()));
  const uint32_t size = (width + 7) / 8 * height;
  Put32(b, size);
  Put32(b, height);
  Put32(b, width);
  for (size_t g = 0; g < table.size(); ++g) b += std::string(size, static_cast<char>(g + 1));
  for (const auto& cps : table) {
    for (char32_t cp : cps) {
      std::string u;
      if (cp < 0x80) {
        u += static_cast<char>(cp);
      } else if (cp < 0x800) {
        u += static_cast<char>(0xC0 | (cp >> 6));
        u += static_cast<char>(0x80 | (cp & 0x3F));
      } else {
        u += static_cast<char>(0xE0 | (cp >> 12));
        u += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        u += static_cast<char>(0x80 | (cp & 0x3F));
      }
      b += u;
    }
    b += '\xFF';
  }
  return b;
}

void WriteGzip(const std::string& path, const std::string& bytes) {
  gzFile f = gzopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(gzwrite(f, bytes.data(), static_cast<unsigned>(bytes.size())),
            static_cast<int>(bytes.size()));
  gzclose(f);
}

TEST(WindowFont, TheConsoleFontIsAVgaFontInCodePage437Order) {
  const PsfFont f = ReadPsfFile(kConsoleFontPath);
  EXPECT_EQ(f.width, 8);
  EXPECT_EQ(f.height, 16);
  EXPECT_EQ(f.glyphCount, 256);
  ASSERT_EQ(f.unicode.size(), 256u) << "its Unicode table is read";
  const std::array<int, 256> index = Cp437GlyphIndex(f);
  for (int c = 0; c < 256; ++c) EXPECT_EQ(index[static_cast<size_t>(c)], c);
  // Its table says so: the box drawing pieces where code page 437 has them.
  EXPECT_EQ(f.unicode[0xC4], std::vector<char32_t>{0x2500});
  EXPECT_EQ(f.unicode[0xC9], std::vector<char32_t>{0x2554});
  // A full block is full, a blank is blank.
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) {
      EXPECT_TRUE(f.Pixel(0xDB, x, y));
      EXPECT_FALSE(f.Pixel(' ', x, y));
    }
  }
}

TEST(WindowFont, AFontInAnotherOrderIsMappedThroughItsTable) {
  // glyph 0 "?", glyph 1 the horizontal line, glyph 2 "A" (and Greek Alpha),
  // glyph 3 blank and no-break space
  const std::string bytes = Psf2({{U'?'}, {0x2500}, {U'A', 0x391}, {U' ', 0xA0}});
  TempFolder dir;
  WriteGzip(dir.File("other.psf.gz"), bytes);
  WriteWholeFile(dir.File("other.psf"), bytes);
  for (const std::string name : {"other.psf.gz", "other.psf"}) {
    const PsfFont f = ReadPsfFile(dir.File(name));
    ASSERT_EQ(f.glyphCount, 4) << name;
    const std::array<int, 256> index = Cp437GlyphIndex(f);
    EXPECT_EQ(index[0xC4], 1) << name;
    EXPECT_EQ(index['A'], 2) << name;
    EXPECT_EQ(index[' '], 3) << name;
    EXPECT_EQ(index[0], 3) << name << ": byte 0 shows blank";
    EXPECT_EQ(index[0xFF], 3) << name << ": the no-break space";
    EXPECT_EQ(index['B'], 0) << name << ": what the font lacks shows as ?";
    const VgaGlyphs g = VgaGlyphsOf(f, name);
    EXPECT_EQ(g[0xC4][7], 2) << "glyph 1's rows";
    EXPECT_EQ(g['A'][0], 3);
  }
}

TEST(WindowFont, Psf1TablesAnd512Glyphs) {
  // PSF1, 512 glyphs with a table: glyph 0 is "A" followed by a sequence
  // (which maps nothing), glyph 1 "B".
  std::string b = "\x36\x04";
  b += '\x03';  // 512 glyphs, has a table
  b += '\x10';
  b += std::string(512 * 16, '\0');
  auto u16 = [&](unsigned v) {
    b += static_cast<char>(v & 0xff);
    b += static_cast<char>(v >> 8);
  };
  u16('A');
  u16(0xFFFE);
  u16('C');
  u16(0x301);
  u16(0xFFFF);
  u16('B');
  u16(0xFFFF);
  const PsfFont f = ParsePsf(b, "t.psf");
  EXPECT_EQ(f.glyphCount, 512);
  EXPECT_EQ(f.height, 16);
  ASSERT_EQ(f.unicode.size(), 512u);
  EXPECT_EQ(f.unicode[0], std::vector<char32_t>{U'A'});
  EXPECT_EQ(f.unicode[1], std::vector<char32_t>{U'B'});
  EXPECT_TRUE(f.unicode[2].empty());
}

TEST(WindowFont, FilesThatAreNoUsableFontAreRefusedWithTheirNames) {
  TempFolder dir;
  struct Case {
    const char* name;
    std::string bytes;
    const char* says;
  };
  std::string truncated = Psf2({{U'A'}, {U'B'}});
  truncated.resize(32 + 20);
  std::string badSize = Psf2({{U'A'}});
  badSize[20] = 17;  // 17 bytes a glyph for 8 x 16
  const Case cases[] = {
      {"notes.txt", "just some text, not a font\n", "is not a PSF console font"},
      {"empty.psf", "", "is not a PSF console font"},
      {"short.psf", truncated, "ends inside its glyphs"},
      {"badsize.psf", badSize, "glyph size does not match"},
      {"psf1.psf", std::string("\x36\x04\x00\x10", 4) + "abc", "ends inside its glyphs"},
      {"small.psf", Psf2({{U'A'}}, 8, 14), "8 x 14"},
      {"wide.psf", Psf2({{U'A'}}, 12, 24), "12 x 24"},
  };
  for (const Case& c : cases) {
    const std::string path = dir.File(c.name);
    WriteWholeFile(path, c.bytes);
    try {
      LoadVgaFont(path);
      ADD_FAILURE() << c.name << " was taken";
    } catch (const FontError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(path), std::string::npos) << what;
      EXPECT_NE(what.find(c.says), std::string::npos) << what;
    }
  }
  // A damaged gzip file.
  WriteGzip(dir.File("broken.psf.gz"), Psf2({{U'A'}}));
  std::string gz = test::ReadWholeFile(dir.File("broken.psf.gz"));
  gz.resize(gz.size() / 2);
  WriteWholeFile(dir.File("broken.psf.gz"), gz);
  EXPECT_THROW(LoadVgaFont(dir.File("broken.psf.gz")), FontError);
}

TEST(WindowFont, AMissingFontNamesTheFileAndForTheDefaultThePackage) {
  TempFolder dir;
  try {
    LoadVgaFont(dir.File("gone.psf.gz"));
    ADD_FAILURE();
  } catch (const FontError& e) {
    EXPECT_NE(std::string(e.what()).find(dir.File("gone.psf.gz") + " is missing"),
              std::string::npos)
        << e.what();
  }
  // Without the default font, the message says where to get it.
  const std::string msg = MissingFontMessage(kConsoleFontPath);
  EXPECT_NE(msg.find(std::string(kConsoleFontPath) + " is missing"), std::string::npos) << msg;
  EXPECT_NE(msg.find("apt-get install console-data"), std::string::npos) << msg;
  EXPECT_EQ(MissingFontMessage("/x/my.psf").find("apt-get"), std::string::npos);
}

}  // namespace
}  // namespace q
