// Teams vs. The Spread on the headless console.
#include <gtest/gtest.h>

#include <string>

#include "charts/charts.h"
#include "screen/colours.h"
#include "screens/charts_fixture.h"

namespace q::test {
namespace {

// F10 ends the program, so Run gives exit status 0. Esc and C go back to the caller, which Run
// reports as -1.
constexpr int kQuit = 0;
constexpr int kReturned = -1;

// Columns 14-67 of a chart row: the frame, the name and history from column
// 17, the 1993 column from 59.
std::string Repeat(const std::string& piece, int n) {
  // Appending whole strings lets a piece be a box character, which takes several bytes in UTF-8
  // and so cannot be given to std::string(n, char).
  std::string out;
  for (int i = 0; i < n; ++i) out += piece;
  return out;
}

// 1 + 13 + 26 + 13 + 1 = 54 columns, the full width of the chart from column 14 to 67.
const std::string kTitleRow =
    "╔" + Repeat("═", 13) + "│  Teams vs. The Spread  │" + Repeat("═", 13) + "╗";

// Row 25 from column 22 to 79, naming the other conference.
std::string Footer(const std::string& other) {
  // The pieces must keep their widths, as the flash and click tests rely on the places that
  // result: Enter's sign in columns 22-26, P in 37-39, C in 54-56 and F10 in 72-74.
  return " ◄─┘ " + std::string(" For ") + other + "  " + " P " + " Print Chart " + " " + " C " +
         " Continue QNT " + " " + "F10" + " Quit";
}

// The right frame lands in column 67 only if the first argument is 39 columns wide and the second
// 6, blanks included: 3 + 39 + 3 + 6 + 3 = 54.
std::string ChartRow(const std::string& nameAndHistory, const std::string& current) {
  return "║  " + nameAndHistory + "   " + current + "  ║";
}

// The records are set anew before each test. A further ChartsRun made inside a test has its own
// fresh folder and none of them, so it must set those it checks.
struct SpreadChart : ::testing::Test {
  ChartsRun run;
  void SetUp() override {
    run.SetAts(6, " -  -   ");  // Atlanta, NFC 1
    run.SetAts(2, "9-7-0");     // Chicago, NFC 2
    run.SetAts(17, "10-6-0");   // Dallas, NFC 3
    run.SetAts(24, "9-10-0");   // Buffalo, AFC 1
    run.SetAts(28, "10-10-0");  // Kansas City, AFC 7
  }
};

TEST_F(SpreadChart, NfcRowsTitleAndFooter) {
  run.con.Key(kEsc);
  ASSERT_EQ(run.Run(ShowSpreadChart), kReturned);
  // Atlanta's short record, Chicago's and Dallas' of this season, a fresh
  // season's 0-0-0 and the footer for the AFC.
  ExpectScreen(run, "spread_chart_nfc_records");
}

TEST_F(SpreadChart, EnterShowsTheAfcAndEnterAgainTheNfc) {
  run.con.Key(kEnter).Key(kEsc);
  ASSERT_EQ(run.Run(ShowSpreadChart), kReturned);
  EXPECT_TRUE(run.FlashSeen(25, 22, 26, kKeyPressed));
  EXPECT_EQ(run.Text(3, 39, 3), "AFC");
  // AFC team n stands on row 6 + n: Buffalo (1) on row 7, Kansas City (7) on row 13.
  EXPECT_EQ(run.Text(7, 14, 54), ChartRow("Buffalo        10-5-1    9-7-0    8-8-0", "9-10-0"));
  // The 1993 column is six wide, so the seven characters of 10-10-0 lose their last 0.
  EXPECT_EQ(run.Text(13, 14, 54), ChartRow("Kansas City    11-5-0   6-10-0    8-7-1", "10-10-"));
  EXPECT_EQ(run.Text(20, 14, 54), ChartRow("Seattle        10-6-0    9-5-2    8-8-0", " 0-0-0"));
  EXPECT_EQ(run.Text(25, 22, 58), Footer("NFC"));

  ChartsRun again;
  again.SetAts(6, " -  -   ");
  again.con.Key(kEnter).Key(kEnter).Key(kEsc);
  ASSERT_EQ(again.Run(ShowSpreadChart), kReturned);
  EXPECT_EQ(again.Text(3, 39, 3), "NFC");
  EXPECT_EQ(again.Text(7, 14, 54), ChartRow("Atlanta         7-9-0    9-7-0    6-8-2", " -  - "));
  EXPECT_EQ(again.Text(25, 22, 58), Footer("AFC"));
}

TEST_F(SpreadChart, EscLeavesWithoutAFlashCAndF10FlashTheirKey) {
  run.con.Key(kEsc);
  ASSERT_EQ(run.Run(ShowSpreadChart), kReturned);
  // A key's flash is found in the screens logged at pauses, so an empty log means that nothing
  // flashed.
  EXPECT_TRUE(run.con.PauseLog().empty());

  ChartsRun c;
  c.con.Type("c");
  ASSERT_EQ(c.Run(ShowSpreadChart), kReturned);
  EXPECT_TRUE(c.FlashSeen(25, 54, 56, kKeyPressed));

  ChartsRun quit;
  quit.con.Key(kF10);
  ASSERT_EQ(quit.Run(ShowSpreadChart), kQuit);
  EXPECT_TRUE(quit.FlashSeen(25, 72, 74, kKeyPressed));
}

TEST_F(SpreadChart, KeysWithoutMeaningBeepAndChangeNothing) {
  run.con.Key(kEsc);
  ASSERT_EQ(run.Run(ShowSpreadChart), kReturned);
  CellGrid before = run.con.Cells();

  // The whole grids are compared at the end, so this run needs the same five records as the
  // fixture's.
  ChartsRun other;
  other.SetAts(6, " -  -   ");
  other.SetAts(2, "9-7-0");
  other.SetAts(17, "10-6-0");
  other.SetAts(24, "9-10-0");
  other.SetAts(28, "10-10-0");
  other.con.Type("x3 ").Key(kF1).Key(kEsc);
  ASSERT_EQ(other.Run(ShowSpreadChart), kReturned);
  EXPECT_EQ(other.Beeps(), 4);  // x, 3, the space and F1
  EXPECT_TRUE(other.con.Cells() == before);
}

TEST_F(SpreadChart, ClicksOnTheFooterAreItsKeys) {
  // The first click falls on Enter's sign and turns to the AFC, the second on C and leaves, so no
  // Esc is scripted.
  run.con.Click(25, 24).Click(25, 55);
  ASSERT_EQ(run.Run(ShowSpreadChart), kReturned);
  EXPECT_EQ(run.Text(3, 39, 3), "AFC");
  EXPECT_TRUE(run.FlashSeen(25, 54, 56, kKeyPressed));

  ChartsRun quit;
  quit.con.Click(25, 73);
  ASSERT_EQ(quit.Run(ShowSpreadChart), kQuit);
}

TEST(SpreadChartFile, AShortFileShowsBlanksInThe1993Column) {
  // A team record is 32 bytes and starts with its ats_text, so 2 * 32 + 3 = 67 bytes leave team 3
  // just the first three characters.
  ChartsRun run;
  // Team records 1 and 2 whole, team 3 cut after three bytes, nothing more.
  std::string bytes = ReadWholeFile(run.folder.File("FOOTBALL.DAT")).substr(0, 67);
  WriteWholeFile(run.folder.File("FOOTBALL.DAT"), bytes);
  run.con.Key(kEnter).Key(kEsc);
  ASSERT_EQ(run.Run(ShowSpreadChart), kReturned);
  // Indianapolis (team 3, AFC 6) kept "0-0" of its record; Cincinnati nothing.
  EXPECT_EQ(run.Text(12, 59, 6), "0-0   ");
  EXPECT_EQ(run.Text(8, 59, 6), "      ");
}

TEST(SpreadChartPrint, OnePageIsEightEmptyLinesTheScreenAndAFormFeed) {
  ChartsRun run;
  run.SetAts(2, "9-7-0");
  run.con.SetPrinterReady(true);
  run.con.Type("P").Key(kEsc);
  ASSERT_EQ(run.Run(ShowSpreadChart), kReturned);
  EXPECT_TRUE(run.FlashSeen(25, 37, 39, kKeyPressed));
  EXPECT_TRUE(run.TextSeen(24, 47, "  Printing Chart...  "));

  std::string want;
  for (int i = 0; i < 8; ++i) want += "\r\n";
  // Each row is 80 bytes and a line end. The rows are read after the run, when the message on row
  // 24 has been cleared again.
  for (int r = 1; r <= 24; ++r) want += run.RowBytes(r) + "\r\n";
  want += std::string(80, ' ') + "\r\n";  // the footer is not on paper
  want += "\f\r\n";
  EXPECT_EQ(run.con.Printed(), want);

  const std::string& printed = run.con.Printed();
  const std::string margin(13, ' ');
  EXPECT_EQ(PrintedLine(printed, 8), margin + kTitleRow + margin);
  EXPECT_EQ(PrintedLine(printed, 15),
            margin + ChartRow("Chicago        10-6-0    9-7-0   5-11-0", " 9-7-0") + margin);
  EXPECT_EQ(PrintedLine(printed, 8 + 23), std::string(80, ' '));  // the message came after

  // Afterwards the message is gone and the footer is back.
  EXPECT_EQ(run.Text(24, 47, 23), std::string(23, ' '));
  EXPECT_EQ(run.Text(25, 22, 58), Footer("AFC"));
}

TEST(SpreadChartPrint, PrinterOffShowsTheDialogAndEscLeavesTheChartAsItWas) {
  ChartsRun plain;
  plain.con.Key(kEsc);
  ASSERT_EQ(plain.Run(ShowSpreadChart), kReturned);

  ChartsRun run;
  // The first Esc answers the printer dialog, the second leaves the chart.
  run.con.Type("p").Key(kEsc).Key(kEsc);
  ASSERT_EQ(run.Run(ShowSpreadChart), kReturned);
  EXPECT_TRUE(run.TextSeen(22, 45, "     Print Cancelled...    "));  // the dialog answered
  EXPECT_TRUE(run.con.Printed().empty());
  EXPECT_TRUE(run.con.Cells() == plain.con.Cells());
}

// A printer failing in the middle of the page stops the copy and says so at
// once, with the printer dialog (not "Printing Chart..."); Esc there gives
// the copy up and the chart's keys work on.
TEST(SpreadChartPrint, APrinterFailingMidPageIsReportedAtOnceAndTheChartGoesOn) {
  ChartsRun run;
  run.con.SetPrinterReady(true);
  run.con.SetPrinterFailAfter(16 + 3 * 82 + 10);
  run.con.Type("P").Key(kEsc).Key(kEnter).Key(kEsc);
  ASSERT_EQ(run.Run(ShowSpreadChart), kReturned);
  EXPECT_EQ(run.con.Printed().size(), 16u + 3 * 82 + 10);
  EXPECT_EQ(run.con.Printed().find('\f'), std::string::npos);
  EXPECT_TRUE(run.TextSeen(22, 45, "     Print Cancelled...    "));  // the dialog's answer
  EXPECT_FALSE(run.TextSeen(24, 47, "  Printing Chart...  "));
  EXPECT_EQ(run.Text(3, 39, 3), "AFC");  // the keys work on
  EXPECT_EQ(run.Text(25, 22, 58), Footer("NFC"));
  EXPECT_EQ(run.p.screen.printerFaults, std::vector<std::string>{kHeadlessPrinterFault});
}

}  // namespace
}  // namespace q::test
