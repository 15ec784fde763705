// The analysis of one game: the statistics, the engine's questions, the
// analysis screen with its one-key menu, Run Again and Next Game.
#include <array>
#include <cmath>

#include "analysis/analysis.h"
#include "analysis/game.h"
#include "analysis/layouts.h"
#include "common/basic.h"
#include "screen/colours.h"
#include "screen/key_line.h"
#include "screen/layout.h"
#include "season/football_file.h"
#include "season/schedule.h"
#include "widgets/matchup_boxes.h"
#include "widgets/screen_copy.h"

namespace q {

namespace {

// What the analysis' menu hands back: run the game again, or the next game.
enum class Choice { RunAgain, NextGame };

// The key line of the analysis: Bet, History and Print open a box and come
// back to the menu (`back` asks again); Next Game and Run Again leave it.
KeyLine<Choice> AnalysisKeys(Program& p, CurrentGame& g, std::function<void()> back) {
  Screen& s = p.screen;
  auto stays = [back](std::function<void()> open) {
    return [open, back]() -> Verdict<Choice> {
      open();
      back();
      return kHandled;
    };
  };
  auto leaves = [](Choice c) { return [c] { return Done(c); }; };
  return {
      {Key('B'),
       {.label = " B ", .caption = " Bet ", .col = 3, .flashTicks = 4, .restores = true},
       stays([&p, &g] { g.bet = EnterBet(p, g); })},
      {Key('H'),
       {.label = " H ", .caption = " History ", .col = 13, .flashTicks = 4, .restores = true},
       stays([&p, &g] { ShowHistory(p, g.home, g.visitor); })},
      {Key('N'),
       {.label = " N ", .caption = " Next Game ", .col = 27, .flashTicks = 2},
       leaves(Choice::NextGame),
       kEnter},
      {Key('P'),
       {.label = " P ", .caption = " Print ", .col = 43, .flashTicks = 4, .restores = true},
       stays([&s] { PrintScreenCopy(s); })},
      {Key('R'),
       {.label = " R ", .caption = " Run Again ", .col = 55, .flashTicks = 3},
       leaves(Choice::RunAgain)},
      {kF10, {.label = "F10", .caption = " Quit ", .col = 71, .flashTicks = 3}, nullptr},
  };
}

void LoadStatistics(Program& p, CurrentGame& g) {
  g.visitor = p.matchup.visitor;
  g.home = p.matchup.home;
  g.visitorPlayed = p.matchup.visitorPlayed;
  g.homePlayed = p.matchup.homePlayed;
  FootballFile f;
  OpenFootballFile(f, p.FilePath("FOOTBALL.DAT"));  // unreadable: empty records
  g.visitorStats = StatsFrom(ReadTeamRecord(f, g.visitor).stats);
  g.homeStats = StatsFrom(ReadTeamRecord(f, g.home).stats);
  CloseFootballFile(f);
  g.visitorName = TeamName(g.visitor);
  g.homeName = UCase(TeamName(g.home));
  int previousGames = 0;
  // The previous season's totals and its game count must go in together. The totals grow here and
  // the count enters PooledGames below, so Predict divides sums by the number of games they cover.
  // With the flag off the count stays 0.
  if (p.week.previousSeasonFlag) {
    const std::string path = p.FilePath("1992STAT.DAT");
    AddPreviousSeason(g.visitorStats, ReadTeamTotals(path, g.visitor));
    AddPreviousSeason(g.homeStats, ReadTeamTotals(path, g.home));
    previousGames = p.week.previousSeasonGames;
  }
  g.pooledGames = PooledGames(g.visitorPlayed, g.homePlayed, previousGames);
}

// One value of the table, right-aligned on its column by its last four digits.
void TableValue(Screen& s, int row, int c, long value, int& k, int shift = 0) {
  // k is the number of blank columns before the value: 345 gives 1, so it starts one column in and
  // ends where a four-digit value would. Larger values are placed by their last four digits, as
  // 12345 by 2345. A negative remainder matches no branch, and k then keeps the width of the value
  // before, which is why the caller owns it.
  const long m = value % 10000;
  if (m >= 1000) k = 0;
  else if (m >= 100) k = 1;
  else if (m >= 10) k = 2;
  else if (m >= 0) k = 3;
  MoveCursor(s, row, c + k + shift);
  PrintNumber(s, static_cast<int>(value));
}

void TableRow(Screen& s, int row, const std::string& name, const TeamStats& t, int played,
              const int* hfa) {
  MoveCursor(s, row, 1);
  PrintText(s, name);
  const float values[8] = {t.ryf, t.rya, t.pyf, t.pya, t.ptf, t.pta, t.Tyf(), t.Tya()};
  int k = 0;
  // The eight statistics start at columns 14, 21 and so on up to 63, under the headings that
  // DrawAnalysis prints.
  for (int i = 0; i < 8; ++i) TableValue(s, row, 14 + 7 * i, Clng(values[i]), k);
  TableValue(s, row, 70, played, k);
  // Only the home row passes an advantage; the visitor's row passes null and leaves the column
  // empty. The shift moves it two columns left, so a 3 starts at column 78.
  if (hfa) TableValue(s, row, 77, *hfa, k, -2);
}

void ScoreRow(Screen& s, int row, const char* method, const CurrentGame& g, int visitorScore,
              int homeScore, int margin) {
  MoveCursor(s, row, 1);
  PrintText(s, method);
  PrintText(s, g.visitorName);
  MoveCursor(s, row, 30);
  PrintNumber(s, visitorScore);
  MoveCursor(s, row, 35);
  PrintText(s, g.homeName);
  MoveCursor(s, row, 48);
  PrintNumber(s, homeScore);
  PrintText(s, "   Diff.  ");
  PrintNumber(s, margin);
}

// The bet line, the pick and the week's bets so far (rows 17-19).
void DrawBetAndPick(Screen& s, const AnalysisState& st, const CurrentGame& g) {
  MoveCursor(s, 17, 1);
  PrintText(s, " Bet:  $");
  PrintNumber(s, g.bet.stored);
  MoveCursor(s, 17, 17);
  PrintText(s, "Team: ");
  if (g.bet.on) PrintText(s, g.NameOf(*g.bet.on));
  if (g.pickBase == kNoPlay) {
    MoveCursor(s, 17, 58);
    PrintText(s, "N O   P L A Y");
  } else {
    const bool visitorPick = g.pickBase == kVisitorPick;
    const std::string& name = visitorPick ? g.visitorName : g.homeName;
    const float spread = visitorPick ? g.spreadMargin : g.spread;
    const int pad = (13 - static_cast<int>(name.size())) / 2;
    MoveCursor(s, 17, 52);
    PrintText(s, "BET ");
    if (pad > 0) PrintBlanks(s, pad);
    PrintText(s, name + " ");
    if (spread > 0) PrintText(s, "+");
    PrintNumber(s, spread);
  }

  MoveCursor(s, 19, 1);
  PrintText(s, " $ Bet This Week:   $");
  PrintNumber(s, st.weekBetTotal);
  if (st.runMode) {
    PrintText(s, "(");
    PrintNumber(s, st.weekBetTotal);
    PrintText(s, ")");
  } else {
    PrintText(s, "( 0 )");
  }
}

// The header, the teams' table and the engine's figures (rows 1-14).
void DrawFigures(Screen& s, const Program& p, const CurrentGame& g) {
  // Header: the week's Sunday and its number.
  const float sunday = WeekDate(p.calendar, p.calendar.currentWeek);
  WriteAt(s, 1, 23,
          "For Sunday " + (sunday > 0 ? DateText(sunday) : std::string()) + "   ♦   Week #" +
              NumberText(p.calendar.currentWeek) + " ",
          kPrompt);

  const int width = static_cast<int>(NumberText(g.spreadMargin).size() + g.visitorName.size() +
                                     g.homeName.size());
  MoveCursor(s, 3, 35 - width / 2);
  PrintText(s, g.visitorName + "    AT    " + g.homeName + "  ");
  if (g.spread > 0) PrintText(s, "+");
  PrintNumber(s, g.spread);

  TableRow(s, 7, g.visitorName, g.visitorStats, g.visitorPlayed, nullptr);
  TableRow(s, 8, g.homeName, g.homeStats, g.homePlayed, &g.hfa);

  if (p.week.previousSeasonFlag)
    WriteAt(s, 10, 8, "[ Previous Season Statistics Included ]", kPrompt);
  MoveCursor(s, 10, 54);
  PrintText(s, "   Under / Over:  ");
  PrintNumber(s, g.pr.underOver);
  ScoreRow(s, 12, "  Points/Yard:  ", g, g.pr.pointsYardVisitor, g.pr.pointsYardHome,
           g.pr.pointsYardMargin);
  ScoreRow(s, 14, " Sum/Averages:  ", g, g.pr.sumAveragesVisitor, g.pr.sumAveragesHome,
           g.pr.sumAveragesMargin);
}

// What the analysis screen declares: the table's heading, the frame of the
// pick and the key line.
Layout AnalysisLayoutOf(const KeyLine<Choice>& line) {
  Layout l = KeyLineLayout(line);
  l.boxes = {{.box = {16, 50, 18, 77}, .style = 2, .attr = kNormal}};
  l.texts = {
      {5, 1, "   TEAM        RYF    RYA    PYF    PYA    PTF    PTA    TYF    TYA    #WP   HFA"},
      {6, 1, "   ----        ---    ---    ---    ---    ---    ---    ---    ---    ---   ---"}};
  return l;
}

// The analysis screen, its key line, its prompt, until Run Again or Next Game.
Choice ShowAnalysis(Program& p, CurrentGame& g) {
  Screen& s = p.screen;
  Layout layout;
  // The prompt comes back after a box: its line, and the keys' zones.
  auto prompt = [&s, &layout] {
    WriteAt(s, 23, 1, "Please Enter Your Choice...", kNormal);
    LoadLayoutZones(s, layout);
  };
  const KeyLine<Choice> line = AnalysisKeys(p, g, prompt);
  layout = AnalysisLayoutOf(line);

  // Row 25 too: the yes/no help must not show through.
  StartScreen(s, kWhite, kBlack, kBlank);
  DrawLayoutCells(s, layout);
  DrawFigures(s, p, g);
  DrawBetAndPick(s, p.analysis, g);
  ShowPointer(s);

  prompt();
  return RunKeyLine<Choice>(s, line, KeyLineLayoutClicks(s, line, layout));
}

// Run Again: back to the matchup screen and the spread question.
void RunAgain(Program& p, const CurrentGame& g) {
  DrawMatchupScreen(p, p.matchup.gameNumber, g.visitor, g.home);
}

// Next Game: the game goes into the week's game table and, with a pick,
// into the plays list; its bet into the week's total.
void RecordGame(AnalysisState& st, int number, const CurrentGame& g) {
  if (g.pickBase == kVisitorPick) st.plays.push_back({g.visitorName, g.homeName, g.spreadMargin});
  else if (g.pickBase == kHomePick) st.plays.push_back({g.homeName, g.visitorName, g.spread});
  if (number >= 1 && number <= 14) {
    st.games[number] = {g.home, g.visitor,    PickedSpread(g.pickBase, g.spread),
                        g.hfa,  g.bet.amount, PickBetCode(g.pickBase, g.bet.on)};
    st.figures[number] =
        EngineFigures{g.pooledGames,           g.pr.pointsYardVisitor, g.pr.pointsYardHome,
                      g.pr.sumAveragesVisitor, g.pr.sumAveragesHome,   g.pr.underOver};
  }
  st.weekBetTotal += g.bet.Change();
}

}  // namespace

Layout AnalysisLayout(Program& p, CurrentGame& g) {
  return AnalysisLayoutOf(AnalysisKeys(p, g, [] {}));
}

Next AnalyseGame(Program& p, bool runMode) {
  AnalysisState& st = p.analysis;
  if (runMode) st.runMode = true;
  const int number = p.matchup.gameNumber;
  if (!st.runMode && number == 1) st.StartWeek(0);
  CurrentGame g;
  LoadStatistics(p, g);
  for (bool again = false;; again = true) {
    g.bet = GameBet::Starting(st);
    AskSpread(p, g, again);
    AskHomeAdvantage(p, g);
    g.pr = Predict(g.visitorStats, g.homeStats, g.pooledGames, g.hfa);
    g.pickBase = PickBase(g.pr, g.spreadMargin);
    // Until Next Game records the game, its entry holds the pick alone.
    if (number >= 1 && number <= 14) st.games[number].pickBetCode = g.pickBase;
    if (ShowAnalysis(p, g) == Choice::NextGame) break;
    RunAgain(p, g);
  }
  RecordGame(st, number, g);
  if (st.runMode) return GoTo(Place::RunThisWeeksGames, number + 1);
  if (number == p.calendar.gamesThisWeek || number == p.calendar.slateSize / 2)
    return GoTo(Place::PlaysSummary);
  return GoTo(Place::GameSelection, number + 1);
}

}  // namespace q
