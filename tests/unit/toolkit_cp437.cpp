// The code page 437 table and the UTF-8 conversions.
#include <gtest/gtest.h>

#include <set>

#include "platform/cp437.h"

namespace q {
namespace {

// Converts code page 437 bytes to UTF-8 and back, first over all 256 byte values and then with
// fixed pairs in each direction. The last test feeds in text that has no place in the table, where
// the result depends on whether the bytes form a valid character.
TEST(ToolkitCp437, AllBytesRoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string shown = Cp437ToUtf8(all);
  EXPECT_EQ(Utf8ToCp437(shown), all);
  // Every byte shows a distinct glyph.
  std::set<char32_t> glyphs;
  for (int b = 0; b < 256; ++b) glyphs.insert(Cp437ToUnicode(static_cast<uint8_t>(b)));
  // A set drops duplicates, so 256 entries prove that no two bytes share a glyph and the way back
  // is unambiguous.
  EXPECT_EQ(glyphs.size(), 256u);
}

TEST(ToolkitCp437, GlyphsOfTheScreenTexts) {
  EXPECT_EQ(Utf8ToCp437("╔═╗║╚╝"), "\xC9\xCD\xBB\xBA\xC8\xBC");
  EXPECT_EQ(Utf8ToCp437("◄─┘"), "\x11\xC4\xD9");
  EXPECT_EQ(Utf8ToCp437("↑ ↓"), "\x18 \x19");
  EXPECT_EQ(Utf8ToCp437("█░▒▓"), "\xDB\xB0\xB1\xB2");
  EXPECT_EQ(Cp437ToUtf8("\x01\x7F\xFE"), "☺⌂■");
  EXPECT_EQ(Cp437ToUnicode(0xE1), U'ß');
  EXPECT_EQ(Utf8ToCp437("β"), "\xE1") << "the look-alike Greek letter";
}

TEST(ToolkitCp437, ControlBytesStayThemselvesAndTheRestBecomesAQuestionMark) {
  EXPECT_EQ(Utf8ToCp437("a\x1d"
                        "b\r\n"),
            "a\x1d"
            "b\r\n");
  EXPECT_EQ(Utf8ToCp437("€"), "?");
  EXPECT_EQ(Utf8ToCp437("😀x"), "?x");
  EXPECT_EQ(Utf8ToCp437("\xFFx"), "?x") << "an invalid byte";
  // Broken UTF-8 gives one question mark for each byte, here two, while the valid four-byte emoji
  // above gives a single one.
  EXPECT_EQ(Utf8ToCp437("\xE2\x95"), "??") << "a sequence cut short";
  EXPECT_EQ(Utf8ToCp437("\xC0\x80"), "??") << "an overlong form";
  EXPECT_EQ(Utf8ToCp437("\xED\xA0\x80"), "???") << "a surrogate";
}

}  // namespace
}  // namespace q
