// The engine's two questions: the point spread and the home-field advantage,
// each checked and confirmed before the computation runs.
#include <cmath>

#include "analysis/game.h"
#include "common/basic.h"
#include "screen/colours.h"
#include "screen/layout.h"
#include "widgets/matchup_boxes.h"

namespace q {

namespace {

// The home team's spread of the slate's game (run mode).
float StoredHomeSpread(const AnalysisState& st) {
  return HomeSpreadOf(st.stored.pickSpread, st.stored.pickBetCode);
}

// true for yes; F10 ends the run.
bool Confirmed(Screen& s) { return AskYesNo(s) == YesNo::Yes; }

// Reads a field with the keypad beside it when there is a mouse; the box
// under the keypad is put back before the run ends on F10 too.
std::string ReadField(Screen& s, int max, int row, int col, bool isSigned, bool blankBeside) {
  if (s.mousePresent) {
    if (blankBeside) HidePointer(s);
    SaveBox(s, 11, 67, 21, 79, 156);
    if (blankBeside) {
      FillBox(s, 6, 64, 16, 70, kBlank);
      ShowPointer(s);
    }
    ShowKeypad(s);
  }
  MoveCursor(s, row, col);
  auto putBack = [&s] {
    if (s.mousePresent) RestoreBox(s, 11, 67, 21, 79, 156);
  };
  std::string text = NumericEntry(s,
                                  {.row = row,
                                   .columnOffset = col - 39,
                                   .max = max,
                                   .fg = kWhite,
                                   .bg = kBlack,
                                   .isSigned = isSigned},
                                  putBack);
  putBack();
  return text;
}

}  // namespace

void AskSpread(Program& p, CurrentGame& g, bool again) {
  Screen& s = p.screen;
  const AnalysisState& st = p.analysis;
  const int len = static_cast<int>(g.homeName.size());
  // Asked again, the matchup screen has just been drawn on a cleared screen.
  bool blank = !again;
  // Row 25 is outside the cleared rows: the keys of the screen before (the
  // analysis menu of the game before, a list's keys) go.
  ClearKeyRow(s, kBlank);
  for (;;) {
    SetColours(s, kWhite, kBlack);
    if (blank) BlankMatchupWork(s);
    blank = true;
    for (;;) {
      MoveCursor(s, 8, 15);
      PrintText(s, "What Is The Spread For " + g.homeName + "? ");
      const int col = CursorColumn(s);
      if (st.runMode) WriteAt(s, 8, 62, "{" + NumberText(StoredHomeSpread(st)) + " }", kHighlight);
      const std::string text = ReadField(s, 6, 8, col, true, false);
      // A bare Enter takes what the bracket shows: the stored spread in run
      // mode (checked like a typed one, as a damaged file may hold anything),
      // Pick 'Em otherwise.
      if (text.empty() && st.runMode) g.spread = StoredHomeSpread(st);
      else g.spread = static_cast<float>(Val(text));
      if (SpreadAccepted(g.spread)) break;
      Refuse(s);
      FillBox(s, 8, 40 + len, 8, 45 + len, kBlank);
    }
    MoveCursor(s, 14, 28);
    PrintText(s, "Verify The Spread, Is It");
    if (g.spread == 0) {
      g.spread = 0;  // never a negative zero
      WriteAt(s, 16, 35, " Pick 'Em ", kHighlight);
    } else {
      const std::string sign = g.spread > 0 ? "+" : "-";
      WriteAt(s, 16, 33, " " + g.homeName + " " + sign + NumberText(std::fabs(g.spread)) + " ",
              kHighlight);
    }
    if (Confirmed(s)) break;
  }
  g.spreadMargin = 0.0f - g.spread;
}

void AskHomeAdvantage(Program& p, CurrentGame& g) {
  Screen& s = p.screen;
  const AnalysisState& st = p.analysis;
  for (;;) {
    SetColours(s, kWhite, kBlack);
    BlankMatchupWork(s);
    // The spread, under the home team's name.
    if (g.spread > 0) WriteAt(s, 22, 69, " +" + NumberText(g.spread) + " ", kHighlight);
    else if (g.spread < 0)
      WriteAt(s, 22, 69, " -" + NumberText(std::fabs(g.spread)) + " ", kHighlight);
    else WriteAt(s, 22, 69, " Pick ", kHighlight);
    MoveCursor(s, 6, 10);
    PrintText(s, "How Many Points As A Home Field Advantage ? [");
    PrintText(s, "◄─┘ =");
    PrintText(s, st.runMode ? NumberText(st.stored.hfa) + "]" : " 3]");

    const std::string text = ReadField(s, 3, 6, 65, false, true);
    int hfa = Cint(Val(text));
    if (hfa == 0) hfa = st.runMode ? Cint(st.stored.hfa) : 0;
    if (hfa > 10) {
      Refuse(s);
      continue;
    }
    if (text.empty()) {
      if (st.runMode) {
        MoveCursor(s, 6, 64);
        PrintText(s, NumberText(st.stored.hfa));
      } else {
        hfa = 3;
        MoveCursor(s, 6, 65);
        PrintText(s, "3");
      }
    }
    if (text == "0") hfa = 0;
    MoveCursor(s, 10, 20);
    PrintText(s, "Home Field Advantage = ");
    PrintNumber(s, hfa);
    PrintText(s, " ?");
    g.hfa = hfa;
    if (Confirmed(s)) return;
  }
}

}  // namespace q
