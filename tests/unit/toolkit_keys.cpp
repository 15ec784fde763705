// The screens' key: its names stand for what the terminal sends, and the
// console's form goes both ways.
#include <gtest/gtest.h>

#include "platform/key_decoder.h"
#include "screen/key.h"

namespace q {
namespace {

// Feeds terminal bytes through the key decoder and compares the resulting Key with the named
// constants, then checks Key by itself. The console's form is a string: one byte for a character,
// or a zero byte followed by a scan code for other keys. FromConsole and Console turn that form
// into a Key and back, and the empty Key stands for no key.
Key Decoded(std::string_view bytes) {
  KeyDecoder d;
  d.Feed(bytes);
  const std::vector<InputEvent> events = d.Take();
  // Bytes that decode to several events, or to something other than a key, give the empty key,
  // which matches none of the names in the table.
  if (events.size() != 1 || events[0].kind != InputEvent::Key) return Key();
  return Key::FromConsole(events[0].key);
}

TEST(ToolkitKeys, TheNamedKeysAreWhatTheTerminalSends) {
  // Terminals differ in what they send, so the table mixes forms, such as "[A" and "OB" for
  // arrows. The left arrow carries a modifier and still has to come out as plain kLeft.
  const struct {
    const char* bytes;
    Key key;
  } cases[] = {
      {"\r", kEnter},    {"\x7f", kBackspace}, {"\t", kTab},         {"\x1b[Z", kShiftTab},
      {"\x1bOP", kF1},   {"\x1b[12~", kF2},    {"\x1bOR", kF3},      {"\x1b[[D", kF4},
      {"\x1b[15~", kF5}, {"\x1b[21~", kF10},   {"\x1b[23~", kF11},   {"\x1b[24~", kF12},
      {"\x1b[A", kUp},   {"\x1bOB", kDown},    {"\x1b[1;5D", kLeft}, {"\x1b[C", kRight},
      {"\x1b[H", kHome}, {"\x1b[4~", kEnd},    {"\x1b[5~", kPgUp},   {"\x1b[6~", kPgDn},
      {"\x1b[2~", kIns}, {"\x1b[3~", kDel},    {"m", Key('m')},
  };
  // The message skips the first byte, which is the escape character in the longer sequences.
  for (const auto& c : cases) EXPECT_EQ(Decoded(c.bytes), c.key) << c.bytes + 1;
  KeyDecoder d;
  d.Feed('\x1b');
  // A lone escape byte could be the start of a sequence, so the decoder needs the timeout to
  // settle it as the Esc key.
  d.Timeout();
  EXPECT_EQ(Key::FromConsole(d.Take().at(0).key), kEsc);
}

TEST(ToolkitKeys, CharactersScanCodesAndNone) {
  EXPECT_TRUE(Key('m').Is('M'));
  EXPECT_TRUE(Key('M').Is('m'));
  EXPECT_FALSE(Key('n').Is('M'));
  EXPECT_FALSE(kF1.Is(';')) << "F1's scan code is the code of ';'";
  EXPECT_EQ(Key('q').Upper(), 'Q');
  EXPECT_EQ(Key('{').Upper(), '{');
  EXPECT_EQ(Key('\x84').Upper(), '\x84') << "code page 437 letters stay as typed";
  EXPECT_NE(Key('m'), Key('M'));
  EXPECT_FALSE(kF10.IsChar());
  EXPECT_EQ(kF10.Char(), 0);
  EXPECT_TRUE(Key().empty());
  EXPECT_FALSE(kEsc.empty());

  // The console's form both ways; what is not a key code is no key.
  for (const Key k : {Key('a'), Key('\xe1'), kEnter, kF1, kShiftTab, kF12, kDel})
    EXPECT_EQ(Key::FromConsole(k.Console()), k) << k.Console();
  EXPECT_EQ(kUp.Console(), std::string("\0H", 2));
  EXPECT_EQ(Key('x').Console(), "x");
  EXPECT_EQ(Key().Console(), "");
  for (const char* bad : {"", "ab"}) EXPECT_TRUE(Key::FromConsole(bad).empty()) << bad;
  EXPECT_TRUE(Key::FromConsole(std::string(1, '\0')).empty());
  // A zero byte needs a scan code after it, and scan code 0 is not one.
  EXPECT_TRUE(Key::FromConsole(std::string(2, '\0')).empty());
}

}  // namespace
}  // namespace q
