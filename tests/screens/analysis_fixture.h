// A program on the headless console over a fresh season's folder, with the
// game analysis' matchup, calendar and stored slate set up by hand.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "analysis/analysis.h"
#include "season/football_file.h"
#include "season/schedule.h"
#include "support/printed.h"
#include "support/run_section.h"
#include "support/screen_run.h"

namespace q::test {

inline constexpr int kChicago = 2;
inline constexpr int kDallas = 17;

// The teams of the engine's worked example, ten games each.
inline constexpr std::array<float, 6> kVisitorStats = {1100, 2050, 1200, 1900, 280, 250};
inline constexpr std::array<float, 6> kHomeStats = {1350, 2200, 1000, 2100, 330, 210};

struct AnalysisRun : ScreenRun {
  explicit AnalysisRun(bool mouse = false, int week = 5) : ScreenRun(mouse) {
    ReadCalendarDates(folder, p.calendar);
    SetWeek(week);
    SetStats(kChicago, kVisitorStats);
    SetStats(kDallas, kHomeStats);
    Game(1, kChicago, kDallas, 10, 10);
  }

  void SetWeek(int week) {
    p.calendar.currentWeek = p.calendar.selectedWeek = week;
    DeriveWeekFigures(p.calendar);
  }

  void Game(int number, int visitor, int home, int visitorPlayed, int homePlayed) {
    p.matchup.gameNumber = number;
    p.matchup.visitor = visitor;
    p.matchup.home = home;
    p.matchup.visitorPlayed = visitorPlayed;
    p.matchup.homePlayed = homePlayed;
  }

  // Run mode for AnalyseGame as Run This Weeks Games sets it up.
  void Stored(float pickSpread, float hfa, float amount, int code, float weekTotal) {
    AnalysisState& st = p.analysis;
    st.runMode = true;
    st.stored = {pickSpread, hfa, amount, code};
    st.weekBetTotal = weekTotal;
  }

  template <typename F>
  void Edit(F change) {
    EditFootball(folder, change);
  }
  void SetStats(int team, const std::array<float, 6>& stats) { SetTeamStats(folder, team, stats); }

  void StoreSlate(const std::vector<SlateRecord>& slate) {
    Edit([&](FootballFile& f) {
      for (size_t k = 0; k < slate.size(); ++k)
        WriteSlateRecord(f, static_cast<int>(k + 1), slate[k]);
    });
  }

  SlateRecord SlateOnDisk(int k) {
    FootballFile f;
    EXPECT_TRUE(OpenFootballFile(f, folder.File("FOOTBALL.DAT")));
    return ReadSlateRecord(f, k);
  }

  // Runs a section: -1 when it returned to its caller, else the exit status.
  template <typename F>
  int Run(F section) {
    return RunSection(p, section);
  }
  // The analysis of one game: -1 when the next game follows, the exit status
  // when the week's plays summary (which follows the last game) ended the run.
  // `handedOn` keeps where the analysis handed on to.
  Next handedOn;
  int Analyse(bool runMode) {
    return RunSection(
        p, [this, runMode](Program& pr) { return handedOn = AnalyseGame(pr, runMode); },
        [](const Next& n) { return n.place != Place::PlaysSummary; });
  }
};

// An 80-column line with texts placed at columns.
inline std::string Placed(const std::vector<std::pair<int, std::string>>& pieces) {
  std::string line(80, ' ');
  for (const auto& [col, text] : pieces) {
    const std::string cells = Utf8ToCp437(text);
    line.replace(static_cast<size_t>(col - 1), cells.size(), cells);
  }
  return Cp437ToUtf8(line);
}

}  // namespace q::test
