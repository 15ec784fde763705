// The bet box: the side, then the amount; the bet figures on the analysis
// screen are brought up to date when it closes.
#include "analysis/game.h"
#include "analysis/layouts.h"
#include "common/basic.h"
#include "screen/colours.h"
#include "screen/layout.h"
#include "screen/modal.h"

namespace q {

Layout BetSideLayout(const CurrentGame& g, bool hasBet, bool mouse) {
  Layout l;
  l.boxes = {{.box = {16, 6, 20, 37}, .style = 2, .attr = kFrame, .fill = kFrame}};
  auto item = [](Key key, Rect zone, LayoutText text) {
    LayoutItem i;
    i.key = key;
    i.zone = zone;
    i.texts = {std::move(text)};
    return i;
  };
  if (mouse) l.items.push_back(item(kEsc, {16, 6, 16, 6}, {16, 6, "■", kFrame}));
  l.items.push_back(
      item(Key('1'), {17, 18, 17, 33}, {17, 7, " Bet On:   1) " + g.homeName, kFrame}));
  l.items.push_back(
      item(Key('2'), {18, 18, 18, 33}, {18, 7, "           2) " + g.visitorName, kFrame}));
  LayoutItem cancel =
      item(Key('C'), {19, 9, 19, 11}, {19, 7, " [C] To Cancel Current Bet ", kFrame});
  cancel.offered = [hasBet] { return hasBet; };
  cancel.refused = WhenRefused::Hidden;
  l.items.push_back(cancel);
  l.clicks.slot = Slot::Screen;
  l.clicks.Flashes(kKeyPressed, kHighlight, 4);
  return l;
}

namespace {

// Rows 17 and 19 of the analysis screen with the bet as the box leaves it.
void CloseBox(Screen& s, const AnalysisState& st, const CurrentGame& g, const GameBet& bet) {
  HidePointer(s);
  RestoreBox(s, 16, 6, 20, 37, 0);
  SetColours(s, kWhite, kBlack);
  MoveCursor(s, 17, 9);
  WriteAttr(s, "      ", kKeepColours);
  PrintNumber(s, bet.amount);
  MoveCursor(s, 17, 23);
  WriteAttr(s, std::string(13, ' '), kKeepColours);
  if (bet.on) PrintText(s, g.NameOf(*bet.on), true);
  MoveCursor(s, 19, 22);
  HidePointer(s);
  PrintNumber(s, st.weekBetTotal);
  PrintText(s, st.runMode ? "  (" : "   (");
  PrintNumber(s, st.weekBetTotal + bet.Change());
  PrintText(s, ")    ");
  ShowPointer(s);
}

// What the box's first question takes: the side bet on ('1' home, '2'
// visitor), 'C' to cancel the current bet, or Esc to keep the bet as it is.
enum class BoxChoice { Keep, Cancel, Home, Visitor };

BoxChoice ChooseSide(Program& p, const CurrentGame& g, bool hasBet) {
  Screen& s = p.screen;
  OpenBox(s, {16, 6, 20, 37}, {{18, 18, 18, 24}, {17, 14, 19, 28}, {17, 7, 19, 36}});
  const ClickZones clicks = DrawLayout(s, BetSideLayout(g, hasBet, s.mousePresent));
  ShowPointer(s);
  return RunModal<BoxChoice>(s, clicks, [](const Input& in) -> Verdict<BoxChoice> {
    const Key& key = in.key;
    if (key == kEsc) return Done(BoxChoice::Keep);
    if (key.Is('1')) return Done(BoxChoice::Home);
    if (key.Is('2')) return Done(BoxChoice::Visitor);
    if (key.Is('C')) return Done(BoxChoice::Cancel);
    return kRefused;
  });
}

// The amount bet on a club, typed in the box with the keypad beside it
// when there is a mouse.
float AskAmount(Screen& s, const CurrentGame& g, BetOn club) {
  const std::string& name = g.NameOf(club);
  const float spread = club == BetOn::Home ? g.spread : g.spreadMargin;
  HidePointer(s);
  FillBox(s, 17, 9, 19, 33, kFrame);
  SetColours(s, kWhite, kBlue);
  MoveCursor(s, 17, 8);
  PrintText(s, "Bet On: " + name);
  MoveCursor(s, 17, static_cast<int>(name.size()) + 17);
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
  auto putBack = [&s] {
    if (s.mousePresent) RestoreBox(s, 11, 67, 21, 79, 166);
  };
  const std::string text = NumericEntry(
      s, {.row = 19, .columnOffset = 23 - 39, .max = 6, .fg = kWhite, .bg = kBlue}, putBack);
  putBack();
  return static_cast<float>(Val(text));
}

}  // namespace

GameBet EnterBet(Program& p, const CurrentGame& g) {
  Screen& s = p.screen;
  GameBet bet = g.bet;
  const BoxChoice side = ChooseSide(p, g, bet.on.has_value());
  if (side == BoxChoice::Cancel) {
    bet.on.reset();
    bet.amount = 0;
  } else if (side != BoxChoice::Keep) {
    bet.on = side == BoxChoice::Home ? BetOn::Home : BetOn::Visitor;
    bet.amount = AskAmount(s, g, *bet.on);
  }
  CloseBox(s, p.analysis, g, bet);
  return bet;
}

}  // namespace q
