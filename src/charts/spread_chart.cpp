// Teams vs. The Spread: each team's record against the spread for 1990 to
// 1993, one conference at a time, with a printed copy of the screen.
#include <array>
#include <string>

#include "charts/charts.h"
#include "widgets/screen_copy.h"
#include "charts/spread_history.h"
#include "platform/cp437.h"
#include "season/football_file.h"
#include "widgets/input.h"

namespace q {

namespace {

// The footer's keys on row 25, by zone number.
const Zone kFooterZones[4] = {
    {25, 22, 25, 26, 1},  // Enter: the other conference
    {25, 37, 25, 39, 2},  // P: print
    {25, 54, 25, 56, 3},  // C: continue
    {25, 72, 25, 74, 4},  // F10: quit
};

std::string KeyOfZone(int code) {
  switch (code) {
    case 1: return kEnter;
    case 2: return "P";
    case 3: return "C";
    case 4: return kF10;
    default: return "";
  }
}

using SeasonTexts = std::array<std::string, kTeams + 1>;  // by team number

SeasonTexts ReadSeasonTexts(Program& p) {
  SeasonTexts texts;
  FootballFile f;
  // A file that cannot be read shows an empty column, like a short one.
  OpenFootballFile(f, p.FilePath("FOOTBALL.DAT"));
  for (int t = 1; t <= kTeams; ++t) texts[static_cast<size_t>(t)] = ShownSeasonText(ReadTeamRecord(f, t).atsText);
  CloseFootballFile(f);
  return texts;
}

void DrawFrame(Screen& s) {
  HidePointer(s);
  SetColours(s, 7, 0);
  ClearScreen(s);
  FillBox(s, 25, 1, 25, 80, 0);  // nothing of the screen before stays on row 25
  DrawBox(s, 1, 14, 22, 67, 2, 31);
  FillBox(s, 2, 15, 21, 66, 23);
  ShowPointer(s);
}

void DrawBody(Screen& s, bool afc, const SeasonTexts& texts) {
  HidePointer(s);
  MoveCursor(s, 1, 28);
  WriteAttr(s, "│  Teams vs. The Spread  │", 31);
  MoveCursor(s, 3, 39);
  WriteAttr(s, afc ? "AFC" : "NFC", 31);
  MoveCursor(s, 4, 39);
  WriteAttr(s, "---", 31);
  SetColours(s, 7, 1);
  MoveCursor(s, 5, 19);
  WriteAttr(s, "Team          1990     1991     1992     1993", 23);
  MoveCursor(s, 6, 19);
  WriteAttr(s, "----          ----     ----     ----     ----", 23);
  for (int pos = 1; pos <= 14; ++pos) {
    int position = afc ? 14 + pos : pos;
    int team = ConferenceTeam(position);
    MoveCursor(s, 6 + pos, kChartNameColumn);
    SetColours(s, 7, 1);
    PrintText(s, TeamName(team));
    WriteAttr(s, HistoryText(position), 23);
    MoveCursor(s, 6 + pos, kCurrentColumn);
    PrintText(s, Cp437ToUtf8(texts[static_cast<size_t>(team)]));
  }
  ShowPointer(s);
}

void DrawFooter(Screen& s, bool afc) {
  HidePointer(s);
  MoveCursor(s, 25, 22);
  SetColours(s, 16, 15);
  PrintText(s, " ◄─┘ ");
  SetColours(s, 15, 0);
  PrintText(s, " For ");
  WriteAttr(s, afc ? "NFC" : "AFC", 15);
  DrawPrintContinueQuitKeys(s, 37, " Print Chart ");
  SetColours(s, 7, 1);
  ShowPointer(s);
}

// A key from the keyboard or a click on the footer.
std::string NextKey(Screen& s) {
  ClickZones clicks;
  clicks.slot = Slot::Dialog;
  clicks.count = 4;
  clicks.keyOf = KeyOfZone;
  const Input in = ReadInput(s, clicks);
  if (in.zone != 0) Pause(s, 5);
  return in.key;
}

void Press(Screen& s, int left, int right) {
  Recolour(s, 25, left, 25, right, 31);
  Pause(s, 1);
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
    const std::string key = NextKey(s);
    if (key == kF10) {
      Press(s, 72, 74);
      QuitProgram(s);
    }
    if (key == kEsc) return GoTo(Place::DataSection);
    if (key == "C" || key == "c") {
      Press(s, 54, 56);
      return GoTo(Place::DataSection);
    }
    if (key == "P" || key == "p") {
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
