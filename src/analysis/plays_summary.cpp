// The end of the week's analysis: the slate and the week record are stored,
// then the plays list and the Betting Summary are shown, and printed on
// request. The run ends from here.
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/game.h"
#include "analysis/layouts.h"
#include "common/basic.h"
#include "screen/colours.h"
#include "screen/key_line.h"
#include "season/calendar.h"
#include "season/football_file.h"
#include "season/schedule.h"
#include "widgets/write_failure.h"

namespace q {

namespace {

// A view as lines of pieces placed at columns, so that the screen and the
// printer show the same layout.
struct Line {
  std::vector<std::pair<int, std::string>> pieces;
  // Returns the line itself so that calls can be chained. Pieces should be added from left to
  // right, because Plain only ever appends.
  Line& At(int col, std::string text) {
    pieces.emplace_back(col, std::move(text));
    return *this;
  }
  std::string Plain() const {
    std::string out;
    for (const auto& [col, text] : pieces) {
      // Pads with blanks up to the column before the piece: for column 20 the text is filled to 19
      // characters. If the text already reaches further, the piece follows directly, whereas on
      // the screen it would be written over the earlier one.
      if (static_cast<int>(out.size()) < col - 1) out.resize(static_cast<size_t>(col - 1), ' ');
      out += text;
    }
    return out;
  }
};

std::string Num(double v) { return NumberText(v) + " "; }
std::string Num(int v) { return NumberText(v) + " "; }

// Zero would come out with a minus sign, so both callers print "Pick 'em" for it and never pass it
// here.
std::string SpreadText(float v) { return v > 0 ? "+" + Num(v) : "-" + Num(std::fabs(v)); }

const std::string kStars(60, '*');

std::vector<Line> PlaysLines(const Program& p, bool forPrinter) {
  const AnalysisState& st = p.analysis;
  std::vector<Line> lines;
  // The rows of stars, the closing words and the greeting are for the screen only; the printed
  // page has a heading of its own from PrintPage.
  if (!forPrinter) {
    lines.push_back(Line().At(10, kStars));
    lines.push_back(Line().At(25, "That's The Last Game ... "));
    lines.emplace_back();
  }
  lines.push_back(Line().At(18, "There Are " + Num(static_cast<int>(st.plays.size())) +
                                    " Plays For Week #" + Num(p.calendar.currentWeek) +
                                    ".  They Are:"));
  lines.emplace_back();
  for (const Play& play : st.plays) {
    Line l;
    l.At(20, play.picked);
    if (play.spread == 0) l.At(35, "Pick 'em");
    else l.At(36, SpreadText(play.spread));
    l.At(45, "vs. " + play.opponent);
    lines.push_back(l);
  }
  if (!forPrinter) {
    lines.emplace_back();
    lines.push_back(Line().At(1, std::string(55, ' ') + "GOOD LUCK!!"));
    lines.push_back(Line().At(10, kStars));
  }
  return lines;
}

std::vector<Line> BetsLines(const Program& p) {
  const AnalysisState& st = p.analysis;
  std::vector<Line> lines;
  lines.push_back(Line().At(11, "GAME #      BET      YOUR TEAM     SPREAD         VS."));
  lines.push_back(Line().At(11, "------      ---      ---------     ------         ---"));
  const int games = std::clamp(p.calendar.gamesThisWeek, 0, 14);
  for (int i = 1; i <= games; ++i) {
    const AnalysedGame& g = st.games[static_cast<size_t>(i)];
    Line l;
    l.At(11, std::string(i < 10 ? "  " : " ") + Num(i));
    const std::string home = UCase(TeamName(g.homeTeam));
    const std::string& visitor = TeamName(g.visitorTeam);
    const std::optional<BetOn> bet = BetOnOf(g.pickBetCode);
    if (!bet) {
      l.At(20, "No Bet     " + home);
    } else {
      l.At(18, FormatPicture("$$##,###", g.betAmount));
      l.At(31, *bet == BetOn::Home ? home : visitor);
    }
    if (g.pickSpread == 0) {
      l.At(45, "Pick 'em");
    } else {
      const int c = g.pickBetCode;
      const float v = (c == 3 || c == 6 || c == 7 || c == 8) ? 0.0f - g.pickSpread : g.pickSpread;
      l.At(46, SpreadText(v));
    }
    l.At(59, bet == BetOn::Visitor ? home : visitor);
    lines.push_back(l);
  }
  lines.push_back(Line().At(18, "--------"));
  lines.push_back(
      Line().At(18, FormatPicture("$$##,###", st.weekBetTotal) + "   Total Amount Bet"));
  lines.push_back(Line().At(18, "========"));
  return lines;
}

// Pieces are placed by moving the cursor, so they need no padding. An empty line still uses up a
// row, and the cursor ends at the start of the row below the last line.
void ShowLines(Screen& s, int firstRow, const std::vector<Line>& lines) {
  int row = firstRow;
  for (const Line& l : lines) {
    for (const auto& [col, text] : l.pieces) {
      MoveCursor(s, row, col);
      PrintText(s, text);
    }
    ++row;
  }
  MoveCursor(s, row, 1);
}

// A plain page: the heading naming the week, the lines, a form feed. A
// page the printer did not take whole goes back to the printer dialog
// (Enter prints it again, Esc gives it up).
void PrintPage(Program& p, const std::string& what, const std::vector<Line>& lines) {
  Screen& s = p.screen;
  const int week = p.calendar.currentWeek;
  const float sunday = WeekDate(p.calendar, week);
  std::string heading = "QUENTARO  1993  Week #" + NumberText(week);
  if (sunday > 0) heading += "  (" + DateText(sunday) + ")";
  heading += "  " + what;
  auto send = [&] {
    if (!PrinterText(s, heading, true) || !PrinterText(s, "", true)) return false;
    for (const Line& l : lines)
      if (!PrinterText(s, l.Plain(), true)) return false;  // the printer failed: stop the page
    return PrinterText(s, "\f");
  };
  for (;;) {
    int ready = 0;
    WaitForPrinter(s, ready, 0);
    if (ready != 1 || send()) return;
  }
}

// Writes the games to their slate records, resets the week record, commits the file and then
// passes the same open file to the books. The file is closed last because BooksSaveWeek still uses
// it.
void StoreWeek(Program& p) {
  const AnalysisState& st = p.analysis;
  FootballFile f;
  std::string error;
  if (!OpenFootballFile(f, p.FilePath("FOOTBALL.DAT"), &error))
    ReportWriteFailure(p, "FOOTBALL.DAT", error);
  // Two teams make a game, so a slate of 28 gives 14 records; the limits keep the index inside the
  // slots.
  const int m = std::clamp(p.calendar.slateSize / 2, 0, 14);
  for (int k = 1; k <= m; ++k) {
    const AnalysedGame& g = st.games[static_cast<size_t>(k)];
    // The record is read first and then changed, so fields that are not set here keep what the
    // file holds. The week record below is handled in the same way.
    SlateRecord r = ReadSlateRecord(f, k);
    r.homeTeam = static_cast<float>(g.homeTeam);
    r.visitorTeam = static_cast<float>(g.visitorTeam);
    r.pickSpread = g.pickSpread;
    r.homeFieldAdvantage = static_cast<float>(g.homeFieldAdvantage);
    r.betAmount = g.betAmount;
    r.pickBetCode = static_cast<float>(g.pickBetCode);
    r.reviewMark = "N   ";
    WriteSlateRecord(f, k, r);
  }
  WeekRecord w = ReadWeekRecord(f);
  // The week's tallies go back to zero along with the new slate, so that figures from the week
  // before are not carried into it.
  w.weekTally = "00000000";
  w.plWeek = 0;
  w.betTiesWeek = 0;
  w.settingsText = MakeSettings(p.week.chosenVigorish, p.calendar.currentWeek, p.week.resultsMode);
  w.pickTiesWeek = 0;
  WriteWeekRecord(f, w);
  if (!CommitFootballFile(f, error)) ReportWriteFailure(p, "FOOTBALL.DAT", error);
  BooksSaveWeek(p.books, f, p.calendar, p.week.previousSeasonFlag != 0, st.figures,
                p.context.stderrLines);
  CloseFootballFile(f);
}

// The two views of the summary.
enum class View { Plays, Bets };

// The caption of V: the view it switches to.
const char* ToggleCaption(View shown) {
  return shown == View::Plays ? " View Bets  " : " View Picks ";
}

// The summary's key line; each key flashes and comes back before it acts.
// V, the first choice, blinks.
KeyLine<Next> SummaryKeys(View shown, std::function<Verdict<Next>(char choice)> act = {}) {
  auto does = [act](char choice) -> std::function<Verdict<Next>()> {
    if (!act) return nullptr;
    return [act, choice] { return act(choice); };
  };
  auto cell = [](const char* label, const char* caption, int col) {
    return KeyCell{
        .label = label, .caption = caption, .col = col, .flashTicks = 4, .restores = true};
  };
  KeyCell view = cell(" V ", ToggleCaption(shown), 4);
  view.nameAttr = kChoiceBlinking;
  return {
      {Key('V'), view, does('V'), kEnter},
      {Key('B'), cell(" B ", " Print Bets ", 20), does('B')},
      {Key('P'), cell(" P ", " Print Plays ", 36), does('P')},
      {Key('C'), cell(" C ", " Continue ", 53), does('C')},
      {kF10, cell("F10", " Quit ", 67), nullptr},
  };
}

// The key line as the summary declares it; its zones go in quietly.
Layout SummaryLayout(const KeyLine<Next>& line) {
  Layout layout = KeyLineLayout(line);
  layout.load = ZoneLoad::Quiet;
  return layout;
}

void DrawSummaryMenu(Screen& s, View shown) {
  // Row 25 is outside the cleared rows: nothing of the last menu may show.
  ClearKeyRow(s, kBlank);
  const Layout layout = SummaryLayout(SummaryKeys(shown));
  DrawLayoutCells(s, layout);
  ShowPointer(s);
  LoadLayoutZones(s, layout);
}

void ShowPlaysView(Program& p, bool first) {
  Screen& s = p.screen;
  HidePointer(s);
  SetColours(s, kWhite, kBlack);
  if (first) {
    ClearScreen(s);
  } else {
    FillBox(s, 1, 1, 22, 80, kBlank);
    MoveCursor(s, 1, 1);
  }
  SetColours(s, kCyan, kBlack);
  ShowLines(s, 1, PlaysLines(p, false));
  DrawSummaryMenu(s, View::Plays);
}

void ShowBetsView(Program& p) {
  Screen& s = p.screen;
  HidePointer(s);
  FillBox(s, 1, 1, 22, 80, kBlank);
  SetColours(s, kCyan, kBlack);
  MoveCursor(s, 1, 27);
  PrintText(s, "Betting Summary - Week #");
  PrintNumber(s, p.calendar.currentWeek);
  MoveCursor(s, 2, 27);
  PrintText(s, "---------------------------");
  ShowLines(s, 4, BetsLines(p));
  DrawSummaryMenu(s, View::Bets);
}

}  // namespace

Next ShowPlaysSummary(Program& p) {
  Screen& s = p.screen;
  StoreWeek(p);
  View shown = View::Plays;
  ShowPlaysView(p, true);
  auto act = [&](char choice) -> Verdict<Next> {
    switch (choice) {
      case 'V':
        shown = shown == View::Plays ? View::Bets : View::Plays;
        if (shown == View::Bets) ShowBetsView(p);
        else ShowPlaysView(p, false);
        return kHandled;
      case 'B':
        PrintPage(p, "Bets", BetsLines(p));
        DrawSummaryMenu(s, shown);
        return kHandled;
      case 'P':
        PrintPage(p, "Plays", PlaysLines(p, true));
        DrawSummaryMenu(s, shown);
        return kHandled;
      default:  // Continue ends the run, as F10 does
        return Done(QuitWith(0));
    }
  };
  // The captions change with the view; the keys, zones and actions do not.
  const KeyLine<Next> line = SummaryKeys(shown, act);
  return RunKeyLine<Next>(s, line, KeyLineLayoutClicks(s, line, SummaryLayout(line)));
}

Layout SummaryKeyLayout(bool betsShown) {
  return SummaryLayout(SummaryKeys(betsShown ? View::Bets : View::Plays));
}

}  // namespace q
