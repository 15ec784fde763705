// Running one section of the program on the headless console in a test.
#pragma once

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "screen/screen.h"
#include "program/program.h"

namespace q::test {

// -1 when the section returned to its caller, its exit status when it ended
// the run, -2 (and a test failure with the screen) when the script ran out.
template <typename F>
int RunSection(Program& p, F section) {
  try {
    section(p);
  } catch (const ProgramExit& e) {
    return e.code;
  } catch (const HeadlessExhausted& e) {
    ADD_FAILURE() << "the script ran out:\n" << e.what();
    return -2;
  }
  return -1;
}

}  // namespace q::test
