/*
 * Draws the results figures of a review visit at fixed screen positions. DrawResultsPanel lays
 * down labels, figures and boxes, and RefreshResultsPanel later overwrites the figures alone, so
 * it needs the full panel on screen already. Both bring v.percentages up to date before printing
 * from it. The player area shows percentages or profit and loss according to p.week.resultsMode,
 * which ToggleResultsMode switches.
 */
#include "review/results_panel.h"

#include <string>

#include "screen/colours.h"
#include "screen/layout.h"

namespace q {

namespace {

constexpr const char* kPercent = "###.#";
constexpr const char* kMoney = "+$$##,###.##";

// Text in the frame's colours where the cursor stands, after a figure.
void Then(Screen& s, const std::string& text) {
  SetColours(s, kWhite, kBlue);
  PrintText(s, text);
}

// A value whose last digit stands in column c - 1.
void RightAligned(Screen& s, int row, int c, float value) {
  SetColours(s, kBrightWhite, kBlue);
  // The start column is found from the length of the printed text: three characters with c = 29
  // start in column 26 and end in 28.
  MoveCursor(s, row, c - static_cast<int>(NumberText(static_cast<double>(value)).size()));
  PrintNumber(s, static_cast<double>(value));
}

void Percent(Screen& s, int row, int col, double value, const char* after) {
  SetColours(s, kBrightWhite, kBlue);
  MoveCursor(s, row, col);
  PrintFormatted(s, kPercent, value);
  PrintText(s, after);
}

void Money(Screen& s, int row, int col, float value) {
  SetColours(s, kBrightWhite, kBlue);
  MoveCursor(s, row, col);
  PrintFormatted(s, kMoney, static_cast<double>(value));
}

// Both answers are nine characters long, which lets the figures after these labels stand at fixed
// columns: "Player This Week % : " fills columns 6 to 26 and its figure starts at 27.
const char* WeekWord(const Program& p) {
  return p.calendar.lastWeekRun == p.calendar.currentWeek ? "This Week" : "Last Week";
}

void WeeklyCounts(Screen& s, const WeekResults& w) {
  RightAligned(s, 17, 29, w.betsWon);
  RightAligned(s, 17, 39, w.betsDecided);
  RightAligned(s, 17, 67, w.picksWon);
  RightAligned(s, 17, 77, w.picksDecided);
}

// Worked out afresh at each draw and stored nowhere, so repeated refreshes do not add the week
// twice.
float PlYearToDate(const ReviewVisit& v) { return v.week.plWeek + v.weekAtOpen.plBefore; }

// Rows 19 and 21 from column 6: the bet percentages or profit and loss.
void DrawPlayerArea(Program& p, const ReviewVisit& v) {
  Screen& s = p.screen;
  if (p.week.resultsMode == 1) {
    WriteAt(s, 19, 6, std::string("Player ") + WeekWord(p) + " % : ", kFrame);
    // The week figure is a fraction and has to be scaled and cut first, 2 of 3 giving 66.6; the
    // year-to-date figure is already a cut percentage and is printed as it is.
    Percent(s, 19, 27, WeekPercentShown(v.percentages.weekBet), " %");
    WriteAt(s, 21, 6, "Player Year To Date % : ", kFrame);
    Percent(s, 21, 30, static_cast<double>(v.percentages.ytdBet), " %");
  } else {
    WriteAt(s, 19, 6, std::string("P/L ") + WeekWord(p) + ": ", kFrame);
    // The blanks follow the figure, however wide it came out.
    Money(s, 19, 21, v.week.plWeek);
    Then(s, "  ");
    WriteAt(s, 21, 6, "P/L YTD: ", kFrame);
    Money(s, 21, 15, PlYearToDate(v));
    // These blanks wipe what the longer percentage line leaves behind when the mode changes.
    Then(s, std::string(11, ' '));
  }
  SetColours(s, kWhite, kBlue);
}

}  // namespace

void DrawResultsPanel(Program& p, ReviewVisit& v) {
  Screen& s = p.screen;
  UpdatePercentages(v.percentages, v.week, FoldedOf(v));

  WriteAt(s, 15, 6, "Games Bet: ", kFrame);
  RightAligned(s, 15, 21, p.week.gamesBet);
  Then(s, "   Stake: ");
  SetColours(s, kBrightWhite, kBlue);
  PrintText(s, "$");
  PrintNumber(s, static_cast<double>(p.week.stakeTotal));

  WriteAt(s, 15, 44, "Picks: ", kFrame);
  RightAligned(s, 15, 55, p.week.playsCount);
  Then(s, "   Games Reviewed: ");
  SetColours(s, kBrightWhite, kBlue);
  PrintNumber(s, static_cast<double>(p.week.gamesReviewed));

  WriteAt(s, 17, 6, "# Of Correct Bets:        of ", kFrame);
  WriteAt(s, 17, 44, "QNT Correct Picks:        of", kFrame);
  // The counts follow their labels because the blanks inside those texts cover the columns the
  // counts stand in.
  WeeklyCounts(s, v.week);

  WriteAt(s, 19, 44, std::string("QNT ") + WeekWord(p) + " % :  ", kFrame);
  Percent(s, 19, 63, WeekPercentShown(v.percentages.weekPlay), " %");
  WriteAt(s, 21, 44, "QNT Year To Date % :  ", kFrame);
  Percent(s, 21, 66, static_cast<double>(v.percentages.ytdPlay), " %");

  // The boxes come after the texts, since their sides cross blanks already printed: the text after
  // the games bet starts in column 21 and the box's right side is in 22.
  DrawBox(s, 14, 17, 16, 22, 1, kFrame);
  DrawBox(s, 14, 51, 16, 56, 1, kFrame);
  DrawBox(s, 16, 25, 18, 30, 1, kFrame);
  DrawBox(s, 16, 35, 18, 40, 1, kFrame);
  DrawBox(s, 16, 63, 18, 68, 1, kFrame);
  DrawBox(s, 16, 73, 18, 78, 1, kFrame);

  DrawPlayerArea(p, v);
  ShowTieNotes(p, v);
}

void RefreshResultsPanel(Program& p, ReviewVisit& v) {
  Screen& s = p.screen;
  UpdatePercentages(v.percentages, v.week, FoldedOf(v));
  SetColours(s, kBrightWhite, kBlue);
  // Column 74 is where the full draw puts this figure: the picks count ends in column 54 and the
  // 19 characters of "   Games Reviewed: " fill 55 to 73.
  MoveCursor(s, 15, 74);
  PrintNumber(s, static_cast<double>(p.week.gamesReviewed));
  WeeklyCounts(s, v.week);
  Percent(s, 19, 63, WeekPercentShown(v.percentages.weekPlay), " %  ");
  Percent(s, 21, 66, static_cast<double>(v.percentages.ytdPlay), " %  ");
  if (p.week.resultsMode == 0) {
    Money(s, 19, 21, v.week.plWeek);
    Money(s, 21, 15, PlYearToDate(v));
  } else {
    Percent(s, 19, 27, WeekPercentShown(v.percentages.weekBet), " %");
    Percent(s, 21, 30, static_cast<double>(v.percentages.ytdBet), " %");
  }
  SetColours(s, kWhite, kBlue);
  ShowTieNotes(p, v);
}

void ToggleResultsMode(Program& p, const ReviewVisit& v) {
  Screen& s = p.screen;
  p.week.resultsMode = p.week.resultsMode == 1 ? 0 : 1;
  // Shows the mode the next switch leads to: "$" while percentages are on display, "%" while money
  // is.
  WriteAt(s, 25, 38, p.week.resultsMode == 1 ? "$" : "%", kFrame);
  DrawPlayerArea(p, v);
}

namespace {

// A tie mark beside a decided-count box, and its note at the foot.
void TieNote(Screen& s, const char* mark, int markCol, int noteRow, int noteCol, float ties) {
  // Only the mark beside the box blinks; its copy at the foot is printed steady.
  SetColours(s, kBlinking + kBrightWhite, kBlue);
  MoveCursor(s, 16, markCol);
  PrintText(s, mark);
  SetColours(s, kBrightWhite, kBlue);
  MoveCursor(s, noteRow, noteCol);
  PrintText(s, mark);
  SetColours(s, kWhite, kBlue);
  PrintText(s, " Plus");
  PrintNumber(s, static_cast<double>(ties));
  PrintText(s, "Tie(s)");
}

}  // namespace

void ShowTieNotes(Program& p, const ReviewVisit& v) {
  Screen& s = p.screen;
  if (v.week.betTies != 0) TieNote(s, "*", 41, 24, 4, v.week.betTies);
  if (v.week.pickTies != 0) TieNote(s, "**", 79, 25, 3, v.week.pickTies);
  // Runs even when there are no ties, so both panel functions end with white on blue set.
  SetColours(s, kWhite, kBlue);
}

}  // namespace q
