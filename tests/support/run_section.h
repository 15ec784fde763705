// Running one section of the program on the headless console in a test.
#pragma once

#include <gtest/gtest.h>

#include <type_traits>

#include "platform/headless.h"
#include "program/program.h"
#include "screen/screen.h"
#include "shell/flow.h"

namespace q::test {

// Where a section's handoff is followed in a test: on through the sections
// the flow of a week goes to (game selection, analysis, plays summary ...),
// stopping at a menu, which counts as the section returning to its caller.
inline bool StopsAtMenus(const Next& n) {
  return n.place == Place::MainMenu || n.place == Place::DataSection;
}

// Follows a section's handoff until `stops` says so (-1) or the run ends
// (its exit status, after the quit sequence).
template <typename Stop>
int Follow(Program& p, Next next, Stop stops) {
  for (;;) {
    if (next.place == Place::Quit) {
      QuitSequence(p.screen);
      return next.status;
    }
    if (stops(next)) return -1;
    next = Go(p, next);
  }
}

// -1 when the section returned to its caller (a section returning void, or
// a handoff that stops), its exit status when it ended the run, -2 (and a
// test failure with the screen) when the script ran out. A section that
// returns where to go next is followed there, as the program's loop would.
template <typename F, typename Stop = decltype(&StopsAtMenus)>
int RunSection(Program& p, F section, Stop stops = &StopsAtMenus) {
  try {
    if constexpr (std::is_void_v<std::invoke_result_t<F, Program&>>) {
      section(p);
      return -1;
    } else {
      return Follow(p, section(p), stops);
    }
  } catch (const ProgramExit& e) {
    return e.code;
  } catch (const HeadlessExhausted& e) {
    ADD_FAILURE() << "the script ran out:\n" << e.what();
    return -2;
  }
}

}  // namespace q::test
