// Text from outside as a terminal line shows it: no control character of any
// kind reaches the terminal raw, printable UTF-8 passes, long text is cut.
#include <gtest/gtest.h>

#include "common/shown_text.h"

namespace q {
namespace {

TEST(ShownText, ControlCharactersOfEveryKindAreEscaped) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"plain", "plain"},
      {"a\x1b[2Jb", "a\\x1B[2Jb"},  // ESC (C0)
      {"line\nquentaro-import: fake", "line\\x0Aquentaro-import: fake"},
      {"tab\there\r", "tab\\x09here\\x0D"},
      {std::string("nul\0x", 5), "nul\\x00x"},
      {"del\x7f", "del\\x7F"},
      {"\xc2\x9b"
       "2J",
       "\\xC2\\x9B2J"},  // CSI as UTF-8 (C1)
      {"raw\x9b"
       "2J",
       "raw\\x9B2J"},                                            // CSI as a raw byte
      {"caf\xc3\xa9 \xe2\x94\x80", "caf\xc3\xa9 \xe2\x94\x80"},  // printable UTF-8
      {"\xc2\xa0nbsp", "\xc2\xa0nbsp"},                          // U+00A0 is printable
      {"cut\xe2\x94", "cut\\xE2\\x94"},                          // a sequence cut short
      {"\xed\xa0\x80", "\\xED\\xA0\\x80"},                       // a surrogate is not UTF-8
  };
  for (const auto& c : cases) EXPECT_EQ(ShownText(c.in), c.out) << c.in;
}

TEST(ShownText, QuotedTextIsCutAtEightyCharacters) {
  EXPECT_EQ(QuotedText(std::string(80, 'x')), std::string(80, 'x'));
  EXPECT_EQ(QuotedText(std::string(10'000'000, 'x')), std::string(80, 'x') + "...");
  // An escape and a multi-byte character each count as one character.
  const std::string mixed = std::string(79, 'x') + "\x1b\x1b";
  EXPECT_EQ(QuotedText(mixed), std::string(79, 'x') + "\\x1B...");
}

}  // namespace
}  // namespace q
