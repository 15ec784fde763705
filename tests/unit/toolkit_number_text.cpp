// Number text and picture patterns, as the screens cut and align them.
#include <gtest/gtest.h>

#include "common/basic.h"
#include "screen/screen.h"

namespace q {
namespace {

// Compares number texts with the exact strings expected, blanks included, because screens cut
// pieces out of them by position. NumberText puts a blank or a minus sign first and drops the zero
// before a decimal point. FormatPicture instead fits a value into a pattern of fixed width.
TEST(ToolkitNumberText, SingleValues) {
  struct Case {
    double value;
    const char* text;
  };
  // Fractions are rounded to seven significant digits, so 2/3 gives .6666667, while whole numbers
  // such as 12345678 keep all eight. Negative zero shows no minus sign.
  const Case cases[] = {
      {5, " 5"},
      {-3, "-3"},
      {0, " 0"},
      {0.1, " .1"},
      {-0.25, "-.25"},
      {10, " 10"},
      {66.66667, " 66.66667"},
      {931003, " 931003"},
      {1.5, " 1.5"},
      {-12.75, "-12.75"},
      {100.0 / 3, " 33.33333"},
      {2.0 / 3, " .6666667"},
      {9999999, " 9999999"},
      {12345678, " 12345678"},
      {0.005, " .005"},
      {-0.0, " 0"},
      {-98765432, "-98765432"},
      {0.0001234567, " .0001234567"},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

TEST(ToolkitNumberText, IntegersAndPiecesCutFromThem) {
  EXPECT_EQ(NumberText(5), " 5");
  EXPECT_EQ(NumberText(-3), "-3");
  EXPECT_EQ(NumberText(0), " 0");
  EXPECT_EQ(NumberText(32767), " 32767");
  // Screens take the last two characters for a two-column field.
  EXPECT_EQ(Right(NumberText(5), 2), " 5");
  EXPECT_EQ(Right(NumberText(12), 2), "12");
  // Positions count from 1 and the first holds the sign's blank, so the year of 931003 starts at
  // position 2.
  EXPECT_EQ(Mid(NumberText(931003.0), 2, 2), "93");
}

TEST(ToolkitNumberText, PicturePatterns) {
  struct Case {
    const char* pattern;
    double value;
    const char* text;
  };
  // A value too wide for its pattern is written in full after a percent sign: 123456 fills the
  // eight places of "$$##,###" exactly, 1234567 does not fit. Rounding comes first, so 99.96
  // becomes 100.0 and -0.04 loses its sign. A sign stands before the dollar, which floats next to
  // the first digit.
  const Case cases[] = {
      {"###.#", 66.66, " 66.7"},
      {"###.#", 100, "100.0"},
      {"###.#", 0.5, "  0.5"},
      {"###.#", -12.3, "-12.3"},
      {"###.#", 1000, "%1000.0"},
      {"###.#", 99.96, "100.0"},
      {"###.#", 0.05, "  0.1"},  // halves away from zero
      {"###.#", -0.04, "  0.0"},
      {"$$##,###", 1234, "  $1,234"},
      {"$$##,###", 0, "      $0"},
      {"$$##,###", 123456, "$123,456"},
      {"$$##,###", -50, "    -$50"},
      {"$$##,###", 1234567, "%$1,234,567"},
      {"+$$##,###.##", 1234.5, "  +$1,234.50"},
      {"+$$##,###.##", -110, "    -$110.00"},
      {"+$$##,###.##", 0, "      +$0.00"},
      {"+$$##,###.##", 0.125, "      +$0.13"},
      {"#.#", -0.5, "-.5"},  // the sign takes the zero's position
      {"##", 7, " 7"},
      {"##", -12, "%-12"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatPicture(c.pattern, c.value), c.text) << c.pattern << " of " << c.value;
  }
}

}  // namespace
}  // namespace q
