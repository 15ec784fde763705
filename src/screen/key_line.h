// A screen's key line (row 25) as one table: each key with its caption, its
// column, its attributes, its hot zone and what it does. The same table
// draws the line, loads the zones, flashes the key taken and dispatches it
// through the modal loop.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "screen/colours.h"
#include "screen/layout.h"
#include "screen/modal.h"
#include "screen/screen.h"

namespace q {

// Where one key of the line stands and how it shows.
struct KeyCell {
  std::string label;      // the key's name as the line shows it: " B ", "F10"
  std::string caption;    // what it does, right after the name
  int col = 1;            // where the name starts
  int zone = 0;           // the code of its hot zone; a click stands for the key
  int flashTicks = 0;     // the name shows pressed this long when the key is taken
  bool restores = false;  // the name comes back after the flash (the screen stays)
  int nameAttr = kKeyName, captionAttr = kKeyCaption;
};

template <typename T>
struct KeyItem {
  KeyItem(Key k, KeyCell c, std::function<Verdict<T>()> d, Key a = Key())
      : key(k), cell(std::move(c)), does(std::move(d)), also(a) {}
  Key key;
  KeyCell cell;
  // What the key does; empty for F10, which ends the run (after its flash).
  std::function<Verdict<T>()> does;
  Key also;  // another key that does the same (Enter), or none
};

template <typename T>
using KeyLine = std::vector<KeyItem<T>>;

// The line's drawing, zones and flash, written once for every line.
void DrawKeyCell(Screen& s, const KeyCell& c);
Zone KeyCellZone(const KeyCell& c);
void FlashKeyCell(Screen& s, const KeyCell& c);

template <typename T>
void DrawKeyLine(Screen& s, const KeyLine<T>& line) {
  for (const KeyItem<T>& item : line) DrawKeyCell(s, item.cell);
}

// Puts the line's zones in the slot (LoadZones: then ShowPointer).
template <typename T>
void LoadKeyLineZones(Screen& s, const KeyLine<T>& line, Slot slot = Slot::Screen) {
  std::vector<Zone> zones;
  for (const KeyItem<T>& item : line) zones.push_back(KeyCellZone(item.cell));
  LoadZones(s, slot, zones);
}

template <typename T>
const KeyItem<T>* KeyItemOf(const KeyLine<T>& line, const Key& key) {
  for (const KeyItem<T>& item : line)
    if (item.key == key || (!item.also.empty() && item.also == key)) return &item;
  return nullptr;
}

// Letters of the line are taken in either case.
template <typename T>
const KeyItem<T>* KeyItemOfInput(const KeyLine<T>& line, const Key& key) {
  if (key.IsChar()) return KeyItemOf(line, Key(key.Upper()));
  return KeyItemOf(line, key);
}

// The click rule of a key line: a click on a key's zone (the first `count`
// of the slot) stands for the key; F10 flashes before the run ends.
template <typename T>
ClickZones KeyLineClicks(Screen& s, const KeyLine<T>& line, Slot slot = Slot::Screen) {
  ClickZones clicks;
  clicks.slot = slot;
  clicks.count = static_cast<int>(line.size());
  clicks.keyOf = [&line](int code) {
    for (const KeyItem<T>& item : line)
      if (item.cell.zone == code) return item.key;
    return Key();
  };
  if (const KeyItem<T>* quit = KeyItemOf(line, kF10))
    clicks.showQuit = [&s, quit] { FlashKeyCell(s, quit->cell); };
  return clicks;
}

// The line as a declared layout: each key an item of row 25, its name the
// zone (the key's place in the line its code) and its caption beside it.
template <typename T>
Layout KeyLineLayout(const KeyLine<T>& line, Slot slot = Slot::Screen) {
  Layout layout;
  layout.clicks.slot = slot;
  for (const KeyItem<T>& item : line) {
    const KeyCell& c = item.cell;
    layout.items.push_back(RowItem(item.key, c.col, c.label, c.caption, c.nameAttr, c.captionAttr));
  }
  return layout;
}

// The click rule of a line drawn from its layout: a click on a key's name
// stands for the key; F10 flashes before the run ends.
template <typename T>
ClickZones KeyLineLayoutClicks(Screen& s, const KeyLine<T>& line, const Layout& layout) {
  ClickZones clicks = LayoutClicks(layout);
  if (const KeyItem<T>* quit = KeyItemOf(line, kF10))
    clicks.showQuit = [&s, quit] { FlashKeyCell(s, quit->cell); };
  return clicks;
}

// Reads keys until one of the line's keys is done: a key of the line
// flashes, then does what it does; any other key goes to `other` (refused
// when there is none).
template <typename T>
T RunKeyLine(Screen& s, const KeyLine<T>& line, const ClickZones& clicks,
             const std::function<Verdict<T>(const Input&)>& other = {}) {
  return RunModal<T>(s, clicks, [&](const Input& in) -> Verdict<T> {
    const KeyItem<T>* item = KeyItemOfInput(line, in.key);
    if (item == nullptr || !item->does) return other ? other(in) : Verdict<T>(kRefused);
    FlashKeyCell(s, item->cell);
    return item->does();
  });
}

}  // namespace q
