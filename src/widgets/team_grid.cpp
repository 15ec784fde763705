/*
 * Draws the teams as lettered cells and waits until a free one is chosen by key or click. Two
 * records of what is taken must agree: the pick states, which decide the name colours and the keys
 * accepted, and the zones in Slot::Grid, where a taken team has code 0. PickTeam updates both
 * after a choice. It loads no zones itself, so Slot::Grid must already hold the list for the same
 * start row.
 */
#include "widgets/team_grid.h"

#include <array>

#include "screen/colours.h"
#include "screen/modal.h"
#include "widgets/matchup_boxes.h"

namespace q {

namespace {

constexpr std::array<int, 4> kGridColumns = {6, 24, 42, 60};

// Teams fill the rows from left to right: from start row 6, team 6 gets row 6 + 2 * 1 = 8 and
// column 24. The exit zone comes last, two rows below the last teams.
std::vector<Zone> MakeGridZones(int startRow) {
  std::vector<Zone> z;
  for (int t = 1; t <= kTeams; ++t) {
    int row = startRow + 2 * ((t - 1) / 4);
    int col = kGridColumns[static_cast<size_t>((t - 1) % 4)];
    z.push_back(Zone{static_cast<int16_t>(row), static_cast<int16_t>(col),
                     static_cast<int16_t>(row), static_cast<int16_t>(col + 2),
                     static_cast<int16_t>(t)});
  }
  int exitRow = startRow + 14;
  z.push_back(Zone{static_cast<int16_t>(exitRow), 6, static_cast<int16_t>(exitRow), 8, 29});
  return z;
}

}  // namespace

// Codes are shifted to characters: 1 + 64 is 'A', 27 + 22 is '1'. Code 0 falls through to the
// empty key, which is what silences a taken team.
Key GridKeyOfZone(int code) {
  if (code >= 1 && code <= 26) return Key(static_cast<char>(code + 64));
  if (code == 27 || code == 28) return Key(static_cast<char>(code + 22));
  if (code == 29) return kF10;
  return Key();
}

// Any start row but 4 gets the list for row 6. Both lists are built once and shared, so codes are
// cleared in a copy, as ZonesOfPicks does.
const std::vector<Zone>& TeamGridZones(int startRow) {
  static const std::vector<Zone> kRow6 = MakeGridZones(6);
  static const std::vector<Zone> kRow4 = MakeGridZones(4);
  return startRow == 4 ? kRow4 : kRow6;
}

std::vector<Zone> ZonesOfPicks(const std::vector<Zone>& all, const PickStates& picks, int entries) {
  std::vector<Zone> zones = all;
  // Picks are indexed from 1, zones from 0. A taken zone is kept, not erased, because PickTeam
  // finds zones by position.
  for (int n = 1; n <= entries && n <= static_cast<int>(zones.size()); ++n)
    if (picks[static_cast<size_t>(n)] == PickState::Taken)
      zones[static_cast<size_t>(n - 1)].code = 0;
  return zones;
}

void SetPickColours(Screen& s, PickState state) {
  SetColours(s, state == PickState::Free ? kCyan : kBlack, kBlack);
}

int TeamOfKey(Key key) {
  const char c = key.Char();
  if (c >= 'A' && c <= 'Z') return c - 'A' + 1;
  if (c >= 'a' && c <= 'z') return c - 'a' + 1;
  if (c == '1' || c == '2') return 26 + (c - '0');
  return 0;
}

void DrawTeamGrid(Program& p, int& startRow) {
  Screen& s = p.screen;
  HidePointer(s);
  for (int t = 1; t <= kTeams; ++t) {
    int col = kGridColumns[static_cast<size_t>((t - 1) % 4)];
    MoveCursor(s, startRow, col);
    SetColours(s, kBlack, kWhite);
    std::string label = " ";
    label += t <= 26 ? static_cast<char>('A' + t - 1) : static_cast<char>('0' + t - 26);
    label += " ";
    PrintText(s, label);
    SetPickColours(s, p.pickState[static_cast<size_t>(t)]);
    PrintText(s, " " + TeamName(t), true);
    // No step after the last row, so from 6 startRow ends at 18, the last team row; PickTeam adds
    // 2 and lands on the exit zone's row, 20.
    if (t % 4 == 0 && t != kTeams) startRow += 2;
  }
  ShowPointer(s);
}

int PickTeam(Program& p, int startRow, PickContext context) {
  Screen& s = p.screen;
  int row = startRow;
  DrawTeamGrid(p, row);

  if (context == PickContext::Statistics || context == PickContext::FirstPick) {
    row += 2;
    MoveCursor(s, row, 6);
    SetColours(s, kBlack, kWhite);
    PrintText(s, "F10");
    WriteAttr(s, " Exit QNT", kKeyCaption);
  }
  if (context == PickContext::Statistics) {
    MoveCursor(s, 23, 17);
    SetColours(s, kBrightWhite, kBlack);
    PrintText(s, "Press The Corresponding Key To Choose A Team", true);
    SetColours(s, kCyan, kBlack);
    DrawBox(s, 22, 15, 24, 62, 1, kPrompt);
    DrawBox(s, 22, 66, 24, 80, 1, kClock);
    Clock(s, 23, 68, kClock, 1);
  } else if (context == PickContext::FirstPick) {
    DrawMatchupBoxes(p);
  } else if (context == PickContext::AfterBoth) {
    // Grid only: no wait for a key, and 0 stands for no team.
    return 0;
  }

  ShowPointer(s);
  ClickZones clicks;
  clicks.slot = Slot::Grid;
  clicks.count = 29;
  clicks.keyOf = GridKeyOfZone;
  clicks.onClick = [&s](const Input& in) {  // the clicked team's name lights up
    const std::vector<Zone>& zones = Zones(s, Slot::Grid);
    if (in.zone <= static_cast<int>(zones.size())) {
      const Zone& z = zones[static_cast<size_t>(in.zone - 1)];
      // The name starts four cells right of the zone's left edge: a zone at column 6 lights
      // columns 10 to 17, which also fits the exit caption.
      Recolour(s, z.top, z.left + 4, z.bottom, z.right + 9, kClickedName);
    }
  };
  const int team = RunModal<int>(s, clicks, [&p](const Input& in) -> Verdict<int> {
    const int named = TeamOfKey(in.key);
    // 0 is no team, so it must be refused before it can index the pick states.
    if (named == 0 || p.pickState[static_cast<size_t>(named)] == PickState::Taken) return kRefused;
    return Done(named);
  });
  p.pickState[static_cast<size_t>(team)] = PickState::Taken;
  if (s.mousePresent) {
    std::vector<Zone>& zones = Zones(s, Slot::Grid);
    if (team <= static_cast<int>(zones.size())) zones[static_cast<size_t>(team - 1)].code = 0;
  }
  return team;
}

}  // namespace q
