// The previous season's meetings of the two teams, in a box over the lower
// part of the analysis screen.
#include "analysis/game.h"
#include "analysis/layouts.h"
#include "common/basic.h"
#include "screen/colours.h"
#include "screen/layout.h"
#include "screen/modal.h"
#include "season/schedule.h"

namespace q {

// The box as it declares itself: its frame and headings, "Working..." until
// the meetings are found, and with a mouse the close mark, which stands for
// Esc.
Layout HistoryLayout(bool mouse) {
  Layout l;
  l.boxes = {{.box = {19, 9, 24, 70}, .style = 2, .attr = kFrame, .fill = kFrame}};
  l.texts = {{20, 13, "Date       Visitor      Score   Home       Score  H.T.S.", kFrame},
             {24, 42, "│ * = Post Season Game │", kFrame},
             {21, 13, "Working...", kHeading + kBlinkAttr}};
  if (mouse) {
    LayoutItem close;
    close.key = kEsc;
    close.zone = {19, 9, 19, 9};
    close.texts = {{19, 9, "■", kFrame}};
    l.items = {close};
  }
  l.clicks.slot = Slot::Screen;
  l.clicks.f10 = F10Rule::IsKey;  // F10 too only closes the box
  l.load = ZoneLoad::Quiet;
  return l;
}

void ShowHistory(Program& p, int home, int visitor) {
  Screen& s = p.screen;
  OpenBox(s, {19, 9, 24, 70}, {{21, 37, 22, 43}, {21, 25, 22, 55}});
  const ClickZones clicks = DrawLayout(s, HistoryLayout(s.mousePresent));

  {
    const PreviousSeason season = ReadPreviousSeason(p.FilePath("1992STAT.DAT"));
    MoveCursor(s, 21, 11);
    SetColours(s, kWhite, kBlue);
    bool found = false;
    for (int n = 1; n <= 235; ++n) {
      const PreviousGame& game = season.games[static_cast<size_t>(n)];
      const bool same = game.visitor == visitor && game.home == home;
      const bool swapped = game.visitor == home && game.home == visitor;
      if (!same && !swapped) continue;
      const int row = CursorRow(s);
      if (row > 23) break;  // the box holds three lines
      found = true;
      const int week = WeekOfGame(n);
      const std::string date = NumberText(season.weekDate[static_cast<size_t>(week)]);
      MoveCursor(s, row, 11);
      PrintText(s, Mid(date, 4, 2) + "/" + Right(date, 2) + "/" + Mid(date, 2, 2));
      PrintText(s, week > 17 ? "*  " : "   ");
      MoveCursor(s, row, 22);
      PrintText(s, TeamName(game.visitor));
      const std::string vs = NumberText(game.visitorScore);
      MoveCursor(s, row, 41 - static_cast<int>(vs.size()));
      PrintNumber(s, game.visitorScore);
      MoveCursor(s, row, 43);
      PrintText(s, UCase(TeamName(game.home)));
      const std::string hs = NumberText(game.homeScore);
      MoveCursor(s, row, 60 - static_cast<int>(hs.size()));
      PrintNumber(s, game.homeScore);
      MoveCursor(s, row, 63);
      PrintText(s,
                NumberText(static_cast<double>(static_cast<float>(game.homeSpreadTenths) / 10.0f)),
                true);
    }
    if (!found) {
      MoveCursor(s, 21, 11);
      PrintText(s, "  Teams Did Not Play In 1992");
    }
  }

  ShowPointer(s);
  // Any key closes the box, and so does a click on its corner.
  ReadInput(s, clicks);
  RestoreBox(s, 19, 9, 24, 70, 0);
  SetColours(s, kWhite, kBlack);
}

}  // namespace q
