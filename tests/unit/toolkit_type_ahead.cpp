// The type-ahead buffer: fifteen keys kept, the rest lost with one bell until
// the program takes a key.
#include <gtest/gtest.h>

#include <string>

#include "platform/type_ahead.h"

namespace q {
namespace {

TEST(ToolkitTypeAhead, KeepsFifteenAndRingsOnceForEachRunOfLostKeys) {
  // A script of steps: 'p' pushes the next key, 't' takes one, 'c' clears,
  // 'f' forces the close button's F10 in. After it: the bells rung, the keys
  // held and what they are, oldest first.
  const struct {
    const char* script;
    int rings;
    const char* held;
  } cases[] = {
      {"ppp", 0, "abc"},
      {"ppppppppppppppp", 0, "abcdefghijklmno"},
      {"pppppppppppppppppp", 1, "abcdefghijklmno"},        // 18 pushed, 15 kept
      {"pppppppppppppppppptpp", 2, "bcdefghijklmnos"},     // taking one: the next loss rings
      {"pppppppppppppppppptptppp", 2, "cdefghijklmnost"},  // room again: no loss, no bell
      {"ppppppppppppppppppcpp", 1, "st"},                  // cleared: empty, room again
      {"ppppppppppppppppppcppppppppppppppppp", 2, "stuvwxyzABCDEFG"},  // and a new run rings
      {"pppppppppppppppppfp", 1, "abcdefghijklmno!"},                  // F10 gets in when full
      {"tc", 0, ""},
  };
  const std::string keys = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    TypeAhead t;
    size_t next = 0;
    int rings = 0;
    for (const char* s = c.script; *s != '\0'; ++s) {
      switch (*s) {
        case 'p': rings += t.Push(std::string(1, keys[next++])) ? 1 : 0; break;
        case 't': t.Pop(); break;
        case 'c': t.Clear(); break;
        case 'f': t.PushPastRoom("!"); break;
      }
    }
    EXPECT_EQ(rings, c.rings);
    EXPECT_EQ(t.size(), std::string(c.held).size());
    std::string held;
    while (!t.empty()) held += t.Pop();
    EXPECT_EQ(held, c.held);
    EXPECT_EQ(t.Pop(), "");
  }
}

}  // namespace
}  // namespace q
