/*
 * A first-in, first-out queue of keys, with a flag that limits lost keys to one ring until Pop or
 * Clear resets it.
 */
#include "platform/type_ahead.h"

#include <utility>

namespace q {

bool TypeAhead::Push(std::string key) {
  if (!full()) {
    keys_.push_back(std::move(key));
    return false;
  }
  if (overflowed_) return false;
  overflowed_ = true;
  return true;
}

// Can take the size beyond kRoom, hence the >= in full().
void TypeAhead::PushPastRoom(std::string key) { keys_.push_back(std::move(key)); }

std::string TypeAhead::Pop() {
  if (keys_.empty()) return "";
  std::string k = std::move(keys_.front());
  keys_.pop_front();
  overflowed_ = false;
  return k;
}

void TypeAhead::Clear() {
  keys_.clear();
  overflowed_ = false;
}

}  // namespace q
