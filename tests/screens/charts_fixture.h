// A program on the headless console, playing in a fresh season's folder, for
// the reference charts' screen tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"
#include "platform/headless.h"
#include "season/football_file.h"
#include "season/schedule.h"
#include "program/program.h"
#include "support/paths.h"
#include "support/printed.h"
#include "support/run_section.h"

namespace q::test {

struct ChartsRun {
  PlayFolder folder;
  HeadlessConsole con;
  Program p{con};

  explicit ChartsRun(bool mouse = true) {
    con.SetMousePresent(mouse);
    p.screen.folder = folder.path();
    MouseReset(p.screen);
    ScheduleFile schedule;
    EXPECT_TRUE(OpenScheduleFile(schedule, folder.File("SCHEDULE.93")));
    auto dates = ReadWeekDates(schedule);
    for (int w = 1; w <= 22; ++w) p.calendar.weekDate[static_cast<size_t>(w)] = dates[static_cast<size_t>(w - 1)];
  }

  // Writes a team's ats_text into FOOTBALL.DAT, as the week in review does.
  void SetAts(int team, const std::string& text) {
    FootballFile f;
    ASSERT_TRUE(OpenFootballFile(f, folder.File("FOOTBALL.DAT")));
    TeamRecord r = ReadTeamRecord(f, team);
    r.atsText = text;
    WriteTeamRecord(f, team, r);
    std::string error;
    ASSERT_TRUE(CommitFootballFile(f, error)) << error;
    CloseFootballFile(f);
  }

  // Runs a section: -1 when it returned to its caller, else the exit status.
  template <typename F>
  int Run(F section) {
    return RunSection(p, section);
  }

  std::string Text(int row, int col, int len) const { return con.Text(row, col, len); }
  int Attr(int row, int col) const { return con.Attr(row, col); }

  // Whether a pause saw the cells of row `row`, columns left-right, in attr.
  bool FlashSeen(int row, int left, int right, int attr) const {
    for (const auto& snap : con.PauseLog()) {
      bool all = true;
      for (int c = left; c <= right; ++c)
        if (snap.cells[static_cast<size_t>((row - 1) * kCols + c - 1)].attr != attr) all = false;
      if (all) return true;
    }
    return false;
  }

  // Whether a pause saw the text at a place.
  bool TextSeen(int row, int col, const std::string& utf8) const {
    std::string want = Utf8ToCp437(utf8);
    for (const auto& snap : con.PauseLog()) {
      std::string got;
      for (size_t i = 0; i < want.size(); ++i)
        got += static_cast<char>(snap.cells[static_cast<size_t>((row - 1) * kCols + col - 1) + i].ch);
      if (got == want) return true;
    }
    return false;
  }

  // The error beep: effect 6 begins with 659 Hz.
  bool Beeped() const {
    for (const auto& t : con.Tones())
      if (t.hz == 659) return true;
    return false;
  }

  // The code page 437 bytes of one screen row as last presented.
  std::string RowBytes(int row) const {
    std::string out;
    for (int c = 1; c <= kCols; ++c) out += static_cast<char>(con.Cells()[static_cast<size_t>((row - 1) * kCols + c - 1)].ch);
    return out;
  }
};

}  // namespace q::test
