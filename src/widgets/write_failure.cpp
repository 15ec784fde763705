// The report of a failed data-file write.
#include "widgets/write_failure.h"

#include <algorithm>
#include <string>

#include "common/shown_text.h"
#include "screen/colours.h"
#include "screen/layout.h"

namespace q {

void ReportWriteFailure(Program& p, std::string_view file, std::string_view reason) {
  Screen& s = p.screen;
  Clock(s, 23, 68, kClock, 0);
  HidePointer(s);
  // The box has 52 cells inside (columns 15 to 66), so a cut at 48 leaves two free on each side.
  // The title's fixed words take 19 of them.
  auto fit = [](std::string text) {
    if (text.size() > 48) text.resize(48);
    return text;
  };
  const std::string title = fit("ERROR: Cannot Save " + std::string(file));
  const std::string why = fit(std::string(reason));
  const std::string prompt = "Press Any Key To End";
  DrawShadowedBox(s, {10, 14, 15, 67}, 2, kAlert, Shadow::Blank, kAlert);
  auto centred = [&](int row, const std::string& text, int attr) {
    // The prompt's 20 characters start on column 15 + 16 = 31.
    const int col = 15 + std::max(0, (52 - static_cast<int>(text.size())) / 2);
    WriteAt(s, row, col, text, attr);
  };
  centred(11, title, kAlert);
  centred(12, why, kAlert);
  centred(14, prompt, kAlertBlinking);
  MoveCursor(s, 24, 1, 0);
  // Carries the file name and reason uncut, and is stored before AbortProgram, which does not
  // return.
  p.context.stderrLines.push_back(
      "cannot save " + std::string(file) + " in " + QuotedText(FolderShown(p.context.folder)) +
      ": " + std::string(reason) +
      " (the change was not saved; make room or mend the folder, then start again)");
  // Drops keys typed ahead, or one of them would end the wait before the message was read.
  FlushKeys(s);
  while (ReadKey(s).empty()) {
  }
  AbortProgram(s);
}

}  // namespace q
