// A program on the headless console, playing in a fresh season's folder, for
// the reference charts' screen tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "season/football_file.h"
#include "season/schedule.h"
#include "support/printed.h"
#include "support/run_section.h"
#include "support/screen_run.h"

namespace q::test {

struct ChartsRun : ScreenRun {
  explicit ChartsRun(bool mouse = true) : ScreenRun(mouse) {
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
};

}  // namespace q::test
