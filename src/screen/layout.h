// A screen, or a part of one, as a table: its boxes with their shadows, its
// fixed texts and the items a click or a key stands for (key boxes, the
// items of row 25), each with its rectangle, its colour role, its key and,
// where it can be refused, the rule that offers it. One call draws the
// table, loads its zones into the slot and gives the click rule, so that a
// zone is never written apart from what it lies on.
//
// And the two stateless calls the screens use for one print each: WriteAt
// and DrawShadowedBox leave the print colours and the cursor as they were.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/colours.h"
#include "screen/modal.h"
#include "screen/screen.h"

namespace q {

// Top, left, bottom, right, inclusive.
struct Rect {
  int top = 0, left = 0, bottom = 0, right = 0;
  constexpr bool operator==(const Rect&) const = default;
};

// Writes `text` from (row, col) in the attribute (kKeepColours: characters
// only), as WriteAttr does, without moving the cursor.
void WriteAt(Screen& s, int row, int col, std::string_view text, int attr);
// The start of a screen drawn anew: the pointer hidden, the screen cleared
// in the print colours fg on bg (which stay set) and row 25 in keyRowAttr.
void StartScreen(Screen& s, int fg, int bg, int keyRowAttr);
// The cells `text` covers from (row, col): one row, as wide as its cells.
Rect TextRect(int row, int col, std::string_view text);

// A drop shadow lies one row below and two columns right of its box: blank
// cells in kShadow, or the cells under it greyed (kShadowOver) where their
// characters stay. A thin one (the data entry's choice boxes) is blank, one
// row below and one column right.
enum class Shadow { None, Blank, Over, Thin };
void DrawShadow(Screen& s, const Rect& box, Shadow kind);
// The frame (DrawBox's style; 0 draws none) in `attr`, the inside filled in
// `fill` when fill >= 0, and the shadow.
void DrawShadowedBox(Screen& s, const Rect& box, int style, int attr, Shadow shadow = Shadow::Blank,
                     int fill = -1);

// ---- the declared layout ----------------------------------------------------
struct LayoutBox {
  Rect box;
  int style = 1;  // DrawBox's frame style; 0: no frame, the box is only filled
  int attr = kFrame;
  int fill = -1;  // the inside's attribute, or -1 to leave it
  Shadow shadow = Shadow::None;
};

struct LayoutText {
  int row = 1, col = 1;
  std::string text;
  int attr = kNormal;
};

// What an item looks like while its rule does not offer it.
enum class WhenRefused {
  Dimmed,  // drawn, with `dim` recoloured in dimAttr; its zone answers and is refused
  Hidden,  // not drawn, and no zone
};

// A place on the screen that stands for a key: drawn by its boxes and texts,
// clicked on its zone.
struct LayoutItem {
  Key key;
  Rect zone;
  std::vector<LayoutBox> boxes;
  std::vector<LayoutText> texts;
  std::function<bool()> offered;  // empty: always offered
  WhenRefused refused = WhenRefused::Dimmed;
  Rect dim{};
  int dimAttr = kUnavailable;
  int code = 0;             // the zone's code (Input::zone); 0: the item's place, from 1
  bool sharesZone = false;  // its zone may overlap another's on purpose
};

// How the zones go into the slot: LoadZones (which shows the pointer once)
// or SetZones (the pointer as it was).
enum class ZoneLoad { ShowsPointer, Quiet };

struct Layout {
  std::vector<LayoutBox> boxes;  // drawn first, in order
  std::vector<LayoutText> texts;
  std::vector<LayoutItem> items;  // then each item, in order
  // The click rule's slot and look (flash, right button, leftOnly); the
  // layout adds the count, what each zone stands for and what it offers.
  ClickZones clicks;
  ZoneLoad load = ZoneLoad::ShowsPointer;
};

bool IsOffered(const LayoutItem& item);
// The item whose key this is (letters in either case), or none.
const LayoutItem* ItemOfKey(const Layout& layout, const Key& key);
// The place of that item in the layout's items (from 0), or -1.
int ItemIndexOf(const Layout& layout, const Key& key);
// The zone's code of the item at `index` (from 0).
int ItemCode(const Layout& layout, size_t index);

// An item of row 25: its key's name (the zone) and its caption beside it.
LayoutItem RowItem(Key key, int col, const std::string& name, const std::string& caption,
                   int nameAttr = kKeyName, int captionAttr = kKeyCaption);

// The zones the layout loads: each item's that is drawn, in order.
std::vector<Zone> LayoutZones(const Layout& layout);
// Draws the layout and nothing else.
void DrawLayoutCells(Screen& s, const Layout& layout);
// For a screen that shows its items one at a time (a form filled in row by
// row): the boxes and texts alone, then one item (from 0) as its turn comes.
void DrawLayoutFrame(Screen& s, const Layout& layout);
void DrawLayoutItem(Screen& s, const Layout& layout, size_t index);
// Loads the layout's zones into its slot as DrawLayout does (with a mouse).
void LoadLayoutZones(Screen& s, const Layout& layout);
// The click rule: a zone stands for its item's key; a key of an item not
// offered is refused (the modal loop's one error beep).
ClickZones LayoutClicks(const Layout& layout);
// Draws it, loads its zones into the slot (with a mouse) and gives its rule.
ClickZones DrawLayout(Screen& s, const Layout& layout);

}  // namespace q
