// The keyboard's type-ahead buffer, as on the PC: it holds fifteen keys and
// loses the rest, with one bell for all the keys lost until the program takes
// one. The consoles push what the keyboard gives and ring the bell where
// Push says so.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

namespace q {

class TypeAhead {
 public:
  static constexpr size_t kRoom = 15;  // keys the buffer holds

  // Keeps the key when there is room; otherwise the key is lost. True when
  // this loss rings: the first key lost since a key was last taken (or the
  // buffer cleared).
  bool Push(std::string key);
  // Keeps the key even when the buffer is full: a key that must never be
  // lost (the window's close button).
  void PushPastRoom(std::string key);
  // The oldest key, "" when there is none. Taking a key lets the next loss
  // ring again.
  std::string Pop();
  void Clear();

  size_t size() const { return keys_.size(); }
  bool empty() const { return keys_.empty(); }
  bool full() const { return keys_.size() >= kRoom; }

 private:
  std::deque<std::string> keys_;
  bool overflowed_ = false;  // keys were lost since the last one taken
};

}  // namespace q
