// A program on the headless console over a fresh play folder, set to a week
// by hand, for the screen tests of the statistics entry, the team picker and
// the game selection.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "platform/cp437.h"
#include "platform/headless.h"
#include "season/football_file.h"
#include "support/run_section.h"
#include "support/screen_run.h"

namespace q::test {

// A headless console that can run one action the first time a key is asked
// for while a text stands at a place (to change the world mid-screen).
class TriggerConsole : public HeadlessConsole {
 public:
  void When(int row, int col, std::string utf8, std::function<void()> action) {
    row_ = row;
    col_ = col;
    want_ = Utf8ToCp437(utf8);
    action_ = std::move(action);
  }
  std::string ReadKey() override {
    if (action_ && Text(row_, col_, static_cast<int>(want_.size())) == Cp437ToUtf8(want_)) {
      auto a = std::move(action_);
      action_ = nullptr;
      a();
    }
    return HeadlessConsole::ReadKey();
  }

 private:
  int row_ = 0, col_ = 0;
  std::string want_;
  std::function<void()> action_;
};

struct EntryRun : ScreenRunOn<TriggerConsole> {
  explicit EntryRun(int week, bool mouse = false) : ScreenRunOn(mouse) {
    p.calendar.currentWeek = week;
    DeriveWeekFigures(p.calendar);
    p.pickState.fill(PickState::Free);
  }

  // Runs a section, following its handoff: -1 when it returned to its
  // caller (or handed on to a menu), else the exit status.
  template <typename F>
  int Run(F section) {
    return RunSection(p, [&section](Program&) { return section(); });
  }

  TeamRecord Team(int team) {
    FootballFile f;
    EXPECT_TRUE(OpenFootballFile(f, folder.File("FOOTBALL.DAT")));
    return ReadTeamRecord(f, team);
  }
  void SetStats(int team, const std::array<float, 6>& stats) { SetTeamStats(folder, team, stats); }
};

// The walk to a team's year-to-date form: Tab to the year-to-date box,
// Enter, then the team's letter on the picker.
inline void ToYearToDateForm(HeadlessConsole& con, const std::string& teamLetter) {
  con.Key(kTab).Key(kEnter).Type(teamLetter);
}

// The script of keys for one team's form: six entries and a yes.
inline void TypeForm(HeadlessConsole& con, const std::array<std::string, 6>& entries) {
  for (const auto& e : entries) con.Type(e + "\r");
  con.Key(kEnter);  // YES
}

}  // namespace q::test
