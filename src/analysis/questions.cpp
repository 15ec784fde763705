// The engine's two questions: the point spread and the home-field advantage,
// each checked and confirmed before the computation runs.
#include <cmath>

#include "analysis/game.h"
#include "common/basic.h"
#include "screen/colours.h"
#include "widgets/matchup_boxes.h"

namespace q {

namespace {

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
      if (st.runMode) {
        MoveCursor(s, 8, 62);
        SetColours(s, kBlack, kWhite);
        PrintText(s, "{");
        PrintNumber(s, HomeSpreadOf(st.stored.pickSpread, st.stored.pickBetCode));
        PrintText(s, "}");
        SetColours(s, kWhite, kBlack);
        MoveCursor(s, 8, col);
      }
      const std::string text = ReadField(s, 6, 8, col, true, false);
      // A bare Enter takes what the bracket shows: the stored spread in run
      // mode (checked like a typed one, as a damaged file may hold anything),
      // Pick 'Em otherwise.
      if (text.empty() && st.runMode)
        g.spread = HomeSpreadOf(st.stored.pickSpread, st.stored.pickBetCode);
      else g.spread = static_cast<float>(Val(text));
      if (SpreadAccepted(g.spread)) break;
      Refuse(s);
      FillBox(s, 8, 40 + len, 8, 45 + len, kBlank);
    }
    MoveCursor(s, 14, 28);
    PrintText(s, "Verify The Spread, Is It");
    SetColours(s, kBlack, kWhite);
    if (g.spread == 0) {
      g.spread = 0;  // never a negative zero
      MoveCursor(s, 16, 35);
      PrintText(s, " Pick 'Em ");
    } else {
      MoveCursor(s, 16, 33);
      PrintText(s, " " + g.homeName + " ");
      PrintText(s, g.spread > 0 ? "+" : "-");
      PrintNumber(s, std::fabs(g.spread));
    }
    SetColours(s, kWhite, kBlack);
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
    MoveCursor(s, 22, 69);
    if (g.spread > 0) WriteAttr(s, " +" + NumberText(g.spread) + " ", kHighlight);
    else if (g.spread < 0) WriteAttr(s, " -" + NumberText(std::fabs(g.spread)) + " ", kHighlight);
    else WriteAttr(s, " Pick ", kHighlight);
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
