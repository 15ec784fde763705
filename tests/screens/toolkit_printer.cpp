// The printer-not-ready dialog and the screen copy to the printer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "screen/colours.h"
#include "screen/screen.h"
#include "widgets/screen_copy.h"

namespace q {
namespace {

struct Printer : ::testing::Test {
  HeadlessConsole console;
  Screen s{console};
  int result = 99;
  CellGrid before{};
  void SetUp() override {
    MouseReset(s);
    SetColours(s, kWhite, kBlue);
    ClearScreen(s);
    MoveCursor(s, 22, 40);
    PrintText(s, "the chart's own text under the dialog");
    MoveCursor(s, 25, 1);
    WriteAttr(s, "key help", kKeyHelp);
    ShowPointer(s);
    Present(s);
    before = console.Cells();
  }
  // The screen once presented again, as the caller's next key read, tone or
  // pause presents it after the dialog.
  const CellGrid& Shown() {
    Present(s);
    return console.Cells();
  }
  // Whether a pause showed `text` at (row, col).
  bool SeenInAPause(int row, int col, const std::string& text) {
    for (const auto& snap : console.PauseLog()) {
      std::string shown;
      for (size_t c = 0; c < text.size(); ++c)
        shown += static_cast<char>(snap.cells[(row - 1) * 80 + col - 1 + c].ch);
      if (shown == text) return true;
    }
    return false;
  }
  // The exhausted script's message: the screen the dialog was waiting on.
  std::string ScreenWhenStuck() {
    try {
      WaitForPrinter(s, result, 0);
    } catch (const HeadlessExhausted& e) {
      return e.what();
    }
    ADD_FAILURE() << "the dialog returned";
    return "";
  }
};

TEST_F(Printer, AReadyPrinterDrawsNothing) {
  console.SetPrinterReady(true);
  WaitForPrinter(s, result, 0);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(Shown(), before);
  EXPECT_TRUE(console.Tones().empty());
  EXPECT_TRUE(console.PauseLog().empty());
  EXPECT_TRUE(console.Printed().empty()) << "the ready test sends nothing";
  EXPECT_FALSE(s.printerMissed);
}

TEST_F(Printer, ThePrinterComingReadyClosesTheDialog) {
  console.PrinterReadyAt(60, true);
  WaitForPrinter(s, result, 0);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(console.Tick(), 60);
  EXPECT_EQ(Shown(), before);
  EXPECT_EQ(console.Text(22, 40, 10), "the chart'");
  // The box grew from the middle, one step a tick, then the blip sounded.
  const auto& log = console.PauseLog();
  ASSERT_GE(log.size(), 4u);
  // Takes the pause number and a row and column counted from 1.
  auto at = [&](size_t i, int row, int col) { return log[i].cells[(row - 1) * 80 + (col - 1)]; };
  // 0xC9 is the top left corner "╔" and 0xBC the bottom right "╝" in the PC character set. The
  // left corner is at column 56 in the first step and 52 in the second, on its way to 43.
  EXPECT_EQ(at(0, 21, 56).ch, 0xC9);
  EXPECT_EQ(at(0, 21, 56).attr, kAlert);
  EXPECT_EQ(at(0, 21, 52).ch, ' ');
  EXPECT_EQ(at(1, 21, 52).ch, 0xC9);
  EXPECT_EQ(at(2, 23, 69).ch, 0xBC);
  EXPECT_EQ(at(3, 22, 44).attr, kAlert);
  EXPECT_EQ(at(3, 22, 44).ch, ' ');
  ASSERT_EQ(console.Tones().size(), 1u);
  EXPECT_EQ(console.Tones()[0].hz, 110);
}

TEST_F(Printer, TheDialogWaitingForThePrinter) {
  // The "x" does nothing to the dialog. It keeps the script alive until tick 140, so the screen is
  // the one shown at that time.
  console.KeyAt(140, "x");  // 7.7 seconds in: still the first wait
  const std::string screen = ScreenWhenStuck();
  EXPECT_NE(screen.find("║     Printer Not Ready...     ║"), std::string::npos) << screen;
  EXPECT_EQ(console.Text(22, 47, 24), "  Printer Not Ready...  ");
  EXPECT_EQ(console.Attr(22, 47), kAlertBlinking);
  std::string top = "╔";
  for (int i = 0; i < 30; ++i) top += "═";
  EXPECT_EQ(console.Text(21, 43, 32), top + "╗");
  // The box covers columns 43 to 74 and rows 21 to 23. Its shadow falls on column 75 and on row 24
  // from column 45, so column 44 of that row must be unchanged.
  EXPECT_EQ(console.Attr(22, 75), kShadowOver) << "the shadow";
  EXPECT_EQ(console.Attr(24, 45), kShadowOver);
  EXPECT_EQ(console.Attr(24, 44), before[23 * 80 + 43].attr);
  EXPECT_EQ(console.Text(25, 1, 8), "key help");
  EXPECT_EQ(console.LastFrame().cursor, CursorShape::Hidden);
}

TEST_F(Printer, AfterEightSecondsTheChoiceIsOffered) {
  console.KeyAt(150, "x");  // 8.2 seconds in
  const std::string screen = ScreenWhenStuck();
  EXPECT_EQ(console.Text(22, 46, 26), "(Esc = Abort  ◄─┘ = Print)");
  EXPECT_EQ(console.Attr(22, 46), kAlert);
  EXPECT_NE(screen.find("(Esc = Abort  ◄─┘ = Print)"), std::string::npos);
}

TEST_F(Printer, TheWaitCountsAcrossMidnight) {
  // Half a second before midnight, so the time of day drops back to zero during the wait. A plain
  // difference from the start time would turn negative and the choice would not come up when due.
  console.SetTimeOfDay(86399.5);
  console.KeyAt(150, "x");
  ScreenWhenStuck();
  EXPECT_EQ(console.Text(22, 46, 26), "(Esc = Abort  ◄─┘ = Print)");
}

void ExpectCancelled(HeadlessConsole& console, int64_t escTick) {
  const auto& log = console.PauseLog();
  // A fatal assertion leaves only this helper, not the calling test; it also keeps log.back() from
  // being called on an empty log.
  ASSERT_FALSE(log.empty());
  const auto& last = log.back();
  EXPECT_EQ(last.tick, escTick);
  std::string row;
  for (int c = 45; c < 45 + 27; ++c) row += static_cast<char>(last.cells[21 * 80 + (c - 1)].ch);
  EXPECT_EQ(row, "     Print Cancelled...    ");
  EXPECT_EQ(last.cells[21 * 80 + 44].attr, kAlert);
  // The message stays for ten ticks after Esc before the dialog returns.
  EXPECT_EQ(console.Tick(), escTick + 10);
}

TEST_F(Printer, EscInTheFirstWaitCancels) {
  console.KeyAt(30, "\x1b");
  WaitForPrinter(s, result, 0);
  EXPECT_EQ(result, 0);
  ExpectCancelled(console, 30);
  EXPECT_EQ(Shown(), before);
  EXPECT_EQ(console.Text(22, 40, 10), "the chart'");
  EXPECT_TRUE(s.printerMissed) << "for the run's last word on standard error";
}

TEST_F(Printer, EscAfterTheChoiceCancels) {
  // The "x" at tick 150 carries the script past the eight seconds, so the Esc ten ticks later
  // meets the second wait.
  console.KeyAt(150, "x").KeyAt(160, "\x1b");
  WaitForPrinter(s, result, 0);
  EXPECT_EQ(result, 0);
  ExpectCancelled(console, 160);
  EXPECT_EQ(Shown(), before);
}

TEST_F(Printer, EnterTriesAgainWithTheWholeDialog) {
  // Enter at tick 155 comes after the choice is offered and reopens the dialog; the printer coming
  // ready at tick 170 closes that second one.
  console.KeyAt(150, "x").KeyAt(155, "\r").PrinterReadyAt(170, true);
  WaitForPrinter(s, result, 0);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(console.Tones().size(), 2u) << "the blip of each try";
  EXPECT_EQ(Shown(), before);
}

TEST_F(Printer, TheRowOffsetMovesTheDialog) {
  console.KeyAt(5, "\x1b");
  WaitForPrinter(s, result, -10);
  EXPECT_EQ(result, 0);
  const auto& first = console.PauseLog().front();
  // Offset -10 moves the top row from 21 to 11. Index 55 is column 56, the same corner as in the
  // first step without an offset.
  EXPECT_EQ(first.cells[(11 - 1) * 80 + 55].ch, 0xC9) << "row 11, column 56";
  EXPECT_EQ(Shown(), before);
}

TEST_F(Printer, PrintScreenSendsTheRowsAndStopsAtAFailure) {
  console.SetPrinterReady(true);
  MoveCursor(s, 1, 1);
  // The string is split after "\x01" because A and B are hex digits and would be taken into the
  // escape.
  WriteAttr(s,
            "\x01"
            "AB╔",
            7);
  int port = 1;
  PrintScreen(s, port);
  EXPECT_EQ(port, 1);
  const std::string& out = console.Printed();
  // Each of the 25 rows is sent as 80 characters plus a carriage return and line feed, 82 bytes.
  // Row 22 therefore starts at byte 21 * 82, and its column 40 is 39 further on.
  ASSERT_EQ(out.size(), 25u * 82);
  EXPECT_EQ(out.substr(0, 4), " AB\xC9") << "codes below 32 go as blanks";
  EXPECT_EQ(out.substr(80, 2), "\r\n");
  EXPECT_EQ(out.substr(21 * 82 + 39, 10), "the chart'");

  console.ClearRecords();
  // The failure comes inside the third row, after two full rows of 82 bytes and 36 more. The port
  // variable is set to -1 to report it.
  console.SetPrinterFailAfter(200);
  PrintScreen(s, port);
  EXPECT_EQ(port, -1);
  EXPECT_EQ(console.Printed().size(), 200u);

  console.ClearRecords();
  console.SetPrinterFailAfter(-1);
  EXPECT_TRUE(PrinterText(s, "Teams ═", true));
  EXPECT_TRUE(PrinterText(s, "\x0c"));
  // The true argument adds the line end. The form feed goes out unchanged here, whereas a screen
  // copy sends codes below 32 as blanks.
  EXPECT_EQ(console.Printed(), "Teams \xCD\r\n\x0c");
  console.SetPrinterReady(false);
  EXPECT_FALSE(PrinterText(s, "x"));
  EXPECT_EQ(PrinterReady(s, 1), 0);
}

// A copy the printer stops taking is reported at once by the dialog (the
// printer counts as not ready until it has answered) and its words are kept
// once for standard error; Esc gives the copy up, Enter prints it again.
TEST_F(Printer, ACopyNotTakenWholeGoesBackToTheDialog) {
  const size_t page = 8 * 2 + 25 * 82 + 1;  // eight line ends, the rows, the form feed
  console.SetPrinterReady(true);
  console.SetPrinterFailAfter(100);
  console.KeyAt(5, "\x1b");
  PrintScreenCopy(s);
  EXPECT_EQ(console.Printed().size(), 100u);
  EXPECT_TRUE(SeenInAPause(21, 43, "\xC9")) << "the dialog's frame, grown";
  EXPECT_TRUE(SeenInAPause(22, 45, "     Print Cancelled...    "));
  EXPECT_EQ(Shown(), before);
  EXPECT_FALSE(s.printerFailed);
  EXPECT_EQ(s.printerFaults, std::vector<std::string>{kHeadlessPrinterFault});

  // The printer mended while the dialog waits: Enter prints the copy whole
  // after the one cut short. A second failure adds no second line.
  console.ClearRecords();
  console.SetPrinterFailAfter(300);
  console.PrinterMendedAt(console.Tick() + 100).KeyAt(console.Tick() + 200, "\r");
  PrintScreenCopy(s);
  const std::string& out = console.Printed();
  ASSERT_EQ(out.size(), 300 + page);
  std::string eightLines;
  for (int i = 0; i < 8; ++i) eightLines += "\r\n";
  EXPECT_EQ(out.substr(300, 16), eightLines) << "the copy again from its start";
  EXPECT_EQ(out.back(), '\f');
  EXPECT_EQ(std::count(out.begin(), out.end(), '\f'), 1);
  EXPECT_TRUE(SeenInAPause(21, 43, "\xC9")) << "the dialog's frame, grown";
  EXPECT_FALSE(SeenInAPause(22, 45, "     Print Cancelled...    "));
  EXPECT_EQ(Shown(), before);
  EXPECT_EQ(s.printerFaults.size(), 1u);

  // A printer whose ready test fails tells nothing of its own here (the
  // headless printer switched off has no words): no line is added.
  console.ClearRecords();
  console.SetPrinterReady(false);
  console.KeyAt(console.Tick() + 5, "\x1b");
  PrintScreenCopy(s);
  EXPECT_EQ(console.Printed(), "");
  EXPECT_EQ(s.printerFaults.size(), 1u);
}

}  // namespace
}  // namespace q
