// Whole-screen checks: the screen the headless console last presented,
// compared with a golden file under tests/golden/ (NAME.screen).
//
// A golden file holds the 25 rows as UTF-8 text, a line for the cursor and
// the mouse pointer, and the attribute map: a legend of one-letter codes to
// the attributes' names (the role names of screen/colours.h where the value
// has one, all of them when roles share it, else `Attribute(fg, bg)` in
// colour names) and 25 rows of 80 codes. The roles' codes are the same in
// every file, so a diff of two files reads alike.
//
// QUENTARO_UPDATE_GOLDEN=1 (`make golden`) writes the golden files from the
// screens as they are now, in place of comparing; review the diff before
// committing it. A mismatch lists the rows, the cursor and the attribute
// cells that differ, and writes what the screen showed to
// golden-actual/NAME.screen in the build folder.
#pragma once

#include <source_location>
#include <string>

#include "platform/console.h"
#include "platform/headless.h"

namespace q::test {

// Whether this run rewrites the golden files (QUENTARO_UPDATE_GOLDEN set).
bool UpdatingGoldenFiles();

// An attribute byte as the golden files name it.
std::string AttributeName(int attr);

// A presented frame as a golden file writes it.
std::string GoldenText(const Frame& frame);

// Compares a presented frame with tests/golden/NAME.screen.
void ExpectScreen(const Frame& frame, const std::string& name,
                  std::source_location where = std::source_location::current());

// The same for the frame the console presented last.
inline void ExpectScreen(const HeadlessConsole& con, const std::string& name,
                         std::source_location where = std::source_location::current()) {
  ExpectScreen(con.LastFrame(), name, where);
}

// Compares a text with the golden file tests/golden/FILE as it stands, for
// what is not a screen of cells (the terminal's own bytes); rewritten the
// same way.
void ExpectGoldenText(const std::string& text, const std::string& file,
                      std::source_location where = std::source_location::current());

// The same for a test's run (any fixture with its console as `con`).
template <class Run>
requires requires(const Run& r) { r.con.LastFrame(); }
void ExpectScreen(const Run& run, const std::string& name,
                  std::source_location where = std::source_location::current()) {
  ExpectScreen(run.con, name, where);
}

}  // namespace q::test
