// The declared parts of the analysis' screens: their zones lie where the
// screens have always had them (the zones against the drawing are checked
// with every other layout, in layout_zones.cpp).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/layouts.h"
#include "screens/analysis_fixture.h"

namespace q::test {
namespace {

std::vector<Rect> ZoneRects(const Layout& layout) {
  std::vector<Rect> rects;
  for (const Zone& z : LayoutZones(layout)) rects.push_back({z.top, z.left, z.bottom, z.right});
  return rects;
}

std::vector<Rect> KeyNames(const std::vector<int>& cols) {
  std::vector<Rect> rects;
  for (int c : cols) rects.push_back({25, c, 25, c + 2});
  return rects;
}

TEST(AnalysisLayouts, ZonesLieWhereTheScreensHaveThem) {
  AnalysisRun run(true);
  CurrentGame g;
  g.homeName = "SAN FRANCISCO";  // the longest names fill the bet box's lines
  g.visitorName = "New England";
  const std::vector<Rect> sides = {{17, 18, 17, 33}, {18, 18, 18, 33}};
  const Rect close{16, 6, 16, 6}, cancel{19, 9, 19, 11};
  struct Case {
    const char* name;
    Layout layout;
    std::vector<Rect> zones;
  };
  const std::vector<Case> cases = {
      {"analysis", AnalysisLayout(run.p, g), KeyNames({3, 13, 27, 43, 55, 71})},
      {"bet box", BetSideLayout(g, true, true), {close, sides[0], sides[1], cancel}},
      {"bet box, no bet", BetSideLayout(g, false, true), {close, sides[0], sides[1]}},
      {"bet box, no mouse", BetSideLayout(g, true, false), {sides[0], sides[1], cancel}},
      {"history box", HistoryLayout(true), {{19, 9, 19, 9}}},
      {"history box, no mouse", HistoryLayout(false), {}},
      {"plays summary keys", SummaryKeyLayout(false), KeyNames({4, 20, 36, 53, 67})},
      {"betting summary keys", SummaryKeyLayout(true), KeyNames({4, 20, 36, 53, 67})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZoneRects(c.layout), c.zones) << c.name;
  }
}

}  // namespace
}  // namespace q::test
