// The headless console itself: what a screen test can rely on.
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "screen/colours.h"
#include "screen/screen.h"

namespace q {
namespace {

// Checks the scripted console that the screen tests run on, using a bare Screen with no program
// around it. Keys, clicks and printer changes are queued first, and reads, flashes and tones then
// move the tick forward through them. What was visible during a wait is kept in the pause log,
// while the console's cells show the last present.
TEST(Headless, ARunOutOfKeysEndsWithTheScreenItWasOn) {
  HeadlessConsole console;
  Screen s(console);
  MoveCursor(s, 3, 10);
  WriteAttr(s, "Waiting Here", kFrame);
  MoveCursor(s, 25, 1);
  WriteAttr(s, "bottom row", kKeyHelp);
  console.Type("a");
  EXPECT_EQ(ReadKey(s), Key('a'));
  try {
    // The loop is bounded so that a console that never throws gives a failure instead of a hang.
    for (int i = 0; i < 100000; ++i) (void)ReadKey(s);
    FAIL() << "no end";
  } catch (const HeadlessExhausted& e) {
    const std::string what = e.what();
    // The message numbers each row in two places before a bar; nine blanks follow because the text
    // starts at column 10.
    EXPECT_NE(what.find(" 3|         Waiting Here"), std::string::npos) << what;
    EXPECT_NE(what.find("25|bottom row"), std::string::npos) << what;
  }
}

TEST(Headless, TimedEventsWaitForTheirTickAndHoldBackWhatFollows) {
  HeadlessConsole console;
  Screen s(console);
  MouseReset(s);
  // The "b" has no tick of its own, so it stays behind the "a" of tick 10. The printer event is
  // queued last yet still happens at tick 5.
  console.KeyAt(10, "a").Type("b").PrinterReadyAt(5, true);
  EXPECT_EQ(PrinterReady(s, 1), 0);
  int empty = 0;
  Key key;
  while ((key = ReadKey(s)).empty()) ++empty;
  EXPECT_EQ(key, Key('a'));
  EXPECT_EQ(console.Tick(), 10);
  EXPECT_EQ(empty, 1) << "the wait woke once, at tick 5, for the printer";
  EXPECT_EQ(PrinterReady(s, 1), -1) << "came ready at tick 5";
  EXPECT_EQ(ReadKey(s), Key('b'));
  EXPECT_TRUE(console.ScriptDone());
}

TEST(Headless, AFlashShowsInThePauseLog) {
  HeadlessConsole console;
  Screen s(console);
  MouseReset(s);
  const Zone zones[] = {{4, 10, 4, 20, 1}, {6, 10, 6, 20, 2}};
  LoadZones(s, Slot::Dialog, zones, 2);
  FillBox(s, 4, 10, 6, 20, kFrame);
  FlashZone(s, Slot::Dialog, 2, kPressed, kFrame, 5);
  ASSERT_EQ(console.PauseLog().size(), 1u);
  const auto& snap = console.PauseLog()[0];
  EXPECT_EQ(snap.tick, 0);
  // Cells are indexed from zero: row 6, column 10 is 5 * 80 + 9. The next check is column 21, one
  // past the zone, and the third is the other zone.
  EXPECT_EQ(snap.cells[5 * 80 + 9].attr, kPressed);
  EXPECT_EQ(snap.cells[5 * 80 + 20].attr, kNormal);
  EXPECT_EQ(snap.cells[3 * 80 + 9].attr, kFrame);
  EXPECT_EQ(console.Tick(), 5);
  Present(s);  // the flash is over: the next present shows the zone's colours
  EXPECT_EQ(console.Attr(6, 15), kFrame);
  FlashZone(s, Slot::Dialog, 3, kPressed, kFrame, 5);  // no such zone: nothing
  EXPECT_EQ(console.PauseLog().size(), 1u);
}

TEST(Headless, ToneRecordsAndTheScreenDuringThem) {
  HeadlessConsole console;
  Screen s(console);
  MoveCursor(s, 1, 1);
  WriteAttr(s, "beep", kNormal);
  Tone(s, 440, 3);
  ASSERT_EQ(console.Tones().size(), 1u);
  EXPECT_EQ(console.Tones()[0].startMicros, 0);
  // Half a microsecond of slack allows for rounding to whole microseconds.
  EXPECT_NEAR(static_cast<double>(console.Tones()[0].micros), 3 * 1e6 / kTicksPerSecond, 0.5)
      << "the tone's own three ticks";
  EXPECT_EQ(console.NowMicros(), TickStartMicros(3)) << "the program waited to the third tick";
  ASSERT_EQ(console.PauseLog().size(), 1u);
  EXPECT_EQ(console.PauseLog()[0].cells[0].ch, 'b') << "written before the tone, seen during it";
}

}  // namespace
}  // namespace q
