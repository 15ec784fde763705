// The main menu, the Data Section submenu, the section introductions and the
// week warning.
#include <functional>

#include "screen/colours.h"
#include "screen/screen.h"
#include "shell/flow.h"
#include "shell/menus.h"
#include "shell_fixture.h"
#include "widgets/section_menu.h"

namespace q::test {
namespace {

// Puts the week state straight into the program, so no start-up questions run, and enters at the
// main menu. Script the keys before calling, with one that ends the run last. The exit status
// arrives in one of two ways: RunFrom returns it, or a ProgramExit is thrown and Until hands over
// its code.
int Menu(ShellRun& r, int slateState, int week, int last = 0) {
  r.p.week.slateState = slateState;
  r.p.calendar.currentWeek = week;
  r.p.calendar.lastWeekRun = last;
  int status = -1;
  const int ended = r.Until([&r, &status] { status = RunFrom(r.p, GoTo(Place::MainMenu)); });
  // Until gives -1 when RunFrom came back by itself, and then status holds the result. Any other
  // value is the code of the exit that cut RunFrom short, leaving status at -1.
  return ended == -1 ? status : ended;
}

// Every tone heard so far, beeps and effects alike.
size_t Tones(const ShellRun& r) { return r.con.Tones().size(); }

TEST(ShellMainMenu, Layout) {
  ShellRun r;
  r.con.Key(kF10);
  EXPECT_EQ(Menu(r, 1, 5), 0);
  ExpectScreen(r, "main_menu_open");
}

TEST(ShellMainMenu, DimmedAndRefusedSections) {
  // One dimmed label: a screen row and its first and last column, both inclusive.
  struct Dim {
    int row, from, to;
  };
  // Slate state 0 closes F3 and F4, state 2 closes F3 alone and state 1 closes nothing. Week 23
  // closes F1 to F3 whatever the state, and F4 as well when the state is 0.
  struct Case {
    int slateState, week;
    std::vector<Dim> dimmed;
    std::vector<std::string> refused;
  } cases[] = {
      {0, 5, {{14, 33, 53}, {19, 34, 51}}, {kF3, kF4}},
      {2, 5, {{14, 33, 53}}, {kF3}},
      {1, 5, {}, {}},
      {1, 23, {{4, 34, 51}, {9, 32, 53}, {14, 33, 53}}, {kF1, kF2, kF3}},
      {0, 23, {{4, 34, 51}, {9, 32, 53}, {14, 33, 53}, {19, 34, 51}}, {kF1, kF2, kF3, kF4}},
  };
  for (const Case& c : cases) {
    ShellRun r;
    for (const auto& key : c.refused) r.con.Key(key);
    // The x, Enter and F5 open nothing, so the menu is still up when F10 ends the run.
    r.con.Type("x\r").Key(kF5).Key(kF10);
    EXPECT_EQ(Menu(r, c.slateState, c.week), 0);
    for (int row : {4, 9, 14, 19}) {
      for (int col = 31; col <= 55; ++col) {
        bool dim = false;
        // The scan covers the whole 25-column label, so dimming too much fails as well as dimming
        // too little. With F3 closed, row 14 is dimmed on columns 33 to 53, while 31, 32, 54 and
        // 55 must keep kFrame.
        for (const Dim& d : c.dimmed) dim = dim || (d.row == row && col >= d.from && col <= d.to);
        ASSERT_EQ(r.Attr(row, col), dim ? kUnavailable : kFrame)
            << "state " << c.slateState << " week " << c.week << " at " << row << "," << col;
      }
    }
    // Every refused key and the three keys without a meaning beep once.
    EXPECT_EQ(r.Beeps(), static_cast<int>(c.refused.size()) + 3)
        << "state " << c.slateState << " week " << c.week;
    EXPECT_EQ(r.Text(4, 31, 25), "      Data Section       ");
  }
}

TEST(ShellMainMenu, RefusedKeysOnlyBeep) {
  // Two runs that differ only in the refused F3 (slate state 0 closes it) must end with identical
  // cells, so a refusal may leave no mark anywhere on the screen.
  ShellRun a, b;
  a.con.Key(kF3).Key(kF10);
  b.con.Key(kF10);
  Menu(a, 0, 5);
  Menu(b, 0, 5);
  EXPECT_EQ(a.Beeps(), 1);
  EXPECT_EQ(b.Beeps(), 0);
  EXPECT_EQ(a.con.Cells(), b.con.Cells());
}

TEST(ShellMainMenu, ClickOnAKeyBoxOpensTheSubmenu) {
  ShellRun r;
  r.con.Click(4, 22).Key(kF10);
  EXPECT_EQ(Menu(r, 1, 5), 0);
  EXPECT_EQ(r.Text(3, 28, 22), "    Data   Section    ");
  EXPECT_EQ(r.Attr(3, 28), kTitleBar);
  bool flashed = false;
  // The pressed colour shows only during a pause and is gone from the final screen, so the
  // snapshots taken at each pause are searched. Cells are stored row by row from zero while screen
  // positions count from one: row 4, column 22 is index 3 * 80 + 21 = 261.
  for (const auto& snap : r.con.PauseLog())
    if (snap.cells[(4 - 1) * 80 + (22 - 1)].attr == kPressed) flashed = true;
  EXPECT_TRUE(flashed);
}

TEST(ShellSubmenu, LayoutAndRightClickIsEsc) {
  ShellRun r;
  // F1 opens the submenu, which refuses q and F4 with a beep each. Button 2 then acts as Esc, so
  // F10 is pressed in the main menu.
  r.con.Key(kF1).Type("q").Key(kF4).Click(12, 70, 2).Key(kF10);
  EXPECT_EQ(Menu(r, 1, 5), 0);
  // Back in the main menu after the right click.
  EXPECT_EQ(r.Text(4, 31, 25), "      Data Section       ");
  EXPECT_EQ(r.Beeps(), 2);  // the q and F4

  // A second run stops inside the submenu, because the first one had already left it when its
  // final screen was kept.
  ShellRun s;
  s.con.Key(kF1).Key(kF10);
  EXPECT_EQ(Menu(s, 1, 5), 0);
  EXPECT_EQ(s.Text(2, 27, 24), "╔══════════════════════╗");
  EXPECT_EQ(s.Text(9, 19, 7), "║ F1  ║");
  EXPECT_EQ(s.Text(9, 31, 25), "       Data Entry        ");
  EXPECT_EQ(s.Text(14, 31, 25), "  Teams vs. The Spread   ");
  EXPECT_EQ(s.Text(19, 31, 25), "     Team Schedules      ");
  EXPECT_EQ(s.Text(7, 16, 1), "┌");
  EXPECT_EQ(s.Attr(8, 62), kBlank);
  EXPECT_EQ(s.Attr(5, 52), kBlank);
  EXPECT_TRUE(s.con.ScriptDone());  // F10 ended the run
}

// The help line another screen left on row 25 goes with each of these.
TEST(ShellMenus, RowTwentyFiveHoldsNothingOfTheScreenBefore) {
  const struct {
    const char* name;
    std::function<void(Program&)> draw;
  } screens[] = {
      {"main menu", [](Program& p) { MainMenu(p); }},
      {"submenu",
       [](Program& p) {
         SectionMenu(p, "T", {"a", "b", "c"});
       }},
      {"introduction",
       [](Program& p) { SectionIntro(p, IntroEnd::WaitForEnter, "T", "a", "b", "c"); }},
  };
  for (const auto& c : screens) {
    ShellRun r;
    r.p.week.slateState = 1;
    r.p.calendar.currentWeek = 5;
    // Plants a help line on row 25 before the screen under test is drawn. Without it the row would
    // be blank from the start and the test could not fail.
    MoveCursor(r.p.screen, 25, 24);
    WriteAttr(r.p.screen, "      ( ◄─┘ ) To Select", kKeyHelp);
    r.con.Key(kF10);
    r.Until([&] { c.draw(r.p); });
    r.Show();
    EXPECT_EQ(r.Text(25, 1, 80), std::string(80, ' ')) << c.name;
    // Column 30 lies inside the planted text, which starts at column 24, so this also catches a
    // row whose characters were cleared but whose help colour stayed.
    EXPECT_EQ(r.Attr(25, 30), kFrame) << c.name;  // the screen's own blue
  }
}

TEST(ShellSubmenu, SectionMenuKeys) {
  struct Case {
    std::string script;
    Key result;
  } cases[] = {{kF1, kF1}, {kF2, kF2}, {kF3, kF3}, {kEsc, kEsc}, {"z" + kF10.Console(), kF10}};
  for (const Case& c : cases) {
    ShellRun r;
    Keys(r.con, c.script);
    Key key;
    const int ended = r.Until([&] { key = SectionMenu(r.p, "T", {"a", "b", "c"}); });
    // F10 throws out of SectionMenu, so key is never assigned and the exit status is checked in
    // its place.
    if (c.result == kF10) EXPECT_EQ(ended, 0) << "F10 ends the run";
    else EXPECT_EQ(key, c.result);
  }
}

// A section menu takes any number of items: its body grows five rows an
// item, and only its own F-keys answer.
TEST(ShellSubmenu, AnyNumberOfItems) {
  ShellRun two;
  // Items sit five rows apart from row 9, so the second key box is on row 14. The refused F3 only
  // beeps, and the click then ends the menu.
  two.con.Key(kF3).Click(14, 22);
  Key key;
  two.Until([&] { key = SectionMenu(two.p, "T", {"a", "b"}); });
  EXPECT_EQ(key, kF2) << "the click on the second key box";
  EXPECT_EQ(two.Beeps(), 1) << "F3 is not among two items";
  // The bottom border is on row 7 + 5 * items: 17 for two items here, 12 for one item below.
  EXPECT_EQ(two.Text(17, 16, 1), "└");
  EXPECT_EQ(two.Text(18, 16, 1), " ");

  ShellRun one;
  one.con.Key(kF1);
  one.Until([&] { key = SectionMenu(one.p, "T", {"only"}); });
  EXPECT_EQ(key, kF1);
  EXPECT_EQ(one.Text(12, 16, 1), "└");
  EXPECT_EQ(one.Attr(13, 62), kShadow);
  EXPECT_EQ(one.Text(9, 31, 4), "only");

  // Four items come closer together to stay above the key line.
  ShellRun four;
  four.con.Key(kF4);
  four.Until([&] { key = SectionMenu(four.p, "T", {"a", "b", "c", "d"}); });
  EXPECT_EQ(key, kF4);
  // At five rows an item the fourth would be on row 24 and the border on row 27, off the 25-row
  // screen. The closer spacing puts them on rows 18 and 21, and row 25 stays blank.
  EXPECT_EQ(four.Text(18, 19, 7), "║ F4  ║");
  EXPECT_EQ(four.Text(21, 16, 1), "└");
  EXPECT_EQ(four.Attr(22, 62), kShadow);
  EXPECT_EQ(four.Text(25, 1, 80), std::string(80, ' '));
}

TEST(ShellIntro, Screens) {
  ShellRun r;
  r.con.Type("a").Type("\r");
  EXPECT_EQ(SectionIntro(r.p, IntroEnd::WaitForEnter, "       The Week In Review       ",
                         "line one", "line two", "line three"),
            kEnter);
  r.Show();
  EXPECT_EQ(r.Text(7, 23, 32), "       The Week In Review       ");
  EXPECT_EQ(r.Attr(7, 23), kFrame);
  EXPECT_EQ(r.Text(6, 22, 1), "╔");
  EXPECT_EQ(r.Text(4, 16, 1), "┌");
  EXPECT_EQ(r.Text(11, 17, 8), "line one");
  EXPECT_EQ(r.Text(15, 17, 10), "line three");
  EXPECT_EQ(r.Attr(11, 40), kBody);
  EXPECT_EQ(r.Text(21, 49, 12), " Press  ◄─┘ ");
  EXPECT_EQ(r.Attr(21, 49), kBody);
  EXPECT_EQ(r.Attr(23, 63), kBlank);
  EXPECT_EQ(r.Attr(18, 18), kBlank);
  EXPECT_EQ(r.Attr(1, 1), kFrame);
  EXPECT_EQ(r.Beeps(), 1);  // the "a"
  bool flashed = false;
  for (const auto& snap : r.con.PauseLog())
    if (snap.cells[(21 - 1) * 80 + (50 - 1)].attr == kPressed) flashed = true;
  EXPECT_TRUE(flashed);

  ShellRun e;
  // DrawOnly returns an empty key at once without reading input, which is why nothing is scripted
  // here.
  EXPECT_EQ(SectionIntro(e.p, IntroEnd::DrawOnly, "       Data Entry Section       ",
                         "       Select Data Type To Be Entered       ", std::string(44, ' '),
                         std::string(44, ' ')),
            Key());
  e.Show();
  EXPECT_EQ(e.Text(11, 17, 44), "       Select Data Type To Be Entered       ");
  EXPECT_EQ(e.Text(21, 49, 12), "            ");
  // The Press text is blank, yet its click zone is registered and reports 13, the carriage return
  // of Enter. The week warning drawn over this screen depends on that zone to continue on a click.
  ASSERT_EQ(Zones(e.p.screen, Slot::Dialog).size(), 1u);
  EXPECT_EQ(Zones(e.p.screen, Slot::Dialog)[0].code, 13);
}

TEST(ShellIntro, MouseAndKeys) {
  struct Case {
    const char* name;
    int clickRow, clickCol, button;
    Key key, result;
  } cases[] = {
      {"click on Press", 21, 55, 1, Key(), kEnter},
      {"right click elsewhere", 3, 3, 2, Key(), kEsc},
      {"left click elsewhere does nothing", 3, 3, 1, kEsc, kEsc},
      {"F10", 0, 0, 0, kF10, kF10},
  };
  for (const Case& c : cases) {
    ShellRun r;
    // Row 0 stands for no click and an empty key for no key press. The ignored left click needs
    // the Esc after it, or nothing would end the introduction.
    if (c.clickRow) r.con.Click(c.clickRow, c.clickCol, c.button);
    if (!c.key.empty()) r.con.Key(c.key);
    Key key;
    const int ended = r.Until([&] {
      key =
          SectionIntro(r.p, IntroEnd::WaitForEnter, "      Run This Weeks Games      ", "", "", "");
    });
    if (c.result == kF10) EXPECT_EQ(ended, 0) << "F10 ends the run";
    else EXPECT_EQ(key, c.result) << c.name;
    r.Show();
    // A click that hits nothing is ignored silently, whereas a wrong key beeps.
    EXPECT_EQ(Tones(r), 0u) << c.name;
  }
}

TEST(ShellReview, WarningOnlyForAnEarlierWeek) {
  // The warning appears when the last run lies more than one week back: last 5 in week 6 passes,
  // last 5 in week 7 warns.
  struct Case {
    int last, week;
    bool warned;
  } cases[] = {{5, 6, false}, {5, 5, false}, {5, 7, true}, {3, 7, true}};
  for (const Case& c : cases) {
    ShellRun r;
    // F4, Enter at the introduction, then F10 wherever that leads.
    r.con.Key(kF4).Type("\r").Key(kF10);
    EXPECT_EQ(Menu(r, 1, c.week, c.last), 0);
    EXPECT_EQ(r.Text(9, 21, 8) == "WARNING:", c.warned) << c.last << " " << c.week << "\n"
                                                        << r.Dump();
  }
}

TEST(ShellReview, WarningScreenNamesTheWeeks) {
  ShellRun r;
  // The k is not accepted by the warning, so the warning is still on the screen when F10 ends the
  // run.
  r.con.Key(kF4).Type("\r").Type("k").Key(kF10);
  EXPECT_EQ(Menu(r, 1, 7, 5), 0);
  EXPECT_EQ(r.Text(9, 21, 34), "WARNING: You Will Review Week # 5.");
  // Only the word WARNING: blinks; column 30, in the text after it, has the plain heading colour.
  EXPECT_EQ(r.Attr(9, 21), kHeading + kBlinkAttr);
  EXPECT_EQ(r.Attr(9, 30), kHeading);
  EXPECT_EQ(r.Text(11, 30, 17), "This Is Week # 7.");
  EXPECT_EQ(r.Text(13, 22, 34), "◄─┘ = Continue    Esc = Main Menu ");
  EXPECT_EQ(r.Text(8, 19, 1), "╔");
  EXPECT_EQ(r.Attr(8, 19), kHeading);
  EXPECT_EQ(r.Attr(10, 58), kShadowOver);
  EXPECT_EQ(r.Attr(15, 40), kShadowOver);
  // The introduction's texts are still there around it.
  EXPECT_EQ(r.Text(21, 49, 12), " Press  ◄─┘ ");
}

TEST(ShellReview, WarningVariantsAndKeys) {
  struct Case {
    int variant;
    std::string script;
    Key result;
    int row, col;
    const char* text;
  } cases[] = {
      {2, "\x1b", kEsc, 10, 23, "FINAL STATISTICS For JUST The 8"},
      {3, "\r", kEnter, 10, 33, "   NOT Recommended."},
      {2, kF10, kF10, 11, 23, "Teams Continuing In The Playoffs."},
      {3, "x\r", kEnter, 11, 31, "   (See Manual - Page 7)  "},
  };
  for (const Case& c : cases) {
    ShellRun r;
    Keys(r.con, c.script);
    SectionIntro(r.p, IntroEnd::DrawOnly, "       Data Entry Section       ", "", "", "");
    // Counted after the introduction is drawn, so that only tones of the warning itself can raise
    // the number.
    size_t before = Tones(r);
    Key key;
    const int ended = r.Until([&] { key = WeekWarning(r.p, c.variant); });
    if (c.result == kF10) EXPECT_EQ(ended, 0) << "F10 ends the run";
    else EXPECT_EQ(key, c.result);
    r.Show();
    std::string text = c.text;
    EXPECT_EQ(r.Text(c.row, c.col, static_cast<int>(text.size())), text) << c.variant;
    EXPECT_EQ(r.Text(9, 21, 10), "IMPORTANT:");
    EXPECT_GT(Tones(r), before);  // effects 3 and 1
  }
  // A click in the introduction's Press box continues.
  ShellRun r;
  // The click can be scripted before the introduction is drawn, since DrawOnly reads no input and
  // leaves it for WeekWarning.
  r.con.Click(21, 50);
  SectionIntro(r.p, IntroEnd::DrawOnly, "       Data Entry Section       ", "", "", "");
  EXPECT_EQ(WeekWarning(r.p, 1), kEnter);
  ShellRun right;
  right.con.Click(3, 3, 2);
  SectionIntro(right.p, IntroEnd::DrawOnly, "       Data Entry Section       ", "", "", "");
  EXPECT_EQ(WeekWarning(right.p, 1), kEsc);
}

}  // namespace
}  // namespace q::test
