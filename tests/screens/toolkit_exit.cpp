// The ways a run ends: the quit sequence, the error exit and the report of a
// failed write.
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "program/program.h"
#include "screen/colours.h"
#include "screen/screen.h"
#include "widgets/write_failure.h"

namespace q {
namespace {

// Puts the screen into a state that an ending has to undo, with clock on, print-screen key off,
// pointer shown and bright colours, then runs the ending and looks at what is left. Endings finish
// by throwing ProgramExit, so the tests catch it and read its code. The console's last frame then
// shows what the user is left looking at.
struct Exit : ::testing::Test {
  HeadlessConsole console;
  Program p{console};
  Screen& s = p.screen;
  void SetUp() override {
    MouseReset(s);
    // Shown twice because the pointer is counted: quitting must bring the count below zero even
    // after more than one show.
    ShowPointer(s);
    ShowPointer(s);
    Clock(s, 23, 68, kClock, 1);
    PrintScreenKey(s, false);
    SetColours(s, kBrown + 8, kRed);
    MoveCursor(s, 5, 5, 1);
    WriteAttr(s, "last screen", kFrame);
  }
  // Gives -99 when the ending returns without throwing, so that case cannot pass for exit code 0
  // or 1.
  int Code(void (*end)(Screen&)) {
    try {
      end(s);
    } catch (const ProgramExit& e) {
      return e.code;
    }
    return -99;
  }
};

TEST_F(Exit, QuitRestoresTheMachineAndEndsWithZero) {
  EXPECT_EQ(Code([](Screen& sc) { QuitProgram(sc); }), 0);
  EXPECT_FALSE(s.clock.on);
  EXPECT_TRUE(s.printScreenKeyOn);
  EXPECT_LT(s.pointerCount, 0);
  EXPECT_EQ(s.fg, 7);
  EXPECT_EQ(s.bg, 0);
  // The final frame: the last screen kept, the cursor on row 24, column 1.
  EXPECT_EQ(console.Text(5, 5, 11), "last screen");
  EXPECT_EQ(console.LastFrame().cursorRow, 24);
  EXPECT_EQ(console.LastFrame().cursorCol, 1);
  EXPECT_FALSE(console.LastFrame().pointerVisible);
}

TEST_F(Exit, AbortEndsWithOne) {
  EXPECT_EQ(Code([](Screen& sc) { AbortProgram(sc); }), 1);
  EXPECT_TRUE(s.printScreenKeyOn);
  EXPECT_EQ(console.LastFrame().cursorRow, 24);
}

TEST_F(Exit, AFailedWriteSaysSoAndEndsAfterAKey) {
  // The "x" is waiting before the message appears and F10 arrives at tick 30. Code 1 below shows
  // that F10 only dismissed the message; the normal quit would give 0.
  console.TypeAhead("x").KeyAt(30, kF10);
  int code = -99;
  try {
    ReportWriteFailure(p, "FOOTBALL.DAT", "No space left on device");
  } catch (const ProgramExit& e) {
    code = e.code;
  }
  EXPECT_EQ(code, 1);
  EXPECT_EQ(console.Tick(), 30) << "a key typed before the message does not dismiss it";
  EXPECT_FALSE(s.clock.on);
  const std::string dump = console.Dump();
  EXPECT_NE(dump.find("ERROR: Cannot Save FOOTBALL.DAT"), std::string::npos) << dump;
  EXPECT_NE(dump.find("No space left on device"), std::string::npos) << dump;
  EXPECT_NE(dump.find("Press Any Key To End"), std::string::npos) << dump;
  EXPECT_EQ(console.Attr(12, 30), kAlert);
  // The shell hears of it once, with the folder and the reason.
  ASSERT_EQ(p.context.stderrLines.size(), 1u);
  // rfind with start position 0 can match only at the beginning, so this is a starts-with test.
  EXPECT_EQ(p.context.stderrLines[0].rfind("cannot save FOOTBALL.DAT in /", 0), 0u)
      << p.context.stderrLines[0];
  EXPECT_NE(p.context.stderrLines[0].find(": No space left on device (the change was not saved"),
            std::string::npos)
      << p.context.stderrLines[0];
}

}  // namespace
}  // namespace q
