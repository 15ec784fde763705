// The golden files of the screen tests: the names of the attributes and the
// report of a screen that differs from its file.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "screen/colours.h"
#include "support/golden.h"

namespace q::test {
namespace {

TEST(GoldenFiles, AttributesAreNamedByTheirRolesElseByTheirColours) {
  EXPECT_EQ(AttributeName(kFrame), "kFrame");
  EXPECT_EQ(AttributeName(kHighlight), "kPressed = kHighlight = kKeyName");
  EXPECT_EQ(AttributeName(kBlank), "kShadow = kBlank");
  EXPECT_EQ(AttributeName(Attribute(kBrightWhite, kBlack) + kBlinkAttr),
            "Attribute(kBrightWhite, kBlack) + kBlinkAttr");
  EXPECT_EQ(AttributeName(Attribute(kBlue + 8, kRed)), "Attribute(kBlue + 8, kRed)");
}

// The frame of the golden file golden_probe.screen: a word in a frame's
// colours on row 3.
Frame Probe(CellGrid& cells) {
  for (auto& c : cells) c = Cell{' ', static_cast<uint8_t>(kBlank)};
  const std::string word = "QUENTARO";
  for (size_t i = 0; i < word.size(); ++i)
    cells[2 * kCols + 4 + i] = Cell{static_cast<uint8_t>(word[i]), static_cast<uint8_t>(kFrame)};
  Frame f;
  f.cells = &cells;
  return f;
}

TEST(GoldenFiles, AScreenThatDiffersNamesItsRowsAndCells) {
  CellGrid cells{};
  const Frame f = Probe(cells);
  ExpectScreen(f, "golden_probe");
  if (UpdatingGoldenFiles()) GTEST_SKIP() << "the probe's file is written, not compared";
  cells[2 * kCols + 4].ch = 'K';
  cells[2 * kCols + 5].attr = static_cast<uint8_t>(kBody);
  cells[2 * kCols + 6].attr = static_cast<uint8_t>(kBody);
  EXPECT_NONFATAL_FAILURE(ExpectScreen(f, "golden_probe"), "row 3 text:");
  EXPECT_NONFATAL_FAILURE(ExpectScreen(f, "golden_probe"),
                          "row 3, columns 6-7: expected kFrame, got kBody");
}

}  // namespace
}  // namespace q::test
