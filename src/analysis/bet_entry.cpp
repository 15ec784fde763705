// The bet box: the side, then the amount; the bet figures on the analysis
// screen are brought up to date when it closes.
#include "analysis/game.h"
#include "common/basic.h"
#include "screen/colours.h"
#include "screen/modal.h"

namespace q {

namespace {

// The last number of a zone is the key code that a click on it sends: 27 for Esc on the corner,
// then the characters 1, 2 and C. The cancel zone must stay last, since ChooseSide leaves it out
// by loading only three.
constexpr Zone kBetZones[4] = {
    {16, 6, 16, 6, 27}, {17, 18, 17, 33, 49}, {18, 18, 18, 33, 50}, {19, 9, 19, 11, 67}};
constexpr int kChoicePressed = Attribute(kBrightWhite, kBlue);

// The test for an empty name comes first, because back() may not be called on an empty string.
bool HasBet(const std::string& betTeam) { return !betTeam.empty() && betTeam.back() != '*'; }

void CloseBox(Program& p) {
  Screen& s = p.screen;
  AnalysisState& st = p.analysis;
  HidePointer(s);
  // The saved screen comes back with the old figures on it, so it is restored before the new
  // amount, team and totals are written over them.
  RestoreBox(s, 16, 6, 20, 37, 0);
  SetColours(s, kWhite, kBlack);
  MoveCursor(s, 17, 9);
  WriteAttr(s, "      ", kKeepColours);
  PrintNumber(s, st.currentBetAmount);
  MoveCursor(s, 17, 23);
  WriteAttr(s, std::string(13, ' '), kKeepColours);
  if (HasBet(st.betTeam)) PrintText(s, st.betTeam, true);
  MoveCursor(s, 19, 22);
  HidePointer(s);
  PrintNumber(s, st.weekBetTotal);
  if (st.runMode) {
    PrintText(s, "  ");
    // The change is measured against the stored bet, not against the last entry, so entering a bet
    // twice does not add up. Stored 50, now 80 and a week's total of 200 give a change of 30 and
    // show (230). NextGame adds this same change to the total.
    st.betChange = st.currentBetAmount - st.storedBetAmount;
    PrintText(s, "(");
    PrintNumber(s, st.weekBetTotal + st.betChange);
    PrintText(s, ")    ");
  } else {
    PrintText(s, "   (");
    PrintNumber(s, st.weekBetTotal + st.currentBetAmount);
    PrintText(s, ")    ");
  }
  ShowPointer(s);
}

// The box's first question: the side bet on ('1' home, '2' visitor), 'C' to
// cancel the current bet, or Esc.
char ChooseSide(Program& p, const CurrentGame& g, bool hasBet) {
  Screen& s = p.screen;
  HidePointer(s);
  // The area must be saved before the growing frames are painted, or CloseBox would bring back
  // parts of the box.
  SaveBox(s, 16, 6, 20, 37, 0);
  FillBox(s, 18, 18, 18, 24, kFrame);
  FillBox(s, 17, 14, 19, 28, kFrame);
  FillBox(s, 17, 7, 19, 36, kFrame);
  PlayMusic(s, "MFT250L64o0A");
  DrawBox(s, 16, 6, 20, 37, 2, kFrame);
  SetColours(s, kWhite, kBlue);
  MoveCursor(s, 17, 7);
  PrintText(s, " Bet On:   1) " + g.homeName);
  MoveCursor(s, 18, 7);
  PrintText(s, "           2) " + g.visitorName);
  if (hasBet) {
    MoveCursor(s, 19, 7);
    PrintText(s, " [C] To Cancel Current Bet ");
  } else {
    FillBox(s, 19, 7, 19, 34, kFrame);
  }
  SetColours(s, kWhite, kBlack);
  const int zoneCount = hasBet ? 4 : 3;
  if (s.mousePresent) {
    LoadZones(s, Slot::Screen, kBetZones, zoneCount);
    MoveCursor(s, 16, 6);
    WriteAttr(s, "■", kFrame);
  }
  ShowPointer(s);

  ClickZones clicks;
  clicks.slot = Slot::Screen;
  clicks.count = zoneCount;
  clicks.keyOf = [](int code) { return Key(static_cast<char>(code)); };
  clicks.pressedAttr = kChoicePressed;
  clicks.normalAttr = kHighlight;
  clicks.flashTicks = 4;
  return RunModal<char>(s, clicks, [&](const Input& in) -> Verdict<char> {
    const Key& key = in.key;
    if (key == kEsc) return Done('\x1b');
    // C counts only while there is a bet to cancel; otherwise it is refused like any other key.
    if (key.Is('1') || key.Is('2') || (key.Is('C') && hasBet)) return Done(key.Char());
    return kRefused;
  });
}

}  // namespace

void EnterBet(Program& p, const CurrentGame& g) {
  Screen& s = p.screen;
  AnalysisState& st = p.analysis;
  const char side = ChooseSide(p, g, HasBet(st.betTeam));
  // Esc leaves team, amount and code as they were, and CloseBox simply writes the same figures
  // again.
  if (side == '\x1b') {
    CloseBox(p);
    return;
  }

  // Set for a cancelled bet as well, so that NextGame does not put the stored side back on the
  // code.
  if (st.runMode) st.betEntered = true;
  const int number = p.matchup.gameNumber;
  // The base is the bare pick that DrawAnalysis stored, not the pending code, so changing sides
  // replaces the offset: visitor pick 7 with a home bet is 8, and a later visitor bet makes it 9,
  // not 10.
  const int base = number >= 1 && number <= 14 ? st.games[number].pickBetCode : g.pickBase;
  if (side != '1' && side != '2') {
    st.betTeam = g.homeName + "*";
    st.opponent = g.visitorName;
    st.currentBetAmount = 0;
    st.pendingCode = static_cast<float>(base);
    CloseBox(p);
    return;
  }
  const bool onHome = side == '1';
  st.pendingCode = static_cast<float>(base + (onHome ? 1 : 2));
  st.betTeam = onHome ? g.homeName : g.visitorName;
  st.opponent = onHome ? g.visitorName : g.homeName;
  const float spread = onHome ? g.spread : g.spreadMargin;

  HidePointer(s);
  FillBox(s, 17, 9, 19, 33, kFrame);
  SetColours(s, kWhite, kBlue);
  MoveCursor(s, 17, 8);
  PrintText(s, "Bet On: " + st.betTeam);
  MoveCursor(s, 17, static_cast<int>(st.betTeam.size()) + 17);
  if (spread > 0) PrintText(s, "+");
  PrintNumber(s, spread, true);
  MoveCursor(s, 19, 8);
  PrintText(s, "Amount Bet:  $ 0\x1d");
  ShowPointer(s);
  if (s.mousePresent) {
    SaveBox(s, 11, 67, 21, 79, 166);
    ShowKeypad(s);
    MoveCursor(s, 19, 23);
  }
  // The keypad covers an area of its own, saved apart from the bet box. It is put back before
  // CloseBox restores the box area.
  auto putBack = [&s] {
    if (s.mousePresent) RestoreBox(s, 11, 67, 21, 79, 166);
  };
  const std::string text = NumericEntry(
      s, {.row = 19, .columnOffset = 23 - 39, .max = 6, .fg = kWhite, .bg = kBlue}, putBack);
  putBack();
  st.currentBetAmount = static_cast<float>(Val(text));
  CloseBox(p);
}

}  // namespace q
