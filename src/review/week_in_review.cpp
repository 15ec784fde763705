// The Week In Review: the final scores of the saved slate, game by game,
// settled against the spread and written to FOOTBALL.DAT before the next.
#include "review/week_in_review.h"

#include <string>
#include <vector>

#include "common/basic.h"
#include "review/results_panel.h"
#include "review/season_update.h"
#include "review/settlement.h"
#include "review/visit.h"
#include "screen/colours.h"
#include "screen/modal.h"
#include "season/calendar.h"
#include "season/football_file.h"
#include "widgets/screen_copy.h"
#include "widgets/section_menu.h"
#include "widgets/write_failure.h"

namespace q {

namespace {

const char* const kShade = "▒▒▒▒▒▒▒▒▒";
constexpr int kBetPlayLine = Attribute(kMagenta, kBlue);  // under "Bet:" and "Play:"

void Put(Screen& s, int row, int col, int fg, int bg, const std::string& text) {
  SetColours(s, fg, bg);
  MoveCursor(s, row, col);
  PrintText(s, text);
}

// The click rule of the review's boxes and menus: a click on zone i of the
// dialog list (loaded by the caller) gives keys[i - 1] after flashing the
// zone; an empty key there ignores the click.
ClickZones ReviewClicks(const std::vector<Key>& keys, int pressed, int normal) {
  ClickZones clicks;
  clicks.slot = Slot::Dialog;
  clicks.count = static_cast<int>(keys.size());
  // The list is captured by reference, so the caller's keys must outlive the RunModal call that
  // uses these zones. Without a mouse the list is empty and every code gives an empty key.
  clicks.keyOf = [&keys](int code) {
    return code > 0 && code <= static_cast<int>(keys.size()) ? keys[static_cast<size_t>(code - 1)]
                                                             : Key();
  };
  clicks.pressedAttr = pressed;
  clicks.normalAttr = normal;
  clicks.flashTicks = 4;
  return clicks;
}

// Zones that report their own position in the list.
void LoadPositionZones(Screen& s, std::vector<Zone> zones) {
  for (Zone& z : zones) z.code = -1;
  LoadZones(s, Slot::Dialog, zones);
}

void DrawFrame(Program& p) {
  Screen& s = p.screen;
  SetColours(s, kWhite, kBlue);
  ClearScreen(s);
  ClearKeyRow(s, kFrame);
  DrawBox(s, 2, 27, 4, 54, 1, kBody);
  FillBox(s, 3, 55, 4, 56, kShadow);
  FillBox(s, 5, 29, 5, 56, kShadow);
  Put(s, 3, 28, kWhite, kRed, "    The Week In Review    ");
  // Rows 6-8: each team's name box, then its score box.
  constexpr int kBoxes[4][2] = {{7, 25}, {28, 35}, {46, 64}, {67, 74}};  // left, right
  for (const auto& b : kBoxes) DrawBox(s, 6, b[0], 8, b[1], 1, kFrame);
  FillBox(s, 7, 9, 7, 23, kHighlight);
  FillBox(s, 7, 48, 7, 62, kHighlight);
  Put(s, 7, 38, kWhite, kBlue, "- VS -");
  Put(s, 2, 6, kWhite, kBlue, "Week #");
  SetColours(s, kBrightWhite, kBlue);
  PrintNumber(s, p.calendar.lastWeekRun);
  Put(s, 2, 64, kWhite, kBlue, "Game #");
  Put(s, 10, 8, kWhite, kBlue, "Bet:  ");
  Put(s, 10, 47, kWhite, kBlue, "Play:  ");
  Put(s, 13, 6, kWhite, kBlue, "Vig:");
  SetColours(s, kBrightWhite, kBlue);
  PrintNumber(s, static_cast<double>(p.week.storedVigorish * 100.0f));
  PrintText(s, "%");
  DrawBox(s, 12, 34, 14, 46, 1, kFrame);
  Put(s, 13, 36, kWhite, kBlue, kShade);
}

// A team's spread as the Bet and Play lines show it.
std::string SpreadText(float spread) {
  // Only a positive spread needs its sign put in front; an even one shows words instead of 0.
  if (spread > 0) return " +" + NumberText(static_cast<double>(spread)) + " ";
  if (spread < 0) return " " + NumberText(static_cast<double>(spread)) + " ";
  return " Pick 'em";
}

struct GameNames {
  std::string home;     // capitals
  std::string visitor;  // as the team table has it
};

// One spread serves both teams: the visitor's is the home team's with its sign turned, so a home
// spread of -3 reads as plus 3 for the visitor.
void DrawBetAndPlay(Screen& s, int code, float homeSpread, float amount, const GameNames& n) {
  const std::string home = n.home + " " + SpreadText(homeSpread);
  const std::string visitor = n.visitor + " " + SpreadText(-homeSpread);
  const std::string stake = "$" + NumberText(static_cast<double>(amount)) + " on ";

  std::string bet;
  switch (BetSideOf(code)) {
    case 1: bet = stake + home; break;
    case 2: bet = stake + visitor; break;
    // With code 1 neither line would name a team, so the home team and its spread appear here in
    // braces; codes 4 and 7 have a spread on the Play line.
    default: bet = code == 1 ? "None  {" + home + "}" : "None"; break;
  }
  Put(s, 10, 13, kWhite, kBlue, bet);

  switch (PlaySideOf(code)) {
    case 1: Put(s, 10, 53, kWhite, kBlue, home); break;
    case 2: Put(s, 10, 53, kWhite, kBlue, visitor); break;
    default: Put(s, 10, code == 1 ? 54 : 53, kWhite, kBlue, "None"); break;
  }
}

void DrawGame(Program& p, int k, int code, float homeSpread, float amount, const GameNames& n) {
  Screen& s = p.screen;
  HidePointer(s);
  // The bars and the two lines are refilled before printing, since a shorter text would leave the
  // end of the previous game's behind.
  FillBox(s, 7, 9, 7, 23, kHighlight);
  FillBox(s, 7, 48, 7, 62, kHighlight);
  // Centred on column 16, the middle of the bar from 9 to 23: eight letters run from column 12 to
  // 19.
  Put(s, 7, 16 - static_cast<int>(n.home.size()) / 2, kBlack, kWhite, n.home);
  Put(s, 7, 55 - static_cast<int>(n.visitor.size()) / 2, kBlack, kWhite, n.visitor);
  SetColours(s, kBrightWhite, kBlue);
  MoveCursor(s, 2, 70);
  PrintNumber(s, k);
  SetColours(s, kWhite, kBlue);
  FillBox(s, 10, 13, 10, 46, kBetPlayLine);
  FillBox(s, 10, 53, 10, 79, kBetPlayLine);
  DrawBetAndPlay(s, code, homeSpread, amount, n);
  ShowPointer(s);
}

// The scores of a game: reviewed, or skipped for now.
enum class Step { Done, Skipped };

// One score, typed at (7, col): digits only, at most two.
int EnterScore(Program& p, int col) {
  Screen& s = p.screen;
  MoveCursor(s, 7, col, 2);  // shown as a block while the score is typed
  // The offset is measured from column 39, giving -8 for the home score and 31 for the visitor's.
  return Cint(Val(
      NumericEntry(s, {.row = 7, .columnOffset = col - 39, .max = 3, .fg = kWhite, .bg = kBlue})));
}

enum class Answer { Yes, Again, Skip };

// The confirmation box: Yes; Again for No and Esc; Skip.
Answer ConfirmScores(Program& p) {
  Screen& s = p.screen;
  HidePointer(s);
  // The saved area is one row and two columns larger than the box, so that it takes in the shadow.
  SaveBox(s, 13, 22, 16, 60, 0);
  FillBox(s, 13, 22, 15, 58, kBody);
  Recolour(s, 14, 59, 15, 60, kShadowOver);
  Recolour(s, 16, 24, 16, 60, kShadowOver);
  DrawBox(s, 13, 22, 15, 58, 2, kBody);
  MoveCursor(s, 14, 25, 0);
  Put(s, 14, 25, kBrightWhite, kRed, "Scores Correct ?");
  // The gaps at columns 44, 48 and 51 are filled with the bright letters below.
  Put(s, 14, 43, kWhite, kRed, "( es/ o/ kip)");
  const struct {
    int col;
    const char* letter;
  } kLetters[3] = {{44, "Y"}, {48, "N"}, {51, "S"}};  // the answers' keys, lit
  for (const auto& l : kLetters) Put(s, 14, l.col, kBrightWhite, kRed, l.letter);
  SetColours(s, kWhite, kBlue);
  ShowPointer(s);
  std::vector<Key> keys;
  if (s.mousePresent) {
    // The zones stand in the same order as the keys, since a click is looked up by position.
    LoadPositionZones(s, {{14, 44, 14, 46, 0}, {14, 48, 14, 49, 0}, {14, 51, 14, 54, 0}});
    keys = {Key('Y'), Key('N'), Key('S')};
  }
  return RunModal<Answer>(s, ReviewClicks(keys, 112, 71), [&s](const Input& in) -> Verdict<Answer> {
    const Key& key = in.key;
    // A refused key leaves the box standing; an accepted one first puts back the screen that was
    // under it.
    if (!(key == kEsc || key.Is('N') || key.Is('Y') || key.Is('S'))) return kRefused;
    RestoreBox(s, 13, 22, 16, 60, 0);
    if (key.Is('S')) return Done(Answer::Skip);
    return Done(key.Is('Y') ? Answer::Yes : Answer::Again);
  });
}

// Both scores, typed again after No or Esc.
Step EnterScores(Program& p, int& home, int& visitor) {
  Screen& s = p.screen;
  for (;;) {
    Put(s, 7, 31, kWhite, kBlue, "0 ");
    Put(s, 7, 70, kWhite, kBlue, "0 ");
    if (s.mousePresent) {
      // The saved area reaches over part of the results panel, so it is put back as soon as both
      // scores are in, whatever the answer that follows.
      SaveBox(s, 11, 67, 21, 79, 0);
      ShowKeypad(s);
    }
    home = EnterScore(p, 31);
    visitor = EnterScore(p, 70);
    if (s.mousePresent) RestoreBox(s, 11, 67, 21, 79, 0);
    switch (ConfirmScores(p)) {
      case Answer::Yes: return Step::Done;
      case Answer::Skip: return Step::Skipped;
      case Answer::Again: break;
    }
  }
}

// The menu line of row 25 item: a key label in black on white, its name.
void MenuItem(Screen& s, int col, const std::string& key, const std::string& name) {
  Put(s, 25, col, kBlack, kWhite, key);
  Put(s, 25, CursorColumn(s), kWhite, kBlue, name);
}

void TabItem(Program& p) {
  // The label names what Tab switches to, so in mode 1, which shows percentages, it offers the
  // dollar figures.
  MenuItem(p.screen, 32, " Tab ", p.week.resultsMode == 1 ? " $ Statistics " : " % Statistics ");
}

void Prompt(Screen& s, int col, const std::string& key) {
  Put(s, 23, col, kBrightWhite, kBlue, "Please enter your choice ");
  WriteAttr(s, key, kChoiceBlinking);
  SetColours(s, kWhite, kBlue);
}

const std::vector<Zone> kMenuZones = {
    {25, 21, 25, 23, 0}, {25, 32, 25, 36, 0}, {25, 52, 25, 54, 0}, {25, 67, 25, 69, 0}};

// After a reviewed game that is not the slate's last.
void GameMenu(Program& p, ReviewVisit& v) {
  Screen& s = p.screen;
  HidePointer(s);
  MoveCursor(s, s.row, s.col, 0);
  TabItem(p);
  MenuItem(s, 52, " N ", " Next Game ");
  MenuItem(s, 67, "F10", " Quit ");
  Prompt(s, 26, " N ");
  ShowPointer(s);
  std::vector<Key> keys;
  if (s.mousePresent) {
    LoadPositionZones(s, kMenuZones);
    // The first zone is where the end menu has Print; here P is refused like any other letter but
    // N.
    keys = {Key('P'), kTab, Key('N'), kF10};
  }
  RunModal<bool>(s, ReviewClicks(keys, 31, 112), [&](const Input& in) -> Verdict<bool> {
    const Key& key = in.key;
    if (key.IsScan()) return kHandled;  // other extended keys
    if (key.Is('N') || key == kEnter) return Done(true);
    if (key != kTab) return kRefused;
    ToggleResultsMode(p, v);
    return kHandled;
  });
  HidePointer(s);
  // Starts at column 26 to spare the tie notes, which begin in columns 3 and 4 of rows 24 and 25.
  FillBox(s, 23, 26, 25, 74, kFrame);
  // Takes the last result message out of its window before the next game.
  Put(s, 13, 36, kWhite, kBlue, kShade);
  ShowPointer(s);
}

void DrawEndMenu(Program& p, bool mainMenu) {
  Screen& s = p.screen;
  HidePointer(s);
  MenuItem(s, 21, " P ", " Print ");
  TabItem(p);
  if (mainMenu) MenuItem(s, 52, " M ", " Main Menu ");
  MenuItem(s, 67, "F10", " Quit ");
  Prompt(s, 16, " P ");
  ShowPointer(s);
}

// After the loop: Print (a copy of the screen), Tab, Main Menu when offered, F10.
Next EndMenu(Program& p, ReviewVisit& v) {
  Screen& s = p.screen;
  MoveCursor(s, s.row, s.col, 0);
  // Main Menu is left out only when the last run was for the current week and the whole slate has
  // been reviewed.
  const bool mainMenu = !(p.calendar.currentWeek == p.calendar.lastWeekRun &&
                          p.week.gamesReviewed == p.week.slateGames);
  std::vector<Key> keys;
  if (s.mousePresent) {
    LoadPositionZones(s, kMenuZones);
    // An empty key stands in for Main Menu so that F10 keeps the fourth position.
    keys = {Key('P'), kTab, mainMenu ? Key('M') : Key(), kF10};
  }
  DrawEndMenu(p, mainMenu);
  return RunModal<Next>(s, ReviewClicks(keys, 31, 112), [&](const Input& in) -> Verdict<Next> {
    const Key& key = in.key;
    if (key.Is('P') || key == kEnter) {
      // Lights the P of the prompt for a moment; the menu is then drawn again so that the printed
      // copy shows it in its normal state.
      Put(s, 23, 42, kBlack, kWhite, "P");
      SetColours(s, kWhite, kBlue);
      Pause(s, 9);
      DrawEndMenu(p, mainMenu);
      PrintScreenCopy(s);
      SetColours(s, kWhite, kBlue);
      DrawEndMenu(p, mainMenu);
      return kHandled;
    }
    if (mainMenu && key.Is('M')) return Done(GoTo(Place::MainMenu));
    if (key != kTab) return kRefused;
    ToggleResultsMode(p, v);
    return kHandled;
  });
}

}  // namespace

// Works through the slate once: each unreviewed game is shown, scored, settled and written before
// the next comes up, and the end menu decides where to go. The file opened here serves for reading
// only, while RecordReviewedGame opens its own for writing. That is enough because each slate
// record is read once, before its own game is written.
Next RunWeekInReview(Program& p) {
  Screen& s = p.screen;
  FootballFile file;
  std::string error;
  if (!OpenFootballFile(file, p.FilePath("FOOTBALL.DAT"), &error))
    ReportWriteFailure(p, "FOOTBALL.DAT", error);
  // The two records are held for the whole visit as the base that later writes add to.
  ReviewVisit v = StartVisit(ReadWeekRecord(file), ReadSeasonRecord(file));

  HidePointer(s);
  DrawFrame(p);
  DrawResultsPanel(p, v);
  ShowPointer(s);

  const int games = Cint(p.week.slateGames);
  for (int k = 1; k <= games; ++k) {
    SlateRecord r = ReadSlateRecord(file, k);
    // Only a mark starting with N is open. A game skipped now keeps its mark and comes up again on
    // the next visit; the empty test guards the index.
    if (r.reviewMark.empty() || r.reviewMark[0] != 'N') continue;
    const int code = PickBetCodeOf(r.pickBetCode);
    // Turned to the home team's view: a stored -3 with code 8 means +3 for the home team.
    const float homeSpread = HomeSpreadOf(r.pickSpread, code);
    ReviewedGame g;
    g.k = k;
    g.homeTeam = TeamNumberOf(r.homeTeam);
    g.visitorTeam = TeamNumberOf(r.visitorTeam);
    const GameNames names{UCase(TeamName(g.homeTeam)), TeamName(g.visitorTeam)};
    DrawGame(p, k, code, homeSpread, r.betAmount, names);

    const Step scores = EnterScores(p, g.homeScore, g.visitorScore);
    if (scores == Step::Skipped) continue;

    Settlement settled = SettleGame(code, g.homeScore, g.visitorScore, homeSpread, r.betAmount,
                                    p.week.storedVigorish, v.week);
    g.letter = settled.letter;
    g.outcome = settled.outcome;
    Put(s, 13, 36, kWhite, kBlue, settled.message);
    // Raised before the refresh and the write, because the panel prints this count and the fold
    // compares it with slateGames.
    p.week.gamesReviewed += 1;
    RefreshResultsPanel(p, v);
    RecordReviewedGame(p, v, g);
    // After the slate's last position the end menu takes over, so the menu between games is not
    // shown.
    if (k == games) break;
    GameMenu(p, v);
  }

  CloseFootballFile(file);
  return EndMenu(p, v);
}

Next VisitWeekInReview(Program& p) {
  Key answer = SectionIntro(p, IntroEnd::WaitForEnter, "       The Week In Review       ",
                            "   In This Section, Review Bets and Scores  ",
                            "   Of Last Weeks Games.  Points Scored      ",
                            "   Will Be Added To Each Teams YTD Data.    ");
  if (answer != kEnter) return GoTo(Place::MainMenu);
  const int week = p.calendar.currentWeek;
  const int last = p.calendar.lastWeekRun;
  // The current week is expected to be the last one run or the one after: with 5 as the last, 5
  // and 6 pass, while 4 or 7 brings the warning first.
  if (week != last && week != last + 1) {
    answer = WeekWarning(p, 1);
    if (answer != kEnter) return GoTo(Place::MainMenu);
  }
  return RunWeekInReview(p);
}

}  // namespace q
