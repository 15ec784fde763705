// Teams vs. The Spread: each team's record against the spread for 1990 to
// 1993, one conference at a time, with a printed copy of the screen.
#include <array>
#include <string>

#include "charts/charts.h"
#include "charts/spread_history.h"
#include "platform/cp437.h"
#include "screen/colours.h"
#include "screen/modal.h"
#include "season/football_file.h"
#include "widgets/screen_copy.h"

namespace q {

namespace {

// The footer's keys on row 25, by zone number.
const Zone kFooterZones[4] = {
    {25, 22, 25, 26, 1},  // Enter: the other conference
    {25, 37, 25, 39, 2},  // P: print
    {25, 54, 25, 56, 3},  // C: continue
    {25, 72, 25, 74, 4},  // F10: quit
};

Key KeyOfZone(int code) {
  switch (code) {
    case 1: return kEnter;
    case 2: return Key('P');
    case 3: return Key('C');
    case 4: return kF10;
    default: return Key();
  }
}

using SeasonTexts = std::array<std::string, kTeams + 1>;  // by team number

SeasonTexts ReadSeasonTexts(Program& p) {
  SeasonTexts texts;
  FootballFile f;
  // A file that cannot be read shows an empty column, like a short one.
  OpenFootballFile(f, p.FilePath("FOOTBALL.DAT"));
  for (int t = 1; t <= kTeams; ++t)
    texts[static_cast<size_t>(t)] = ShownSeasonText(ReadTeamRecord(f, t).atsText);
  CloseFootballFile(f);
  return texts;
}

void DrawFrame(Screen& s) {
  HidePointer(s);
  SetColours(s, kWhite, kBlack);
  ClearScreen(s);
  FillBox(s, 25, 1, 25, 80, kBlank);  // nothing of the screen before stays on row 25
  DrawBox(s, 1, 14, 22, 67, 2, kHeading);
  FillBox(s, 2, 15, 21, 66, kFrame);
  ShowPointer(s);
}

void DrawBody(Screen& s, bool afc, const SeasonTexts& texts) {
  HidePointer(s);
  MoveCursor(s, 1, 28);
  WriteAttr(s, "│  Teams vs. The Spread  │", kHeading);
  MoveCursor(s, 3, 39);
  WriteAttr(s, afc ? "AFC" : "NFC", kHeading);
  MoveCursor(s, 4, 39);
  WriteAttr(s, "---", kHeading);
  SetColours(s, kWhite, kBlue);
  MoveCursor(s, 5, 19);
  WriteAttr(s, "Team          1990     1991     1992     1993", kFrame);
  MoveCursor(s, 6, 19);
  WriteAttr(s, "----          ----     ----     ----     ----", kFrame);
  for (int pos = 1; pos <= 14; ++pos) {
    int position = afc ? 14 + pos : pos;
    int team = ConferenceTeam(position);
    MoveCursor(s, 6 + pos, kChartNameColumn);
    SetColours(s, kWhite, kBlue);
    PrintText(s, TeamName(team));
    WriteAttr(s, HistoryText(position), kFrame);
    MoveCursor(s, 6 + pos, kCurrentColumn);
    PrintText(s, Cp437ToUtf8(texts[static_cast<size_t>(team)]));
  }
  ShowPointer(s);
}

void DrawFooter(Screen& s, bool afc) {
  HidePointer(s);
  MoveCursor(s, 25, 22);
  SetColours(s, kBlinking + kBlack, kBrightWhite);
  PrintText(s, " ◄─┘ ");
  SetColours(s, kBrightWhite, kBlack);
  PrintText(s, " For ");
  WriteAttr(s, afc ? "NFC" : "AFC", kPrompt);
  DrawPrintContinueQuitKeys(s, 37, " Print Chart ");
  SetColours(s, kWhite, kBlue);
  ShowPointer(s);
}

void Press(Screen& s, int left, int right) {
  Recolour(s, 25, left, 25, right, kKeyPressed);
  Pause(s, 1);
}

// A key from the keyboard or a click on the footer; F10 ends the run.
Key NextKey(Screen& s) {
  ClickZones clicks;
  clicks.slot = Slot::Dialog;
  clicks.count = 4;
  clicks.keyOf = KeyOfZone;
  clicks.onClick = [&s](const Input&) { Pause(s, 5); };
  clicks.showQuit = [&s] { Press(s, 72, 74); };
  return ReadInput(s, clicks).key;
}

}  // namespace

Next ShowSpreadChart(Program& p) {
  Screen& s = p.screen;
  SeasonTexts texts = ReadSeasonTexts(p);
  if (s.mousePresent) LoadZones(s, Slot::Dialog, kFooterZones, 4);
  DrawFrame(s);
  bool afc = false;
  DrawBody(s, afc, texts);
  DrawFooter(s, afc);
  for (;;) {
    const Key key = NextKey(s);
    if (key == kEsc) return GoTo(Place::DataSection);
    if (key.Is('C')) {
      Press(s, 54, 56);
      return GoTo(Place::DataSection);
    }
    if (key.Is('P')) {
      Press(s, 37, 39);
      PrintScreenPage(s, 20, 79, "  Printing Chart...  ");
      DrawFooter(s, afc);
    } else if (key == kEnter) {
      Press(s, 22, 26);
      afc = !afc;
      DrawBody(s, afc, texts);
      DrawFooter(s, afc);
    } else {
      Refuse(s);
    }
  }
}

}  // namespace q
