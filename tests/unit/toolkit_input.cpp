// Keys, type-ahead, pauses, the clock and the hot-zone poll.
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "screen/colours.h"
#include "screen/screen.h"

namespace q {
namespace {

// Scripts keys, mouse events and time on a headless console, then checks what the screen functions
// make of them. Events queue on the console and are taken by ReadKey, after which PollMouse
// reports the mouse state reached so far. Time is the console's own, so pauses and clock redraws
// can be checked to the tick. SetUp switches the mouse on before MouseReset, since a reset without
// a mouse answers 0 and leaves the mouse calls without effect.
struct ToolkitInput : ::testing::Test {
  HeadlessConsole console;
  Screen s{console};
  void SetUp() override {
    console.SetMousePresent(true);
    MouseReset(s);
  }
};

TEST_F(ToolkitInput, PollMouseLastZoneWinsAndNegativeCodesReportThePosition) {
  // A zone is top row, left column, bottom row, right column and code. The cell 6, 7 lies in the
  // second zone (rows 5 to 10, columns 5 to 20) and in the fifth.
  const std::vector<Zone> zones = {
      {1, 1, 1, 10, 65}, {5, 5, 10, 20, 66}, {5, 30, 5, 40, -1},
      {20, 1, 20, 5, 0}, {6, 6, 7, 7, 67},
  };
  LoadZones(s, Slot::Grid, zones);
  EXPECT_EQ(s.pointerCount, 0) << "loading a list shows the pointer";
  console.Press(6, 7).Release().Press(5, 35, 2).Release().MoveTo(6, 10).MoveTo(12, 50).Click(24, 1);
  int row = 0, col = 0, button = 0, code = 0;
  // One poll takes one queued event: ReadKey consumes it, then PollMouse looks at the state it
  // left. The order of the polls below therefore follows the order of the events scripted above.
  auto poll = [&] {
    (void)ReadKey(s);
    PollMouse(s, Slot::Grid, 5, row, col, button, code);
  };
  poll();
  EXPECT_EQ(code, 67) << "zones 2 and 5 both hold the cell; zone 5 wins";
  EXPECT_EQ(button, 1);
  EXPECT_EQ(row, 6);
  EXPECT_EQ(col, 7);
  // Cleared by hand, because a poll with no button down does not write them.
  button = code = 0;
  poll();  // released: position only
  EXPECT_EQ(button, 0);
  EXPECT_EQ(code, 0);
  poll();
  EXPECT_EQ(code, 3) << "code -1 at list position 3 reports 3";
  EXPECT_EQ(button, 2);
  poll();
  button = code = 77;
  poll();
  EXPECT_EQ(code, 77) << "with no button down out button and code are left alone";
  EXPECT_EQ(button, 77);
  EXPECT_EQ(row, 6);
  EXPECT_EQ(col, 10);
  poll();  // moved, no button
  EXPECT_EQ(row, 12);
  EXPECT_EQ(col, 50);
  EXPECT_EQ(code, 77);
  poll();  // a click outside every zone
  // The 77 from before is overwritten: with a button down and no zone hit, the code becomes 0.
  EXPECT_EQ(code, 0);
  EXPECT_EQ(button, 1);
  (void)ReadKey(s);  // the release
  // Fewer records than the list holds: zone 5 is not searched.
  console.Click(6, 7);
  (void)ReadKey(s);
  PollMouse(s, Slot::Grid, 4, row, col, button, code);
  // With a count of 4 the second zone is the last one searched that holds the cell, so its code 66
  // comes back.
  EXPECT_EQ(code, 66);
}

TEST_F(ToolkitInput, WithoutAMouseEveryMouseOperationDoesNothing) {
  console.SetMousePresent(false);
  // SetUp has already reset with a mouse present, so a second reset is needed for the screen to
  // learn that it is gone.
  EXPECT_EQ(MouseReset(s), 0);
  const Zone zone{1, 1, 25, 80, 9};
  LoadZones(s, Slot::Screen, &zone, 1);
  EXPECT_TRUE(Zones(s, Slot::Screen).empty());
  ShowPointer(s);
  EXPECT_EQ(s.pointerCount, -1);
  console.Press(3, 3);
  (void)ReadKey(s);
  // -7 is a marker no poll would produce, so finding it again shows that the variables were not
  // written.
  int row = -7, col = -7, button = -7, code = -7;
  PollMouse(s, Slot::Screen, 1, row, col, button, code);
  EXPECT_EQ(row, -7);
  EXPECT_EQ(code, -7);
}

TEST_F(ToolkitInput, PointerCounter) {
  EXPECT_EQ(s.pointerCount, -1);
  ShowPointer(s);
  ShowPointer(s);
  EXPECT_EQ(s.pointerCount, 0) << "never above 0";
  HidePointer(s);
  HidePointer(s);
  EXPECT_EQ(s.pointerCount, -2);
  ShowPointer(s);
  // Hides add up: after two of them one show brings -2 to -1, and the pointer needs another to
  // reach 0.
  EXPECT_EQ(s.pointerCount, -1);
}

TEST_F(ToolkitInput, StuffKeysReplacesTheTypeAhead) {
  console.TypeAhead("xyz").Type("q");
  // The length is given because the text starts with a zero byte, where a plain literal would end
  // and leave an empty string.
  StuffKeys(s, std::string("\0H", 2));
  EXPECT_EQ(ReadKey(s), kUp);
  EXPECT_EQ(ReadKey(s), Key('q')) << "keys typed ahead were dropped, later keys were not";
  StuffKeys(s, "ab");
  StuffKeys(s, std::string("1\0P2", 4));
  // The second call threw "ab" away. Its four bytes are three keys, since a zero byte and the byte
  // after it form one key.
  EXPECT_EQ(ReadKey(s), Key('1'));
  EXPECT_EQ(ReadKey(s), kDown);
  EXPECT_EQ(ReadKey(s), Key('2'));
  StuffKeys(s, "");  // nothing
  StuffKeys(s, "ABCDEFGHIJKLMNOPQRST");
  // Twenty letters were stuffed; the first limit they meet is fifteen keys.
  EXPECT_EQ(s.stuffed.size(), 15u);
  FlushKeys(s);
  EXPECT_TRUE(s.stuffed.empty());
}

TEST_F(ToolkitInput, PauseWaitsWholeTicksAndZeroOrNegativeReturnsAtOnce) {
  const int64_t start = console.NowMicros();
  Pause(s, 0);
  Pause(s, -3);
  EXPECT_EQ(console.NowMicros(), start);
  EXPECT_TRUE(console.PauseLog().empty());
  Pause(s, 5);
  EXPECT_EQ(console.Tick(), 5);
  EXPECT_EQ(console.PauseLog().size(), 1u);
  // In the middle of a tick, the first change of the count comes sooner.
  console.WaitUntil(console.NowMicros() + 30000);
  // The pause starts partway through tick 5 and ends when tick 7 begins, so it lasts less than two
  // full ticks.
  Pause(s, 2);
  EXPECT_EQ(console.Tick(), 7);
  EXPECT_EQ(console.NowMicros(), TickStartMicros(7));
}

TEST_F(ToolkitInput, AReadSleepsUntilTheKeyAndTheTimeOfDayFollows) {
  // The console's own read, without the wait, lets one tick pass.
  console.SetTimeOfDay(3600);
  console.KeyAt(40, "k");
  EXPECT_EQ(console.ReadKey(), "");
  EXPECT_EQ(console.Tick(), 1);
  int reads = 0;
  Key key;
  while ((key = ReadKey(s)).empty()) ++reads;
  EXPECT_EQ(key, Key('k'));
  // The screen's ReadKey slept from tick 1 to tick 40 within a single call; returning empty at
  // each tick would have counted up here.
  EXPECT_EQ(reads, 0);
  EXPECT_EQ(console.Tick(), 40);
  EXPECT_NEAR(SecondsSinceMidnight(s), 3600 + 40 / kTicksPerSecond, 0.06);
}

TEST_F(ToolkitInput, ClockRedrawsEvery18TicksWhileTheProgramWaits) {
  // Starting 0.4 seconds into :58 leaves room for redraws that come about a second apart: tick 18
  // falls in :59 and tick 36 just after midnight.
  console.SetTimeOfDay(23 * 3600 + 59 * 60 + 58.4);
  Clock(s, 23, 68, kClock, 1);
  EXPECT_EQ(TextAt(s, 23, 68, 11), "11:59:58 pm");
  EXPECT_EQ(AttrAt(s, 23, 68), kClock);
  Pause(s, 17);
  EXPECT_EQ(TextAt(s, 23, 68, 11), "11:59:58 pm");
  Pause(s, 1);
  EXPECT_EQ(TextAt(s, 23, 68, 11), "11:59:59 pm");
  console.KeyAt(37, "x");  // the wait wakes for the redraw at tick 36
  while (ReadKey(s).empty()) {
  }
  EXPECT_EQ(TextAt(s, 23, 68, 11), "12:00:00 am");
  // Moving the clock keeps its schedule; off leaves the last text.
  Clock(s, 1, 1, kFrame, 1);
  // The clock is drawn at its new place at once, without waiting for the next redraw.
  EXPECT_EQ(AttrAt(s, 1, 1), kFrame);
  Clock(s, 1, 1, kFrame, 0);
  Pause(s, 40);
  EXPECT_EQ(TextAt(s, 23, 68, 11), "12:00:00 am");
  Clock(s, 1, 1, kFrame, 2);  // other values do nothing
  EXPECT_FALSE(s.clock.on);
}

TEST_F(ToolkitInput, TimeOfDayDateAndCommandTail) {
  console.SetDate("09-12-1993");
  EXPECT_EQ(SystemDate(s), "09-12-1993");
  EXPECT_EQ(CommandTail("   quentaro /s"), "QUENTARO /S");
  EXPECT_EQ(CommandTail("   /s"), "/S");
  EXPECT_EQ(CommandTail(""), "");
}

}  // namespace
}  // namespace q
