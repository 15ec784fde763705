// The matchup screen: the game banner at the top and the two name boxes at
// the bottom, shared by both game sections.
#include "widgets/matchup_boxes.h"

#include "common/basic.h"
#include "screen/colours.h"

namespace q {

void DrawGameBanner(Program& p, int gameNumber) {
  Screen& s = p.screen;
  DrawBox(s, 1, 17, 3, 59, 1, kBanner);
  SetColours(s, kBlack, kWhite);
  MoveCursor(s, 2, 19);
  PrintText(s, " * * * *       GAME #");
  PrintNumber(s, gameNumber);
  // One digit gets two blanks and two digits get one, so the closing stars stay in the same
  // column.
  PrintText(s, gameNumber < 10 ? "  " : " ");
  PrintText(s, "     * * * * ", true);
  SetColours(s, kCyan, kBlack);
}

void DrawMatchupBoxes(Program& p) {
  Screen& s = p.screen;
  HidePointer(s);
  DrawBox(s, 21, 13, 23, 31, 1, kBanner);
  DrawBox(s, 21, 48, 23, 66, 1, kBanner);
  // Refilling these strips also removes names from an earlier game, which ShowMatchupTeam does not
  // do itself.
  FillBox(s, 22, 15, 22, 29, kHighlight);
  FillBox(s, 22, 50, 22, 64, kHighlight);
  SetColours(s, kCyan, kBlack);
  MoveCursor(s, 23, 37);
  PrintText(s, "- AT -", true);
  ShowPointer(s);
}

void ShowMatchupTeam(Program& p, int team, bool homeSide) {
  const std::string& name = TeamName(team);
  // A name of 14 letters has half 7 and starts at column 15 or 50, the left end of its strip. The
  // strips hold 15 characters; a longer name runs past them.
  const int half = static_cast<int>(name.size()) / 2;
  MoveCursor(p.screen, 22, homeSide ? 57 - half : 22 - half);
  WriteAttr(p.screen, homeSide ? UCase(name) : name, kHighlight);
}

void BlankMatchupWork(Screen& s) {
  FillBox(s, 4, 3, 20, 76, kBlank);
  // Row 23 is left alone, so "- AT -" stays.
  FillBox(s, 21, 36, 22, 43, kBlank);
  FillBox(s, 24, 24, 25, 52, kBlank);
}

}  // namespace q
