// The Week In Review on the headless console: a fresh season's folder with
// a saved slate written by hand, the stored week state read the way start-up
// reads it, and keys scripted for the screen.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "review/week_in_review.h"
#include "season/calendar.h"
#include "season/football_file.h"
#include "shell/stored_week.h"
#include "support/screen_run.h"

namespace q::test {

inline constexpr int kSanFrancisco = 1;
inline constexpr int kNyGiants = 7;
inline constexpr int kDallas = 17;

// A saved game as the plays summary writes it: mark "N".
inline SlateRecord SavedGame(int home, int visitor, float homeSpread, int code, float amount = 0) {
  SlateRecord r;
  r.homeTeam = static_cast<float>(home);
  r.visitorTeam = static_cast<float>(visitor);
  r.pickSpread = code < 7 ? homeSpread : -homeSpread;
  r.homeFieldAdvantage = 3;
  r.betAmount = amount;
  r.pickBetCode = static_cast<float>(code);
  r.reviewMark = "N";
  return r;
}

struct ReviewRun : ScreenRun {
  int returned = 0;  // 1 when the screen went back to the main menu

  explicit ReviewRun(bool mouse = false) : ScreenRun(mouse) {}

  template <typename F>
  void Edit(F change) {
    EditFootball(folder, change);
  }

  // Saves a slate for `week` as the plays summary does: all 14 records with
  // the mark "N" (the given games first, then games without play or bet),
  // the weekly fields 0.
  void SaveSlate(int week, const std::vector<SlateRecord>& games, float vigorish = 0,
                 int mode = 1) {
    Edit([&](FootballFile& f) {
      for (int k = 1; k <= 14; ++k) {
        size_t i = static_cast<size_t>(k - 1);
        WriteSlateRecord(f, k, i < games.size() ? games[i] : SavedGame(k, k + 14, 0, 1));
      }
      WeekRecord w = ReadWeekRecord(f);
      w.weekTally = "00000000";
      w.plWeek = 0;
      w.betTiesWeek = 0;
      w.pickTiesWeek = 0;
      w.settingsText = MakeSettings(vigorish, week, mode);
      WriteWeekRecord(f, w);
    });
  }

  // The stored week state as start-up leaves it for the chosen week.
  void Start(int currentWeek) {
    FootballFile f;
    ASSERT_TRUE(OpenFootballFile(f, folder.File("FOOTBALL.DAT")));
    p.calendar.currentWeek = p.calendar.selectedWeek = currentWeek;
    ReadStoredWeekState(f, p.week, p.calendar);
    SettleSlateState(p.week, p.calendar);
    DeriveWeekFigures(p.calendar);
  }

  // Runs the screen: 1 back to the main menu, 0 quit with F10 (after the
  // quit sequence). `last` keeps where the screen handed on to.
  Next last;
  int Run() {
    try {
      last = RunWeekInReview(p);
      if (last.place != Place::Quit) return 1;
      QuitSequence(p.screen);
      return last.status == 0 ? 0 : 10 + last.status;
    } catch (const ProgramExit& e) {
      last = Next{Place::Quit, 0, e.code};  // F10 unwound the run to its end
      return e.code == 0 ? 0 : 10 + e.code;
    }
  }
  // Runs the screen until the script is used up, to look at it there.
  void RunToEnd() {
    try {
      RunWeekInReview(p);
      ADD_FAILURE() << "the screen ended\n" << con.Dump();
    } catch (const HeadlessExhausted&) {
    } catch (const ProgramExit&) {
      ADD_FAILURE() << "the run ended\n" << con.Dump();
    }
  }

  FootballFile File() {
    FootballFile f;
    EXPECT_TRUE(OpenFootballFile(f, folder.File("FOOTBALL.DAT")));
    return f;
  }
  std::string Bytes() { return ReadWholeFile(folder.File("FOOTBALL.DAT")); }
};

}  // namespace q::test
