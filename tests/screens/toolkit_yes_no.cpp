// The yes/no selector, driven by keys and clicks.
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "screen/colours.h"
#include "screen/screen.h"

namespace q {
namespace {

// Asks the yes/no question with scripted arrows, clicks and stuffed keys and checks both the
// answer and the highlighted cell. The selector starts on Yes, arrows move the highlight, Enter
// takes it, and a click on a cell answers at once. The highlight is checked after a new present,
// because the selector's last change may not have reached the console yet.
struct YesNo : ::testing::Test {
  HeadlessConsole console;
  Screen s{console};
  // The fixture has the same name as the enum, so the enum needs its q:: prefix here and in the
  // tests.
  q::YesNo answer = q::YesNo::No;
  void SetUp() override {
    MouseReset(s);
    ShowPointer(s);
  }
  // The selector as the caller's next key read presents it.
  void ExpectHighlight(bool yes) {
    Present(s);
    EXPECT_EQ(console.Text(19, 37, 6), "  YES ");
    EXPECT_EQ(console.Text(21, 37, 6), "  NO  ");
    EXPECT_EQ(console.Attr(19, 37), yes ? kHighlight : kNormal);
    EXPECT_EQ(console.Attr(21, 42), yes ? kNormal : kHighlight);
  }
};

TEST_F(YesNo, EnterAtOnceAnswersYesOnTheDrawnBox) {
  console.Type("\r");
  answer = AskYesNo(s);
  EXPECT_EQ(answer, q::YesNo::Yes);
  EXPECT_EQ(console.Text(18, 36, 8), "╔══════╗");
  EXPECT_EQ(console.Text(20, 36, 8), "╠══════╣");
  EXPECT_EQ(console.Text(22, 36, 8), "╚══════╝");
  EXPECT_EQ(console.Text(19, 36, 1), "║");
  EXPECT_EQ(console.Attr(18, 36), Attribute(kMagenta, kBlack));
  EXPECT_EQ(console.Text(24, 24, 29), "Use (↑ ↓) To Change  Yes / No");
  EXPECT_EQ(console.Text(25, 24, 23), "      ( ◄─┘ ) To Select");
  EXPECT_EQ(console.Attr(25, 30), kKeyHelp);
  ExpectHighlight(true);
  EXPECT_EQ(Zones(s, Slot::Dialog).size(), 2u);
  EXPECT_TRUE(console.LastFrame().pointerVisible);
  EXPECT_EQ(console.Bells(), 0);
}

TEST_F(YesNo, ArrowsToggle) {
  console.Key(kDown).Type("\r");
  answer = AskYesNo(s);
  EXPECT_EQ(answer, q::YesNo::No);
  ExpectHighlight(false);

  // A new question starts on Yes again although the last answer was No, so Down and Up lead back
  // to Yes.
  console.Key(kDown).Key(kUp).Type("\r");
  answer = AskYesNo(s);
  EXPECT_EQ(answer, q::YesNo::Yes);
  ExpectHighlight(true);

  // Either arrow toggles: three Ups go from Yes to No, to Yes and to No.
  console.Key(kUp).Key(kUp).Key(kUp).Type("\r");
  answer = AskYesNo(s);
  EXPECT_EQ(answer, q::YesNo::No);
}

TEST_F(YesNo, AClickOnNoAnswersNoAtOnce) {
  console.Click(21, 40);
  answer = AskYesNo(s);
  EXPECT_EQ(answer, q::YesNo::No);
  ExpectHighlight(false);
  console.Release().Click(19, 42);  // the release of the first click comes first
  answer = AskYesNo(s);
  EXPECT_EQ(answer, q::YesNo::Yes);
  ExpectHighlight(true);
}

TEST_F(YesNo, AClickBesideTheCellsDoesNothing) {
  // Row 20 is the line between the two cells, so Enter still finds Yes highlighted.
  console.Click(20, 40).Type("\r");
  answer = AskYesNo(s);
  EXPECT_EQ(answer, q::YesNo::Yes);
  EXPECT_EQ(console.Bells(), 0);
}

TEST_F(YesNo, OneStuffedUpStartsOnNo) {
  console.Type("\r");
  // The zero byte and "H" form the Up key. The length is given because a string built from the
  // literal alone would end at the zero. Stuffed keys are read before the typed Enter, even though
  // that was queued first.
  StuffKeys(s, std::string("\0H", 2));
  answer = AskYesNo(s);
  EXPECT_EQ(answer, q::YesNo::No);
  ExpectHighlight(false);
}

TEST_F(YesNo, F10EndsTheRun) {
  console.Key(kDown).Key(kF10);
  EXPECT_THROW(AskYesNo(s), ProgramExit);
  EXPECT_TRUE(console.ScriptDone());
}

TEST_F(YesNo, OtherKeysSoundTheErrorBeep) {
  console.Type("y").Key(kF1).Type("\x1b\r");
  answer = AskYesNo(s);
  EXPECT_EQ(answer, q::YesNo::Yes);
  EXPECT_EQ(console.Bells(), 3);
  // Three beeps make twelve tones, four to a beep.
  EXPECT_EQ(console.Tones().size(), 12u);
  EXPECT_EQ(console.Tones()[0].hz, 659);
}

TEST_F(YesNo, WithoutAMouse) {
  console.SetMousePresent(false);
  // SetUp has already reset the mouse while one was present, so the reset is repeated for the
  // screen to notice that it is gone.
  MouseReset(s);
  // The click lies on the NO cell and would answer No if it counted.
  console.Click(21, 40).Type("\r");
  answer = AskYesNo(s);
  EXPECT_EQ(answer, q::YesNo::Yes) << "clicks mean nothing without a mouse";
  EXPECT_TRUE(Zones(s, Slot::Dialog).empty());
  EXPECT_FALSE(console.LastFrame().pointerVisible);
}

}  // namespace
}  // namespace q
