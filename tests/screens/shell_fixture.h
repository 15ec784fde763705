// A program on the headless console over a fresh play folder, and helpers to
// shape the stored week state in its FOOTBALL.DAT.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "season/football_file.h"
#include "shell/run.h"
#include "support/screen_run.h"

namespace q::test {

struct ShellRun : ScreenRun {
  ShellRun() : ScreenRun(true) {}

  std::vector<std::string> stderrLines;  // what the last Run had for the shell

  // The whole run from the title; returns the exit status.
  int Run(const std::string& tail = "") {
    RunSettings settings;
    settings.folder = folder.path();
    settings.commandTail = tail;
    RunResult result = RunProgram(con, settings);
    stderrLines = result.stderrLines;
    return result.status;
  }

  // Runs a screen function until it ends the run; returns the exit status
  // (-1 when it returned by itself).
  template <class F>
  int Until(F&& f) {
    try {
      f();
    } catch (const ProgramExit& e) {
      return e.code;
    }
    return -1;
  }

  // Writes the settings text and the slate records into FOOTBALL.DAT.
  void Store(const std::string& settings, const std::vector<SlateRecord>& slate = {}) {
    EditFootball(folder, [&](FootballFile& f) {
      WeekRecord w = ReadWeekRecord(f);
      w.settingsText = settings;
      WriteWeekRecord(f, w);
      for (size_t k = 0; k < slate.size(); ++k)
        WriteSlateRecord(f, static_cast<int>(k + 1), slate[k]);
    });
  }
};

// Scripts a run of key codes: "\0" and the next byte are one extended key.
inline void Keys(HeadlessConsole& c, const std::string& codes) {
  for (size_t i = 0; i < codes.size(); ++i) {
    if (codes[i] == '\0' && i + 1 < codes.size()) {
      c.Key(codes.substr(i, 2));
      ++i;
    } else {
      c.Key(codes.substr(i, 1));
    }
  }
}

inline SlateRecord Slate(float code, float amount, const std::string& mark) {
  SlateRecord r;
  r.homeTeam = 1;
  r.visitorTeam = 2;
  r.pickBetCode = code;
  r.betAmount = amount;
  r.reviewMark = mark + std::string(4 - mark.size(), ' ');
  return r;
}

}  // namespace q::test
