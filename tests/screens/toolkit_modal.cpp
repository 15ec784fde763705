// The modal loop every screen reads through, and the key line on top of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless.h"
#include "screen/colours.h"
#include "screen/key_line.h"
#include "screen/modal.h"
#include "support/heard_and_seen.h"

namespace q::test {
namespace {

// Drives the modal loop with scripted keys and clicks and records what reaches the handler. A
// click is looked up in the zones of a slot, its code is turned into a key by keyOf, and the
// handler answers with a verdict: refused, handled or done with a value. The later tests cover the
// right button, F10 and reads with a deadline. The last one runs the key line, which supplies its
// own zones and actions to the same kind of loop.
struct Modal : ::testing::Test {
  HeadlessConsole console;
  Screen s{console};
  void SetUp() override {
    MouseReset(s);
    ShowPointer(s);
    // Two zones: code 5 stands for 'A', code 6 for 'B'.
    SetZones(s, Slot::Dialog, {{10, 10, 10, 14, 5}, {12, 10, 12, 14, 6}});
    MoveCursor(s, 10, 10);
    WriteAttr(s, "  A  ", kBody);
  }
  ClickZones Zones() const {
    ClickZones z;
    z.slot = Slot::Dialog;
    z.count = 2;
    // A code without a key gives the empty Key. The codes must match those loaded in SetUp.
    z.keyOf = [](int code) { return code == 5 ? Key('A') : code == 6 ? Key('B') : Key(); };
    return z;
  }
  // Runs the loop until 'Q': every key taken is kept, 'x' is refused.
  std::vector<Input> Collect(const ClickZones& z) {
    std::vector<Input> seen;
    RunModal<int>(s, z, [&](const Input& in) -> Verdict<int> {
      // Refusing comes before the recording, so an "x" shows up only as a beep and never in the
      // returned list.
      if (in.key.Is('x')) return kRefused;
      seen.push_back(in);
      if (in.key.Is('Q')) return Done(1);
      return kHandled;
    });
    return seen;
  }
};

TEST_F(Modal, ClicksOnZonesStandForTheirKeysAndRefusedKeysBeepOnce) {
  // In order: a beep, zone 6 as 'B', two beeps, zone 5 as 'A' from its last column 14, nothing for
  // row 11 between the zones, then 'Q'. That makes three inputs and three beeps.
  console.Type("x").Click(12, 12).Type("xx").Click(10, 14).Click(11, 12).Type("Q");
  const std::vector<Input> seen = Collect(Zones());
  ASSERT_EQ(seen.size(), 3u) << "the click beside the zones gives nothing";
  EXPECT_EQ(seen[0].key, Key('B'));
  EXPECT_EQ(seen[0].zone, 6);
  EXPECT_EQ(seen[1].key, Key('A'));
  EXPECT_EQ(seen[1].zone, 5);
  EXPECT_EQ(seen[2].zone, 0) << "a key from the keyboard";
  EXPECT_EQ(ErrorBeeps(console), 3);
  EXPECT_EQ(console.Bells(), 3);
}

TEST_F(Modal, AClickedZoneFlashesAndTheScreensOwnFeedbackFollows) {
  ClickZones z = Zones();
  z.pressedAttr = kPressed;
  z.normalAttr = kFrame;
  z.flashTicks = 5;
  int fed = 0;
  z.onClick = [&](const Input& in) { fed = in.zone; };
  console.Click(10, 11).Type("Q");
  Collect(z);
  // The flash is over once the loop has ended, so it is looked for in what the console showed
  // along the way; the next check reads the screen as it stands now.
  EXPECT_TRUE(FlashSeen(console, 10, 10, 14, kPressed));
  EXPECT_EQ(AttrAt(s, 10, 12), kFrame) << "back to the normal attribute";
  EXPECT_EQ(fed, 5);
  EXPECT_EQ(TextAt(s, 10, 10, 5), "  A  ");
}

TEST_F(Modal, RightButtonRules) {
  struct Case {
    const char* name;
    RightButton right;
    bool leftOnly;
    int row;           // where the right click lands
    const char* keys;  // what the handler saw
    bool paused;
  } cases[] = {
      {"ignored", RightButton::Ignored, false, 3, "Q", false},
      {"Esc at once", RightButton::Esc, false, 3, "\x1bQ", false},
      {"Esc after a pause", RightButton::EscAfterPause, false, 3, "\x1bQ", true},
      {"on a zone it is the zone's key", RightButton::Esc, false, 12, "BQ", false},
      {"left only: on a zone it is Esc", RightButton::Esc, true, 12, "\x1bQ", false},
  };
  // Each case gets its own console and screen, so keys, ticks and pauses of one case cannot leak
  // into the next.
  for (const Case& c : cases) {
    HeadlessConsole con;
    Screen sc{con};
    MouseReset(sc);
    SetZones(sc, Slot::Dialog, {{12, 10, 12, 14, 6}});
    ClickZones z = Zones();
    z.right = c.right;
    z.leftOnly = c.leftOnly;
    // The third argument, 2, is the right button. Row 3 has no zone, while row 12, column 12 lies
    // inside the one loaded above.
    con.Click(c.row, 12, 2).Type("Q");
    std::string keys;
    RunModal<int>(sc, z, [&](const Input& in) -> Verdict<int> {
      keys += in.key.Char();
      return in.key.Is('Q') ? Done(1) : Verdict<int>(kHandled);
    });
    EXPECT_EQ(keys, c.keys) << c.name;
    // No flash is set up in these zones, so an entry in the pause log can only come from the pause
    // before Esc.
    EXPECT_EQ(con.PauseLog().empty(), !c.paused) << c.name;
  }
}

TEST_F(Modal, F10EndsTheRunInOnePlaceUnlessItIsAKey) {
  ClickZones z = Zones();
  bool shown = false;
  z.showQuit = [&] { shown = true; };
  console.Type("a").Key(kF10).Type("Q");
  bool handlerSawF10 = false;
  // EXPECT_THROW swallows the exception, so the inner catch checks the code first and throws it
  // on. The handler never returns Done, which leaves F10 as the way out before the 'Q' is read.
  EXPECT_THROW(
      {
        try {
          RunModal<int>(s, z, [&](const Input& in) -> Verdict<int> {
            handlerSawF10 = handlerSawF10 || in.key == kF10;
            return kHandled;
          });
        } catch (const ProgramExit& e) {
          EXPECT_EQ(e.code, 0);
          throw;
        }
      },
      ProgramExit);
  EXPECT_FALSE(handlerSawF10);
  EXPECT_TRUE(shown);
  EXPECT_EQ(console.LastFrame().cursorRow, 24) << "the quit sequence ran";

  // A wait that F10 does not end sees it as a key; without a mouse the
  // clicks mean nothing.
  HeadlessConsole con;
  Screen sc{con};
  // The mouse is taken away before MouseReset, so this screen starts out without one.
  con.SetMousePresent(false);
  MouseReset(sc);
  ClickZones keys = Zones();
  keys.f10 = F10Rule::IsKey;
  con.Click(12, 12).Key(kF10);
  EXPECT_EQ(ReadInput(sc, keys).key, kF10);

  // A read with a deadline gives no key once the tick has begun (or at any
  // earlier wake-up, here the click's release): the key at tick 10 waits.
  const int64_t now = con.Tick();
  con.KeyAt(now + 10, "x");
  Key got;
  // One read may come back empty before its deadline, so it is repeated until tick now + 3. The
  // key due at now + 10 must still be waiting then, which the last two checks bracket.
  while ((got = ReadInputBy(sc, keys, now + 3).key).empty() && con.Tick() < now + 3) {
  }
  EXPECT_TRUE(got.empty());
  EXPECT_GE(con.Tick(), now + 3);
  EXPECT_LT(con.Tick(), now + 10);
}

TEST_F(Modal, TheKeyLineDrawsLoadsFlashesAndDispatches) {
  int printed = 0;
  // 80 and 78 are the character codes of 'P' and 'N'. Enter is a second key for Next. Quit has no
  // action of its own because F10 ends the run inside the loop.
  const KeyLine<char> line = {
      {Key('P'),
       {" P ", " Print ", 3, 80, 4, true},
       [&]() -> Verdict<char> {
         ++printed;
         return kHandled;
       }},
      {Key('N'), {" N ", " Next ", 20, 78, 2}, [] { return Done('N'); }, kEnter},
      {kF10, {"F10", " Quit ", 71, 11, 3}, nullptr},
  };
  DrawKeyLine(s, line);
  LoadKeyLineZones(s, line);
  EXPECT_EQ(TextAt(s, 25, 3, 10), " P  Print ");
  EXPECT_EQ(AttrAt(s, 25, 3), kKeyName);
  EXPECT_EQ(AttrAt(s, 25, 7), kKeyCaption);
  ASSERT_EQ(q::Zones(s, Slot::Screen).size(), 3u);
  // The zone covers the three cells of the name "F10", columns 71 to 73, and not the caption
  // beside it.
  EXPECT_EQ(q::Zones(s, Slot::Screen)[2].left, 71);
  EXPECT_EQ(q::Zones(s, Slot::Screen)[2].right, 73);
  EXPECT_EQ(q::Zones(s, Slot::Screen)[2].code, 11);

  // "p" prints, "z" is refused with a beep, the click on column 4 falls in the name cells 3 to 5
  // and prints again, and Enter stands for Next, which ends the loop with 'N'.
  console.Type("pz").Click(25, 4).Type("\r");
  EXPECT_EQ(RunKeyLine<char>(s, line, KeyLineClicks(s, line)), 'N');
  EXPECT_EQ(printed, 2) << "a lower-case letter and a click both print";
  EXPECT_EQ(ErrorBeeps(console), 1);
  EXPECT_TRUE(FlashSeen(console, 25, 3, 5, kKeyPressed));
  EXPECT_EQ(AttrAt(s, 25, 4), kKeyName) << "Print comes back after its flash";
  EXPECT_EQ(AttrAt(s, 25, 21), kKeyPressed) << "Next leaves the screen pressed";

  // F10, typed or clicked, shows pressed before the run ends.
  for (bool click : {false, true}) {
    // The run ends by an exception, so the typed and the clicked F10 each need a fresh console and
    // screen.
    HeadlessConsole con;
    Screen sc{con};
    MouseReset(sc);
    DrawKeyLine(sc, line);
    LoadKeyLineZones(sc, line);
    if (click) con.Click(25, 72);
    else con.Key(kF10);
    EXPECT_THROW(RunKeyLine<char>(sc, line, KeyLineClicks(sc, line)), ProgramExit);
    EXPECT_EQ(con.Attr(25, 71), kKeyPressed) << click;
  }
}

}  // namespace
}  // namespace q::test
