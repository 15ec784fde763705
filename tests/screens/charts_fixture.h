// A program on the headless console, playing in a fresh season's folder, for
// the reference charts' screen tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"
#include "platform/headless.h"
#include "program/program.h"
#include "season/football_file.h"
#include "season/schedule.h"
#include "support/heard_and_seen.h"
#include "support/paths.h"
#include "support/play_files.h"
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
    ReadCalendarDates(folder, p.calendar);
  }

  // Writes a team's ats_text into FOOTBALL.DAT, as the week in review does.
  void SetAts(int team, const std::string& text) {
    EditFootball(folder, [&](FootballFile& f) {
      TeamRecord r = ReadTeamRecord(f, team);
      r.atsText = text;
      WriteTeamRecord(f, team, r);
    });
  }

  // Runs a section: -1 when it returned to its caller, else the exit status.
  template <typename F>
  int Run(F section) {
    return RunSection(p, section);
  }

  std::string Text(int row, int col, int len) const { return con.Text(row, col, len); }
  int Attr(int row, int col) const { return con.Attr(row, col); }

  bool FlashSeen(int row, int left, int right, int attr) const {
    return test::FlashSeen(con, row, left, right, attr);
  }
  bool TextSeen(int row, int col, const std::string& utf8) const {
    return test::TextSeen(con, row, col, utf8);
  }
  int Beeps() const { return ErrorBeeps(con); }

  // The code page 437 bytes of one screen row as last presented.
  std::string RowBytes(int row) const {
    std::string out;
    for (int c = 1; c <= kCols; ++c)
      out += static_cast<char>(con.Cells()[static_cast<size_t>((row - 1) * kCols + c - 1)].ch);
    return out;
  }
};

}  // namespace q::test
