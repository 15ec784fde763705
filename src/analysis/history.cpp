// The previous season's meetings of the two teams, in a box over the lower
// part of the analysis screen.
#include "analysis/game.h"
#include "common/basic.h"
#include "screen/colours.h"
#include "screen/modal.h"
#include "season/schedule.h"

namespace q {

void ShowHistory(Program& p, int home, int visitor) {
  Screen& s = p.screen;
  HidePointer(s);
  SaveBox(s, 19, 9, 24, 70, 0);
  FillBox(s, 21, 37, 22, 43, kFrame);
  FillBox(s, 21, 25, 22, 55, kFrame);
  PlayMusic(s, "MFT250L64o0A");
  FillBox(s, 20, 10, 23, 69, kFrame);
  DrawBox(s, 19, 9, 24, 70, 2, kFrame);
  MoveCursor(s, 20, 13);
  WriteAttr(s, "Date       Visitor      Score   Home       Score  H.T.S.", kFrame);
  MoveCursor(s, 24, 42);
  WriteAttr(s, "│ * = Post Season Game │", kFrame);
  if (s.mousePresent) {
    MoveCursor(s, 19, 9);
    WriteAttr(s, "■", kFrame);
    // The corner's zone carries code 1, which keyOf below turns into Esc.
    SetZones(s, Slot::Screen, {Zone{19, 9, 19, 9, 1}});
  }
  MoveCursor(s, 21, 13);
  WriteAttr(s, "Working...", kHeading + kBlinkAttr);

  {
    // The season is held only inside this block, so it is released before the wait for a key.
    const PreviousSeason season = ReadPreviousSeason(p.FilePath("1992STAT.DAT"));
    // The cursor row serves as the line counter: it starts at 21, and the line end printed after
    // the last column moves it to the next meeting's row.
    MoveCursor(s, 21, 11);
    SetColours(s, kWhite, kBlue);
    bool found = false;
    for (int n = 1; n <= 235; ++n) {
      const PreviousGame& game = season.games[static_cast<size_t>(n)];
      // Both pairings count, so the list shows the meetings at either team's home.
      const bool same = game.visitor == visitor && game.home == home;
      const bool swapped = game.visitor == home && game.home == visitor;
      if (!same && !swapped) continue;
      const int row = CursorRow(s);
      if (row > 23) break;  // the box holds three lines
      found = true;
      const int week = WeekOfGame(n);
      const std::string date = NumberText(season.weekDate[static_cast<size_t>(week)]);
      MoveCursor(s, row, 11);
      // The date is cut from its text by position: characters 4 and 5, the last two, then 2 and 3.
      // A text of " 920906" gives 09/06/92.
      PrintText(s, Mid(date, 4, 2) + "/" + Right(date, 2) + "/" + Mid(date, 2, 2));
      // Weeks after 17 get the star that the legend on the frame explains.
      PrintText(s, week > 17 ? "*  " : "   ");
      MoveCursor(s, row, 22);
      PrintText(s, TeamName(game.visitor));
      const std::string vs = NumberText(game.visitorScore);
      // The start column depends on the length, so that visitor scores end in column 40 and home
      // scores, further on, in column 59.
      MoveCursor(s, row, 41 - static_cast<int>(vs.size()));
      PrintNumber(s, game.visitorScore);
      MoveCursor(s, row, 43);
      PrintText(s, UCase(TeamName(game.home)));
      const std::string hs = NumberText(game.homeScore);
      MoveCursor(s, row, 60 - static_cast<int>(hs.size()));
      PrintNumber(s, game.homeScore);
      MoveCursor(s, row, 63);
      // The spread is stored in tenths: -35 is shown as -3.5. The closing `true` ends the line,
      // which the row counter relies on.
      PrintText(s,
                NumberText(static_cast<double>(static_cast<float>(game.homeSpreadTenths) / 10.0f)),
                true);
    }
    if (!found) {
      // Without a meeting this text takes the place of the "Working..." line, which the first
      // meeting would otherwise have overwritten.
      MoveCursor(s, 21, 11);
      PrintText(s, "  Teams Did Not Play In 1992");
    }
  }

  ShowPointer(s);
  // Any key closes the box, and so does a click on its corner.
  ClickZones clicks;
  clicks.slot = Slot::Screen;
  clicks.count = 1;
  clicks.keyOf = [](int code) { return code == 1 ? kEsc : Key(); };
  clicks.f10 = F10Rule::IsKey;  // F10 too only closes the box
  ReadInput(s, clicks);
  RestoreBox(s, 19, 9, 24, 70, 0);
  SetColours(s, kWhite, kBlack);
}

}  // namespace q
