// Teams vs. The Spread: each team's record against the spread for 1990 to
// 1993, one conference at a time, with a printed copy of the screen.
#include <array>
#include <string>

#include "charts/charts.h"
#include "charts/spread_history.h"
#include "platform/cp437.h"
#include "screen/colours.h"
#include "screen/key_line.h"
#include "screen/layout.h"
#include "season/football_file.h"
#include "widgets/screen_copy.h"

namespace q {

namespace {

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
  StartScreen(s, kWhite, kBlack, kBlank);  // nothing of the screen before stays on row 25
  DrawBox(s, 1, 14, 22, 67, 2, kHeading);
  FillBox(s, 2, 15, 21, 66, kFrame);
  ShowPointer(s);
}

void DrawBody(Screen& s, bool afc, const SeasonTexts& texts) {
  HidePointer(s);
  WriteAt(s, 1, 28, "│  Teams vs. The Spread  │", kHeading);
  WriteAt(s, 3, 39, afc ? "AFC" : "NFC", kHeading);
  WriteAt(s, 4, 39, "---", kHeading);
  SetColours(s, kWhite, kBlue);
  WriteAt(s, 5, 19, "Team          1990     1991     1992     1993", kFrame);
  WriteAt(s, 6, 19, "----          ----     ----     ----     ----", kFrame);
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

// What Enter's caption offers: the other conference.
std::string ConferenceCaption(bool afc) { return afc ? " For NFC" : " For AFC"; }

void DrawFooter(Screen& s, const KeyLine<Next>& line) {
  HidePointer(s);
  DrawKeyLine(s, line);
  SetColours(s, kWhite, kBlue);
  ShowPointer(s);
}

}  // namespace

Next ShowSpreadChart(Program& p) {
  Screen& s = p.screen;
  SeasonTexts texts = ReadSeasonTexts(p);
  bool afc = false;
  const ChartKeyCells keys = PrintContinueQuitCells(37, " Print Chart ", 1, {2, 3, 4});
  KeyLine<Next> line;
  line = {
      {kEnter,
       {" ◄─┘ ", ConferenceCaption(afc), 22, 1, 1, false, kChoiceBlinking, kPrompt},
       [&]() -> Verdict<Next> {
         afc = !afc;
         line[0].cell.caption = ConferenceCaption(afc);
         DrawBody(s, afc, texts);
         DrawFooter(s, line);
         return kHandled;
       }},
      {Key('P'), keys.print,
       [&]() -> Verdict<Next> {
         PrintScreenPage(s, 20, 79, "  Printing Chart...  ");
         DrawFooter(s, line);
         return kHandled;
       }},
      {Key('C'), keys.next, [] { return Done(GoTo(Place::DataSection)); }},
      {kF10, keys.quit, nullptr},
  };
  if (s.mousePresent) LoadKeyLineZones(s, line, Slot::Dialog);
  DrawFrame(s);
  DrawBody(s, afc, texts);
  DrawFooter(s, line);
  ClickZones clicks = KeyLineClicks(s, line, Slot::Dialog);
  clicks.onClick = [&s](const Input&) { Pause(s, 5); };  // a click holds the key a moment
  return RunKeyLine<Next>(s, line, clicks, [](const Input& in) -> Verdict<Next> {
    if (in.key == kEsc) return Done(GoTo(Place::DataSection));
    return kRefused;
  });
}

}  // namespace q
