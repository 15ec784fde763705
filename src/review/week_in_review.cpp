// The Week In Review: the final scores of the saved slate, game by game,
// settled against the spread and written to FOOTBALL.DAT before the next.
#include "review/week_in_review.h"

#include <string>
#include <vector>

#include "common/basic.h"
#include "review/results_panel.h"
#include "review/review_menus.h"
#include "review/season_update.h"
#include "review/settlement.h"
#include "review/visit.h"
#include "screen/colours.h"
#include "screen/layout.h"
#include "screen/modal.h"
#include "season/calendar.h"
#include "season/football_file.h"
#include "widgets/screen_copy.h"
#include "widgets/section_menu.h"
#include "widgets/write_failure.h"

namespace q {

namespace {

const char* const kShade = "▒▒▒▒▒▒▒▒▒";                   // the message box at rest
constexpr int kBetPlayLine = Attribute(kMagenta, kBlue);  // under "Bet:" and "Play:"

void DrawFrame(Program& p) {
  Screen& s = p.screen;
  SetColours(s, kWhite, kBlue);
  ClearScreen(s);
  ClearKeyRow(s, kFrame);
  DrawLayoutCells(s, ReviewFrameLayout(p));
}

// A team's spread as the Bet and Play lines show it.
std::string SpreadText(float spread) {
  if (spread > 0) return " +" + NumberText(static_cast<double>(spread)) + " ";
  // No sign is added here, the number brings its own minus. Zero, negated or not, fails both tests
  // and reads as Pick 'em for either team.
  if (spread < 0) return " " + NumberText(static_cast<double>(spread)) + " ";
  return " Pick 'em";
}

struct GameNames {
  std::string home;     // capitals
  std::string visitor;  // as the team table has it
};

// The code packs both choices. Code 6 gives (6 - 1) % 3 = 2, a bet on the visitor, and (6 - 1) / 3
// = 1, a play on the home team. Code 1 has neither, and its bet line still shows the home team's
// spread in braces.
void DrawBetAndPlay(Screen& s, int code, float homeSpread, float amount, const GameNames& n) {
  const std::string home = n.home + " " + SpreadText(homeSpread);
  const std::string visitor = n.visitor + " " + SpreadText(-homeSpread);
  const std::string stake = "$" + NumberText(static_cast<double>(amount)) + " on ";

  std::string bet;
  switch (BetSideOf(code)) {
    case 1: bet = stake + home; break;
    case 2: bet = stake + visitor; break;
    default: bet = code == 1 ? "None  {" + home + "}" : "None"; break;
  }
  WriteAt(s, 10, 13, bet, kFrame);

  switch (PlaySideOf(code)) {
    case 1: WriteAt(s, 10, 53, home, kFrame); break;
    case 2: WriteAt(s, 10, 53, visitor, kFrame); break;
    default: WriteAt(s, 10, code == 1 ? 54 : 53, "None", kFrame); break;
  }
}

void DrawGame(Program& p, int k, int code, float homeSpread, float amount, const GameNames& n) {
  Screen& s = p.screen;
  HidePointer(s);
  // Both name strips are cleared first, since a shorter name would leave letters of the previous
  // game's name standing.
  FillBox(s, 7, 9, 7, 23, kHighlight);
  FillBox(s, 7, 48, 7, 62, kHighlight);
  // Centred on column 16, the middle of the strip from 9 to 23: a name of five letters starts at
  // 14 and ends at 18. The visitor's strip has its middle at 55.
  WriteAt(s, 7, 16 - static_cast<int>(n.home.size()) / 2, n.home, kHighlight);
  WriteAt(s, 7, 55 - static_cast<int>(n.visitor.size()) / 2, n.visitor, kHighlight);
  WriteAt(s, 2, 70, NumberText(k) + " ", kHeading);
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
  // The entry takes its column as an offset from 39: the home score at 31 passes -8, the visitor's
  // at 70 passes 31.
  return Cint(Val(
      NumericEntry(s, {.row = 7, .columnOffset = col - 39, .max = 3, .fg = kWhite, .bg = kBlue})));
}

enum class Answer { Yes, Again, Skip };

// The confirmation box: Yes; Again for No and Esc; Skip.
Answer ConfirmScores(Program& p) {
  Screen& s = p.screen;
  HidePointer(s);
  // Saved before the box is drawn, one row and two columns larger than the box so that its shadow
  // is covered too. The restore below must use the same bounds.
  SaveBox(s, 13, 22, 16, 60, 0);
  MoveCursor(s, 14, 25, 0);
  const ClickZones clicks = DrawLayout(s, ScoresConfirmLayout());
  SetColours(s, kWhite, kBlue);
  ShowPointer(s);
  return RunModal<Answer>(s, clicks, [&s](const Input& in) -> Verdict<Answer> {
    const Key& key = in.key;
    if (!(key == kEsc || key.Is('N') || key.Is('Y') || key.Is('S'))) return kRefused;
    // Reached only by an accepted key, so each answer takes the box away once, and a refused key
    // leaves it standing.
    RestoreBox(s, 13, 22, 16, 60, 0);
    if (key.Is('S')) return Done(Answer::Skip);
    return Done(key.Is('Y') ? Answer::Yes : Answer::Again);
  });
}

// Both scores, typed again after No or Esc.
Step EnterScores(Program& p, int& home, int& visitor) {
  Screen& s = p.screen;
  for (;;) {
    // Each pass starts from zeros again, because after No or Esc the scores typed before are still
    // on the screen.
    WriteAt(s, 7, 31, "0 ", kFrame);
    WriteAt(s, 7, 70, "0 ", kFrame);
    if (s.mousePresent) {
      SaveBox(s, 11, 67, 21, 79, 0);
      ShowKeypad(s);
    }
    home = EnterScore(p, 31);
    visitor = EnterScore(p, 70);
    // The keypad goes before the confirmation box opens, under the same mouse test that saved the
    // cells beneath it. On Skip the two scores keep what was typed, and the caller must not settle
    // them.
    if (s.mousePresent) RestoreBox(s, 11, 67, 21, 79, 0);
    switch (ConfirmScores(p)) {
      case Answer::Yes: return Step::Done;
      case Answer::Skip: return Step::Skipped;
      case Answer::Again: break;
    }
  }
}

// After a reviewed game that is not the slate's last.
void GameMenu(Program& p, ReviewVisit& v) {
  Screen& s = p.screen;
  HidePointer(s);
  MoveCursor(s, s.row, s.col, 0);
  const ClickZones clicks = DrawLayout(s, GameMenuLayout(p));
  SetColours(s, kWhite, kBlue);
  ShowPointer(s);
  RunModal<bool>(s, clicks, [&](const Input& in) -> Verdict<bool> {
    const Key& key = in.key;
    if (key.IsScan()) return kHandled;  // other extended keys
    // Enter stands for the key blinking in the prompt, here N.
    if (key.Is('N') || key == kEnter) return Done(true);
    if (key != kTab) return kRefused;
    ToggleResultsMode(p, v);
    return kHandled;
  });
  HidePointer(s);
  // Wipes the prompt and the menu, then puts the shade back over the result message, so the next
  // game starts without the last one's outcome.
  FillBox(s, 23, 26, 25, 74, kFrame);
  WriteAt(s, 13, 36, kShade, kFrame);
  ShowPointer(s);
}

// Draws cells only. The click zones are loaded once by the end menu, so this can be repeated after
// a print.
void DrawEndMenu(Screen& s, const Layout& menu) {
  HidePointer(s);
  DrawLayoutCells(s, menu);
  SetColours(s, kWhite, kBlue);
  ShowPointer(s);
}

// After the loop: Print (a copy of the screen), Tab, Main Menu when offered, F10.
Next EndMenu(Program& p, ReviewVisit& v) {
  Screen& s = p.screen;
  MoveCursor(s, s.row, s.col, 0);
  // Main Menu is withheld only when the current week is the last one run and its whole slate is
  // reviewed. With both at week 5, 12 of 12 games hide it and 11 of 12 leave it offered.
  const bool mainMenu = !(p.calendar.currentWeek == p.calendar.lastWeekRun &&
                          p.week.gamesReviewed == p.week.slateGames);
  const Layout menu = EndMenuLayout(p, mainMenu);
  LoadLayoutZones(s, menu);
  DrawEndMenu(s, menu);
  return RunModal<Next>(s, LayoutClicks(menu), [&](const Input& in) -> Verdict<Next> {
    const Key& key = in.key;
    if (key.Is('P') || key == kEnter) {
      // The steady P replaces the blinking one for nine ticks; the redraw then restores the prompt
      // before the screen is copied.
      WriteAt(s, 23, 42, "P", kHighlight);
      Pause(s, 9);
      DrawEndMenu(s, menu);
      PrintScreenCopy(s);
      SetColours(s, kWhite, kBlue);
      DrawEndMenu(s, menu);
      return kHandled;
    }
    if (key.Is('M')) return Done(GoTo(Place::MainMenu));
    if (key != kTab) return kRefused;
    ToggleResultsMode(p, v);
    return kHandled;
  });
}

}  // namespace

Next RunWeekInReview(Program& p) {
  Screen& s = p.screen;
  FootballFile file;
  std::string error;
  if (!OpenFootballFile(file, p.FilePath("FOOTBALL.DAT"), &error))
    ReportWriteFailure(p, "FOOTBALL.DAT", error);
  // Both records are read once, before any game is settled; the visit's running results start from
  // them.
  ReviewVisit v = StartVisit(ReadWeekRecord(file), ReadSeasonRecord(file));

  HidePointer(s);
  DrawFrame(p);
  DrawResultsPanel(p, v);
  ShowPointer(s);

  const int games = Cint(p.week.slateGames);
  for (int k = 1; k <= games; ++k) {
    SlateRecord r = ReadSlateRecord(file, k);
    // Only games marked N are asked for. Settled games get another letter, so a later visit passes
    // over them and takes up those that were skipped.
    if (r.reviewMark.empty() || r.reviewMark[0] != 'N') continue;
    const int code = PickBetCodeOf(r.pickBetCode);
    // Codes 7 to 9 store the visitor's spread: code 8 with -3 gives the home team +3. From here on
    // the spread is the home team's.
    const float homeSpread = HomeSpreadOf(r.pickSpread, code);
    ReviewedGame g;
    g.k = k;
    g.homeTeam = TeamNumberOf(r.homeTeam);
    g.visitorTeam = TeamNumberOf(r.visitorTeam);
    const GameNames names{UCase(TeamName(g.homeTeam)), TeamName(g.visitorTeam)};
    DrawGame(p, k, code, homeSpread, r.betAmount, names);

    const Step scores = EnterScores(p, g.homeScore, g.visitorScore);
    // Leaves before anything is settled or counted, so a skipped game keeps its N mark and is not
    // offered again in this pass.
    if (scores == Step::Skipped) continue;

    Settlement settled = SettleGame(code, g.homeScore, g.visitorScore, homeSpread, r.betAmount,
                                    p.week.storedVigorish, v.week);
    g.letter = settled.letter;
    g.outcome = settled.outcome;
    WriteAt(s, 13, 36, settled.message, kFrame);
    // Counted before the panel and the record, which both expect this game included; the write
    // uses the count to tell whether the week is complete.
    p.week.gamesReviewed += 1;
    RefreshResultsPanel(p, v);
    RecordReviewedGame(p, v, g);
    // Tests the slate position, not the games left. If game 12 of 12 was reviewed earlier, game 11
    // still gets the Next Game menu, and the end menu follows it.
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
  // The last week run and the one after it pass without a warning: with 5 as the last, weeks 5 and
  // 6 go straight on, while 4 or 7 must be confirmed with Enter.
  if (week != last && week != last + 1) {
    answer = WeekWarning(p, 1);
    if (answer != kEnter) return GoTo(Place::MainMenu);
  }
  return RunWeekInReview(p);
}

}  // namespace q
