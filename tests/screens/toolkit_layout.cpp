// The toolkit's stateless calls and the declared layout: one table draws a
// screen's part, loads its zones and gives the click rule, and the modal
// loop refuses the keys the table does not offer.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "screen/colours.h"
#include "screen/layout.h"
#include "support/heard_and_seen.h"
#include "support/layout_check.h"

namespace q::test {
namespace {

// The console is declared before the screen because members are built in declaration order and `s`
// is constructed from `console`. SetUp resets the mouse before each test, which leaves the pointer
// count at -1.
struct LayoutTest : ::testing::Test {
  HeadlessConsole console;
  Screen s{console};
  void SetUp() override { MouseReset(s); }

  // Two key boxes and a row-25 item; B is offered while `bOffered`.
  Layout Sample() {
    // Rectangles are top, left, bottom, right. Each item's zone is the inside of its own box: A's
    // box spans columns 11 to 17, its zone 12 to 16, the five cells of "  A  ".
    Layout l;
    l.boxes = {{{2, 10, 8, 40}, 2, kFrame, kBody, Shadow::Blank}};
    l.texts = {{3, 12, "Choose", kBody}};
    LayoutItem a;
    a.key = Key('A');
    a.zone = {5, 12, 5, 16};
    a.boxes = {{{4, 11, 6, 17}, 1, kFrame}};
    a.texts = {{5, 12, "  A  ", kFrame}};
    LayoutItem b;
    b.key = Key('B');
    b.zone = {5, 22, 5, 26};
    b.boxes = {{{4, 21, 6, 27}, 1, kFrame}};
    b.texts = {{5, 22, "  B  ", kFrame}};
    // The lambda reads the flag through the fixture each time it is called, so a layout must not
    // outlive the test that made it.
    b.offered = [this] { return bOffered; };
    // One cell only: the text starts at column 22, so column 24 is the letter B itself.
    b.dim = {5, 24, 5, 24};
    l.items = {a, b, RowItem(kF10, 70, "F10", " Quit")};
    l.clicks.slot = Slot::Dialog;
    return l;
  }
  bool bOffered = true;

  // Returns the characters that got as far as the handler, in order; a refused key leaves no trace
  // here. Esc is what ends the loop, so a script has to finish with it.
  std::string Run(const ClickZones& clicks) {
    std::string keys;
    RunModal<int>(s, clicks, [&](const Input& in) -> Verdict<int> {
      if (in.key == kEsc) return Done(0);
      keys += in.key.Char();
      return kHandled;
    });
    return keys;
  }
};

TEST_F(LayoutTest, WriteAtLeavesTheCursorAndThePrintColours) {
  SetColours(s, kCyan, kBlack);
  MoveCursor(s, 20, 5);
  // Columns 78 to 80 take "abc"; "de" lands in columns 1 and 2 of row 4.
  WriteAt(s, 3, 78, "abcde", kBody);  // runs on to the next row, as WriteAttr does
  EXPECT_EQ(TextAt(s, 3, 78, 3), "abc");
  EXPECT_EQ(TextAt(s, 4, 1, 2), "de");
  EXPECT_EQ(AttrAt(s, 4, 2), kBody);
  EXPECT_EQ(CursorRow(s), 20);
  EXPECT_EQ(CursorColumn(s), 5);
  PrintText(s, "x");
  EXPECT_EQ(AttrAt(s, 20, 5), kCue) << "the print colours are as they were";
  // Only the characters change: the cell keeps the kBody it got from the first write.
  WriteAt(s, 3, 78, "zz", kKeepColours);
  EXPECT_EQ(TextAt(s, 3, 78, 2), "zz");
  EXPECT_EQ(AttrAt(s, 3, 78), kBody);
}

TEST_F(LayoutTest, AShadowLiesOneRowDownAndTwoColumnsRight) {
  FillBox(s, 1, 1, 24, 80, kNormal);
  WriteAt(s, 9, 20, "under", kNormal);
  // The box covers rows 3 to 8 and columns 10 to 30, so its shadow is columns 31 and 32 from row 4
  // down, and row 9 from column 12 to 32. The kNormal cells in the table lie just outside that.
  DrawShadowedBox(s, {3, 10, 8, 30}, 2, kFrame, Shadow::Blank, kBody);
  EXPECT_EQ(TextAt(s, 3, 10, 2), "╔═");
  EXPECT_EQ(AttrAt(s, 5, 15), kBody) << "the inside is filled";
  for (const auto& [row, col, attr] : std::vector<std::array<int, 3>>{{3, 31, kNormal},
                                                                      {4, 31, kShadow},
                                                                      {9, 32, kShadow},
                                                                      {9, 11, kNormal},
                                                                      {9, 12, kShadow},
                                                                      {9, 33, kNormal},
                                                                      {4, 32, kShadow},
                                                                      {10, 20, kNormal}})
    EXPECT_EQ(AttrAt(s, row, col), attr) << row << "," << col;
  EXPECT_EQ(TextAt(s, 9, 20, 5), "     ") << "a blank shadow blanks";

  // The blank shadow erased the word, so it is written again for the next shadow to fall on.
  WriteAt(s, 9, 20, "under", kNormal);
  DrawShadowedBox(s, {3, 10, 8, 30}, 1, kFrame, Shadow::Over);
  EXPECT_EQ(TextAt(s, 9, 20, 5), "under") << "a shadow over keeps the characters";
  EXPECT_EQ(AttrAt(s, 9, 20), kShadowOver);

  // Clears the two-column shadows; otherwise column 32 would still be shadowed when the thin one
  // is checked.
  FillBox(s, 1, 1, 24, 80, kNormal);
  DrawShadowedBox(s, {3, 10, 8, 30}, 1, kFrame, Shadow::Thin);
  for (const auto& [row, col, attr] : std::vector<std::array<int, 3>>{{4, 31, kShadow},
                                                                      {4, 32, kNormal},
                                                                      {9, 10, kNormal},
                                                                      {9, 11, kShadow},
                                                                      {9, 31, kShadow}})
    EXPECT_EQ(AttrAt(s, row, col), attr) << "thin: " << row << "," << col;
}

TEST_F(LayoutTest, OneCallDrawsTheTableLoadsItsZonesAndGivesTheClickRule) {
  const Layout l = Sample();
  const ClickZones clicks = DrawLayout(s, l);
  EXPECT_EQ(TextAt(s, 3, 12, 6), "Choose");
  EXPECT_EQ(TextAt(s, 5, 22, 5), "  B  ");
  EXPECT_EQ(TextAt(s, 25, 70, 8), "F10 Quit");
  EXPECT_EQ(AttrAt(s, 25, 73), kKeyCaption);
  EXPECT_EQ(AttrAt(s, 9, 41), kShadow);
  const std::vector<Zone>& zones = Zones(s, Slot::Dialog);
  ASSERT_EQ(zones.size(), 3u);
  // The zone covers the three cells of "F10" and not the caption, which starts at column 73.
  EXPECT_EQ(zones[2].left, 70);
  EXPECT_EQ(zones[2].right, 72);
  EXPECT_EQ(clicks.count, 3);
  EXPECT_EQ(s.pointerCount, 0) << "loading the zones shows the pointer";

  // A click delivers the item's declared key, hence capital B and A, while typed letters arrive in
  // the case they were typed.
  console.Click(5, 25).Click(5, 13).Type("ab").Type("\x1b");
  EXPECT_EQ(Run(clicks), "BAab");
  EXPECT_EQ(ErrorBeeps(console), 0);
}

TEST_F(LayoutTest, AnItemNotOfferedIsDimmedOrHiddenAndItsKeyBeepsOnce) {
  bOffered = false;
  Layout l = Sample();
  ClickZones clicks = DrawLayout(s, l);
  EXPECT_EQ(AttrAt(s, 5, 24), kUnavailable);
  EXPECT_EQ(AttrAt(s, 5, 23), kFrame) << "only the declared cells are dimmed";
  // The lower-case b is refused as well, so the offer is matched without regard to case.
  console.Type("b").Click(5, 24).Type("a").Type("B\x1b");
  EXPECT_EQ(Run(clicks), "a");
  EXPECT_EQ(ErrorBeeps(console), 3) << "typed, clicked and typed again: one beep each";

  // B has never been drawn on this second screen, so blanks there show that the item was skipped.
  HeadlessConsole con2;
  Screen s2{con2};
  MouseReset(s2);
  l.items[1].refused = WhenRefused::Hidden;
  clicks = DrawLayout(s2, l);
  EXPECT_EQ(TextAt(s2, 5, 22, 5), "     ") << "a hidden item is not drawn";
  EXPECT_EQ(Zones(s2, Slot::Dialog).size(), 2u);
  // F10 has moved up to second in the zone list, so its key is looked up by the zone's code and
  // not by its position in that list.
  EXPECT_EQ(clicks.keyOf(Zones(s2, Slot::Dialog)[1].code), kF10)
      << "the zones after it keep their keys";
}

TEST_F(LayoutTest, ZoneCodesAreTheItemsPlacesUnlessDeclared) {
  Layout l = Sample();
  // Only the first item declares a code; the others keep their places, 2 and 3, and code 1 then
  // belongs to nothing.
  l.items[0].code = 7;
  l.load = ZoneLoad::Quiet;
  const ClickZones clicks = DrawLayout(s, l);
  EXPECT_EQ(s.pointerCount, -1) << "quiet loading leaves the pointer";
  std::vector<int> codes;
  for (const Zone& z : Zones(s, Slot::Dialog)) codes.push_back(z.code);
  EXPECT_EQ(codes, (std::vector<int>{7, 2, 3}));
  EXPECT_EQ(clicks.keyOf(7), Key('A'));
  EXPECT_TRUE(clicks.keyOf(1).empty());
}

TEST_F(LayoutTest, TheZoneCheckFindsZonesOffTheDrawingAndOverlaps) {
  EXPECT_EQ(ZoneFaults(Sample()), std::vector<std::string>{});

  Layout off = Sample();
  // Columns 12 to 30 cross B's zone at 22 to 26 but stay within the body box, which ends at column
  // 40, so the one fault is the overlap.
  off.items[0].zone = {5, 12, 5, 30};  // runs past its box onto the body: drawn
  off.items[2].zone = {12, 1, 12, 4};  // below everything
  const std::vector<std::string> faults = ZoneFaults(off);
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_EQ(faults[0], "zones 5,12-5,30 (code 1) and 5,22-5,26 (code 2) overlap");
  EXPECT_EQ(faults[1], "zone 12,1-12,4 (code 3) has 4 cells not drawn");

  Layout meant = Sample();
  meant.items[0].zone = {5, 12, 5, 30};
  // Marking one of the two overlapping items is enough.
  meant.items[0].sharesZone = true;
  EXPECT_EQ(ZoneFaults(meant), std::vector<std::string>{});
}

}  // namespace
}  // namespace q::test
