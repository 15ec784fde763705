// The pure rules of the statistics form, the team picker's keys and the
// week's game list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/entry_figures.h"
#include "selection/game_list.h"
#include "widgets/team_grid.h"

namespace q {
namespace {

TEST(EntryRules, FiguresOfATypedValue) {
  const struct {
    DataType type;
    // The total before the typed value is counted. A weekly 85 on 120 gives a total of 205, and a
    // year-to-date 205 on 120 gives back a weekly 85.
    int stored;
    const char* typed;
    // Matters here for an empty year-to-date field: on the first pass the stored 120 stands, on a
    // later one the empty field counts as a total of 0, so weekly becomes -120.
    bool firstPass;
    // Total is stored plus weekly except in the last row, where 32000 + 9999 = 41999 is held at
    // 32767 and weekly keeps its 9999.
    int weekly, total;
  } cases[] = {
      {DataType::Weekly, 120, "85", true, 85, 205},
      {DataType::Weekly, 120, "", true, 0, 120},
      {DataType::Weekly, 120, "", false, 0, 120},
      {DataType::YearToDate, 120, "205", true, 85, 205},
      {DataType::YearToDate, 120, "", true, 0, 120},
      {DataType::YearToDate, 120, "0", true, 0, 120},
      {DataType::YearToDate, 120, "", false, -120, 0},
      {DataType::YearToDate, 120, "100", true, -20, 100},
      {DataType::Weekly, 32000, "9999", true, 9999, 32767},  // saturates, never wraps
  };
  for (const auto& c : cases) {
    EntryFigures f = FiguresOf(c.type, c.stored, c.typed, c.firstPass);
    EXPECT_EQ(f.weekly, c.weekly) << c.stored << " " << c.typed;
    EXPECT_EQ(f.total, c.total) << c.stored << " " << c.typed;
  }
}

TEST(EntryRules, TeamKeys) {
  EXPECT_EQ(TeamOfKey(Key('A')), 1);
  EXPECT_EQ(TeamOfKey(Key('b')), 2);
  EXPECT_EQ(TeamOfKey(Key('Z')), 26);
  EXPECT_EQ(TeamOfKey(Key('1')), 27);
  EXPECT_EQ(TeamOfKey(Key('2')), 28);
  // Mostly the direct neighbours of the accepted ranges in ASCII, to catch a bound that is off by
  // one.
  for (const Key key :
       {Key('3'), Key('0'), Key('['), Key('@'), Key('`'), Key('{'), Key(), kEnter, kF1})
    EXPECT_EQ(TeamOfKey(key), 0) << key.Console();
}

// Two games share a row and each pair sits two rows below the last: game 5 is on 4 + 2 x 2 = 8.
TEST(EntryRules, GameListPlacesKeysAndBlankedRows) {
  EXPECT_EQ(GamePlace(1).row, 4);
  EXPECT_EQ(GamePlace(1).col, 6);
  EXPECT_EQ(GamePlace(2).col, 42);
  EXPECT_EQ(GamePlace(11).row, 14);
  EXPECT_EQ(GamePlace(15).row, 18);
  EXPECT_EQ(GameOfKey(Key('c'), 10), 3);
  EXPECT_EQ(GameOfKey(Key('J'), 10), 10);
  // K would be game 11, past the 10 given as the second argument.
  EXPECT_EQ(GameOfKey(Key('K'), 10), 0);
  EXPECT_EQ(GameOfKey(Key('1'), 14), 0);
  // The blanking finds the row each game was listed on.
  for (int g = 1; g <= 14; ++g) EXPECT_EQ(BlankedRow(g), GamePlace(g).row) << g;
  EXPECT_EQ(BlankedRow(5), 8);
  EXPECT_EQ(BlankedRow(6), 8);
  EXPECT_EQ(BlankedRow(14), 16);
  ASSERT_EQ(GameListZones().size(), 15u);
  // Zones count from 0, so index 14 is game 15, on the row GamePlace(15) gives.
  EXPECT_EQ(GameListZones()[14].top, 18);
  EXPECT_EQ(GameListZones()[14].code, 15);
}

}  // namespace
}  // namespace q
