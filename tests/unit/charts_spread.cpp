// The spread chart's rows: the fixed history and the current-season column.
#include <gtest/gtest.h>

#include <string>

#include "charts/spread_history.h"
#include "season/calendar.h"

namespace q {
namespace {

// Where a record of the row ends when the name starts in column 17 and the
// history text follows it directly.
std::string RowFromName(int position) {
  std::string row(16, ' ');
  row += TeamName(HistoryAt(position).team);
  row += HistoryText(position);
  return row;
}

TEST(ChartsSpreadHistory, EveryPositionHoldsTheTeamOfTheConferenceOrder) {
  for (int p = 1; p <= 28; ++p) EXPECT_EQ(HistoryAt(p).team, ConferenceTeam(p)) << p;
  EXPECT_EQ(HistoryAt(0).team, 0);
  EXPECT_EQ(HistoryAt(29).team, 0);
  EXPECT_EQ(HistoryText(29), "");
}

TEST(ChartsSpreadHistory, RecordsEndInColumns37_46And55) {
  for (int p = 1; p <= 28; ++p) {
    const SpreadHistory& h = HistoryAt(p);
    std::string row = RowFromName(p);
    ASSERT_EQ(row.size(), 55u) << p;  // every row reaches column 55, no further
    const char* records[3] = {h.season1990, h.season1991, h.season1992};
    for (int i = 0; i < 3; ++i) {
      std::string rec = records[i];
      size_t end = static_cast<size_t>(kHistoryEnd[i]);
      EXPECT_EQ(row.substr(end - rec.size(), rec.size()), rec) << p << " " << i;
      EXPECT_EQ(row[end - rec.size() - 1], ' ') << p << " " << i;
    }
  }
}

TEST(ChartsSpreadHistory, SampleRowsAsTheChartShowsThem) {
  // Atlanta (NFC 1), San Francisco (NFC 12), Kansas City (AFC 7).
  EXPECT_EQ(RowFromName(1).substr(16), "Atlanta         7-9-0    9-7-0    6-8-2");
  EXPECT_EQ(RowFromName(12).substr(16), "San Francisco   7-8-1    8-8-0    7-8-1");
  EXPECT_EQ(RowFromName(21).substr(16), "Kansas City    11-5-0   6-10-0    8-7-1");
}

TEST(ChartsSpreadCurrent, OneBlankRuleAndSixCharacterCut) {
  struct Case {
    const char* ats;
    const char* current;
    const char* shown;
  } cases[] = {
      {" -  -   ", " -  -   ", " -  - "},
      {"9-7-0   ", " 9-7-0   ", " 9-7-0"},
      {"10-6-0  ", "10-6-0  ", "10-6-0"},
      {"9-10-0  ", "9-10-0  ", "9-10-0"},
      {"10-10-0 ", "10-10-0 ", "10-10-"},
      {"3-2-0", " 3-2-0", " 3-2-0"},
      {"10-5-1  ", "10-5-1  ", "10-5-1"},
      {"        ", "        ", "      "},
      {"", "", "      "},
      {"9-7", "9-7", "9-7   "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CurrentSeasonText(c.ats), c.current) << '"' << c.ats << '"';
    EXPECT_EQ(ShownSeasonText(c.ats), c.shown) << '"' << c.ats << '"';
  }
}

TEST(ChartsSpreadCurrent, ARecordOfZeroBytesShowsAsBlanks) {
  EXPECT_EQ(ShownSeasonText(std::string(8, '\0')), "      ");
}

}  // namespace
}  // namespace q
