/*
 * Builds the section's two screens as plain data: each function returns a fresh Layout and draws
 * nothing itself. Both answer clicks across the whole screen alike, with the right button standing
 * for Esc. An item's code tells the reader of the layout which box or row was meant, since every
 * item shares the Enter key.
 */
#include "entry/entry_layouts.h"

#include "screen/colours.h"

namespace q {

namespace {

const std::string kMarker = "►    ◄";

LayoutItem ChoiceBox(int code, const Rect& box, int boxAttr, const std::string& label) {
  LayoutItem item;
  item.key = kEnter;
  item.code = code;
  item.zone = box;
  // The label starts one cell inside the border, so it must fill the box's inner width: columns 19
  // to 35 leave 15 cells, the length of the padded weekly label.
  item.boxes = {{box, 1, boxAttr, -1, Shadow::Thin}};
  item.texts = {{box.top + 1, box.left + 1, label, kHighlight}};
  return item;
}

}  // namespace

Layout DataTypeLayout() {
  Layout l;
  l.texts = {{25, 57, " Tab ", kKeyName}, {25, 63, "Change Selection", kHeading}};
  l.items = {ChoiceBox(1, {13, 19, 15, 35}, kChoiceBlinking, "  Weekly Data  "),
             ChoiceBox(2, {13, 38, 15, 58}, kHighlight, " Year To Date Data ")};
  l.clicks.slot = Slot::Screen;
  l.clicks.right = RightButton::EscAfterPause;
  return l;
}

Layout StatisticsFormLayout(const std::string& team, DataType type,
                            const std::array<int, 6>& stored) {
  Layout l;
  l.boxes = {
      {{1, 31, 3, 49}, 1, kBanner}, {{2, 33, 2, 47}, 0, kHighlight}, {{22, 66, 24, 80}, 1, kClock}};
  // Centres the name on column 40: ten letters start at column 35. The cast keeps the subtraction
  // signed.
  l.texts = {{2, 40 - static_cast<int>(team.size()) / 2, team, kHighlight},
             {5, 42, "Weekly   Year To Date", kPrompt},
             {6, 42, "──────   ────────────", kPrompt}};
  // The six-cell marker sits under its heading: columns 42 to 47 for weekly, 54 to 59 for year to
  // date.
  const int marker = type == DataType::Weekly ? 42 : 54;
  for (int row = kFormFirstRow; row <= kFormLastRow; ++row) {
    const size_t i = static_cast<size_t>(row - kFormFirstRow);
    LayoutItem item;
    item.key = kEnter;
    item.code = row;
    item.zone = TextRect(row, marker, kMarker);
    item.texts = {{row, 10, StatLabel(static_cast<int>(i)), kCue},
                  {row, 33, NumberText(stored[i]) + " ]? ", kCue},
                  {row, marker, kMarker, kCue}};
    l.items.push_back(item);
  }
  l.clicks.slot = Slot::Screen;
  l.clicks.right = RightButton::EscAfterPause;
  return l;
}

}  // namespace q
