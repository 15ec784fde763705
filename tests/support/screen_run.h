// The base of every screen test's fixture: a program on the headless
// console over a fresh season's play folder, and the readers of what the
// console last presented (the frame the user saw, never the toolkit's
// buffer before it is shown).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"
#include "platform/headless.h"
#include "program/program.h"
#include "screen/screen.h"
#include "support/golden.h"
#include "support/heard_and_seen.h"
#include "support/paths.h"
#include "support/play_files.h"

namespace q::test {

template <class Con = HeadlessConsole>
struct ScreenRunOn {
  PlayFolder folder;
  Con con;
  Program p{con};

  // The program plays in the folder; `mouse` says whether the console has one.
  explicit ScreenRunOn(bool mouse) {
    con.SetMousePresent(mouse);
    p.context.folder = folder.path();
    MouseReset(p.screen);
  }

  // Shows what a directly called drawing left in the toolkit's buffer, as
  // the key read of the screen that follows it in the program would.
  void Show() { Present(p.screen); }

  // ---- the screen as last presented ------------------------------------
  std::string Text(int row, int col, int len) const { return con.Text(row, col, len); }
  std::string Line(int row) const { return con.Text(row, 1, kCols); }
  int Attr(int row, int col) const { return con.Attr(row, col); }
  // Every cell of a row's stretch, columns left to right, has the attribute.
  bool AttrIs(int row, int left, int right, int attr) const {
    for (int c = left; c <= right; ++c)
      if (Attr(row, c) != attr) return false;
    return true;
  }
  // The code page 437 bytes of one row.
  std::string RowBytes(int row) const {
    std::string out;
    for (int c = 1; c <= kCols; ++c)
      out += static_cast<char>(con.Cells()[static_cast<size_t>((row - 1) * kCols + c - 1)].ch);
    return out;
  }
  std::string Dump() const { return con.Dump(); }

  // ---- what was heard and seen on the way ------------------------------
  int Beeps() const { return ErrorBeeps(con); }
  bool TextSeen(int row, int col, const std::string& utf8) const {
    return test::TextSeen(con, row, col, utf8);
  }
  bool FlashSeen(int row, int left, int right, int attr) const {
    return test::FlashSeen(con, row, left, right, attr);
  }
};

using ScreenRun = ScreenRunOn<>;

}  // namespace q::test
