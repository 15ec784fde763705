// temporary exploration, not committed
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "shell_fixture.h"

namespace q::test {
namespace {
// Replays the steps in Q_STEPS on a headless console and prints the last screen with its cursor;
// it is skipped while the variable is unset. "F2 Enter t:a c:8,61" queues F2, Enter, the letter a
// and Click(8, 61).
TEST(ZzExplore, Run) {
  const char* steps = std::getenv("Q_STEPS");
  if (!steps) GTEST_SKIP();
  ShellRun r;
  if (const char* d = std::getenv("Q_DATE")) r.con.SetDate(d);
  if (std::getenv("Q_NOMOUSE")) r.con.SetMousePresent(false);
  std::istringstream in(steps);
  std::string t;
  const std::map<std::string, std::string> keys = {
      {"Enter", kEnter}, {"Esc", kEsc},     {"Tab", kTab},   {"F1", kF1},    {"F2", kF2},
      {"F3", kF3},       {"F4", kF4},       {"F5", kF5},     {"F6", kF6},    {"F7", kF7},
      {"F8", kF8},       {"F9", kF9},       {"F10", kF10},   {"Up", kUp},    {"Down", kDown},
      {"Left", kLeft},   {"Right", kRight}, {"PgDn", kPgDn}, {"PgUp", kPgUp}};
  while (in >> t) {
    // RUN plays what is queued so far as a run of its own; later tokens feed the next run on the
    // same ShellRun.
    if (t == "RUN") {
      try {
        r.Run("/S");
        std::cout << "ENDED1\n";
      } catch (const HeadlessExhausted&) {
        std::cout << "EXH1\n";
      }
      continue;
    }
    // Tokens are split at white space, so typed text cannot hold a space, and a token of no known
    // form is passed over.
    if (keys.count(t)) r.con.Key(keys.at(t));
    else if (t.rfind("t:", 0) == 0) r.con.Type(t.substr(2));
    else if (t.rfind("c:", 0) == 0) {
      int a, b;
      char comma;
      std::istringstream x(t.substr(2));
      x >> a >> comma >> b;
      r.con.Click(a, b);
    }
  }
  try {
    r.Run("/S");
    std::cout << "ENDED\n";
  } catch (const HeadlessExhausted&) {
  }
  std::cout << r.Dump();
  const auto& f = r.con.LastFrame();
  std::cout << "cursor " << static_cast<int>(f.cursor) << " " << f.cursorRow << "," << f.cursorCol
            << "\n";
}
}  // namespace
}  // namespace q::test
#include "entry/data_entry.h"
namespace q::test {
namespace {
// Latches `lit` once a presented frame has columns 64-71 of row 8 all in attribute 15, even if a
// later frame changes them.
struct Rec : HeadlessConsole {
  bool lit = false;
  void Present(const Frame& f) override {
    HeadlessConsole::Present(f);
    bool all = true;
    for (int c = 64; c <= 71; ++c) all = all && Attr(8, c) == 15;
    lit = lit || all;
  }
};
TEST(ZzExplore, LitName) {
  PlayFolder folder;
  Rec con;
  con.SetMousePresent(true);
  Program p{con};
  p.screen.folder = folder.path();
  MouseReset(p.screen);
  p.calendar.currentWeek = 1;
  DeriveWeekFigures(p.calendar);
  p.pickState.fill(3);
  con.Type("\r");
  con.Click(8, 61);
  try {
    RunDataEntry(p);
  } catch (const HeadlessExhausted&) {
  }
  std::cout << con.Dump() << "lit ever presented: " << con.lit << "\n";
  for (auto& s : con.PauseLog()) {
    bool all = true;
    // The snapshot's cells count from 0: row 8, column 64 is cell 7 * 80 + 63 = 623.
    for (int c = 64; c <= 71; ++c) all = all && s.cells[7 * 80 + c - 1].attr == 15;
    if (all) std::cout << "seen in pause\n";
  }
}
}  // namespace
}  // namespace q::test
