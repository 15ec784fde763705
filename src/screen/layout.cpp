/*
 * Turns a layout table into cells on the screen, hot zones in a slot and the click rule the modal
 * loop reads. DrawLayout takes those three steps in that order. Drawing and zones leave out the
 * same items through Drawn, while zones and click rule number items through ItemCode, so a click's
 * code leads back to an item's key.
 */
#include "screen/layout.h"

#include "platform/cp437.h"

namespace q {

void WriteAt(Screen& s, int row, int col, std::string_view text, int attr) {
  const int keepRow = s.row, keepCol = s.col;
  s.row = row;
  s.col = col;
  WriteAttr(s, text, attr);
  s.row = keepRow;
  s.col = keepCol;
}

void StartScreen(Screen& s, int fg, int bg, int keyRowAttr) {
  HidePointer(s);
  SetColours(s, fg, bg);
  ClearScreen(s);
  ClearKeyRow(s, keyRowAttr);
}

Rect TextRect(int row, int col, std::string_view text) {
  // Cells are counted after conversion, since a UTF-8 character can take several bytes for one
  // cell. An empty text gives right = col - 1.
  const int width = static_cast<int>(Utf8ToCp437(text).size());
  return Rect{row, col, row, col + width - 1};
}

void DrawShadow(Screen& s, const Rect& b, Shadow kind) {
  if (kind == Shadow::None) return;
  const int width = kind == Shadow::Thin ? 1 : 2;
  // A box on rows 5-8, columns 10-20 with a two-wide shadow gets rows 6-9 of columns 21-22 and row
  // 9 of columns 12-22. The strips share the corner.
  const Rect right{b.top + 1, b.right + 1, b.bottom + 1, b.right + width};
  const Rect below{b.bottom + 1, b.left + width, b.bottom + 1, b.right + width};
  for (const Rect& r : {right, below}) {
    if (kind != Shadow::Over) {
      FillBox(s, r.top, r.left, r.bottom, r.right, kShadow);
    } else {
      Recolour(s, r.top, r.left, r.bottom, r.right, kShadowOver);
    }
  }
}

void DrawShadowedBox(Screen& s, const Rect& b, int style, int attr, Shadow shadow, int fill) {
  if (fill >= 0) FillBox(s, b.top, b.left, b.bottom, b.right, fill);
  if (style != 0) DrawBox(s, b.top, b.left, b.bottom, b.right, style, attr);
  DrawShadow(s, b, shadow);
}

namespace {

void DrawPart(Screen& s, const LayoutBox& b) {
  if (b.style == 0) {
    FillBox(s, b.box.top, b.box.left, b.box.bottom, b.box.right, b.attr);
    DrawShadow(s, b.box, b.shadow);
    return;
  }
  // This fill stays inside the frame, whereas DrawShadowedBox's own covers the border cells too,
  // so that one is left at -1 below.
  if (b.fill >= 0)
    FillBox(s, b.box.top + 1, b.box.left + 1, b.box.bottom - 1, b.box.right - 1, b.fill);
  DrawShadowedBox(s, b.box, b.style, b.attr, b.shadow);
}

void DrawParts(Screen& s, const std::vector<LayoutBox>& boxes,
               const std::vector<LayoutText>& texts) {
  for (const LayoutBox& b : boxes) DrawPart(s, b);
  for (const LayoutText& t : texts) WriteAt(s, t.row, t.col, t.text, t.attr);
}

bool Drawn(const LayoutItem& item) {
  return item.refused == WhenRefused::Dimmed || IsOffered(item);
}

// Two empty keys compare equal, so callers leave out items without a key first.
bool SameKey(const Key& a, const Key& b) {
  if (a.IsChar() && b.IsChar()) return a.Upper() == b.Upper();
  return a == b;
}

}  // namespace

bool IsOffered(const LayoutItem& item) { return !item.offered || item.offered(); }

const LayoutItem* ItemOfKey(const Layout& layout, const Key& key) {
  for (const LayoutItem& item : layout.items)
    if (!item.key.empty() && SameKey(item.key, key)) return &item;
  return nullptr;
}

int ItemIndexOf(const Layout& layout, const Key& key) {
  const LayoutItem* item = ItemOfKey(layout, key);
  return item == nullptr ? -1 : static_cast<int>(item - layout.items.data());
}

int ItemCode(const Layout& layout, size_t index) {
  const int code = layout.items[index].code;
  // Counted from 1 because ReadMouse takes code 0 as no zone hit.
  return code != 0 ? code : static_cast<int>(index) + 1;
}

LayoutItem RowItem(Key key, int col, const std::string& name, const std::string& caption,
                   int nameAttr, int captionAttr) {
  LayoutItem item;
  item.key = key;
  // With the name " B " at column 10 the zone is columns 10-12 and the caption starts at 13.
  item.zone = TextRect(25, col, name);
  item.texts = {{25, col, name, nameAttr}, {25, item.zone.right + 1, caption, captionAttr}};
  return item;
}

std::vector<Zone> LayoutZones(const Layout& layout) {
  std::vector<Zone> zones;
  for (size_t i = 0; i < layout.items.size(); ++i) {
    const LayoutItem& item = layout.items[i];
    // A hidden item leaves a gap in the codes: with the second of three hidden and no codes given,
    // the zones report 1 and 3.
    if (!Drawn(item)) continue;
    const Rect& r = item.zone;
    zones.push_back(Zone{static_cast<int16_t>(r.top), static_cast<int16_t>(r.left),
                         static_cast<int16_t>(r.bottom), static_cast<int16_t>(r.right),
                         static_cast<int16_t>(ItemCode(layout, i))});
  }
  return zones;
}

void DrawLayoutFrame(Screen& s, const Layout& layout) { DrawParts(s, layout.boxes, layout.texts); }

void DrawLayoutItem(Screen& s, const Layout& layout, size_t index) {
  const LayoutItem& item = layout.items[index];
  if (!Drawn(item)) return;
  DrawParts(s, item.boxes, item.texts);
  // Dimming comes last, or the item's own attributes would cover it.
  if (!IsOffered(item))
    Recolour(s, item.dim.top, item.dim.left, item.dim.bottom, item.dim.right, item.dimAttr);
}

void DrawLayoutCells(Screen& s, const Layout& layout) {
  DrawLayoutFrame(s, layout);
  for (size_t i = 0; i < layout.items.size(); ++i) DrawLayoutItem(s, layout, i);
}

void LoadLayoutZones(Screen& s, const Layout& layout) {
  if (!s.mousePresent) return;
  if (layout.load == ZoneLoad::ShowsPointer) {
    LoadZones(s, layout.clicks.slot, LayoutZones(layout));
  } else {
    SetZones(s, layout.clicks.slot, LayoutZones(layout));
  }
}

ClickZones LayoutClicks(const Layout& layout) {
  ClickZones clicks = layout.clicks;
  // Counts the zones as the rules stand now; once a Hidden item's rule changes its answer, zones
  // and click rule both need making again.
  clicks.count = static_cast<int>(LayoutZones(layout).size());
  std::vector<std::pair<int, Key>> keys;
  for (size_t i = 0; i < layout.items.size(); ++i)
    keys.emplace_back(ItemCode(layout, i), layout.items[i].key);
  // Holds its own copy of the keys, so it does not need the layout to stay alive. Where codes
  // repeat, the first item wins.
  clicks.keyOf = [keys](int code) {
    for (const auto& [c, key] : keys)
      if (c == code) return key;
    return Key();
  };
  std::vector<std::pair<Key, std::function<bool()>>> rules;
  for (const LayoutItem& item : layout.items)
    if (item.offered && !item.key.empty()) rules.emplace_back(item.key, item.offered);
  if (!rules.empty()) {
    // The rules are asked at each key, not once here, so whatever they refer to must outlive the
    // click rule. A key without a rule goes on to the handler.
    clicks.offers = [rules](const Key& key) {
      for (const auto& [k, offered] : rules)
        if (SameKey(k, key)) return offered();
      return true;
    };
  }
  return clicks;
}

ClickZones DrawLayout(Screen& s, const Layout& layout) {
  DrawLayoutCells(s, layout);
  LoadLayoutZones(s, layout);
  return LayoutClicks(layout);
}

}  // namespace q
