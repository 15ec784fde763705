// What the window must show, drawn without a window: runs QUENTARO on the
// headless console with a script of keys and clicks, and draws the frames it
// presented with the window's cell renderer and font. The end-to-end test
// of the window compares its screenshots with these pictures.
//
//   quentaro-vga-reference --folder DIR --out DIR [--date D] [--tail T]
//                          [--font FILE] -- STEP...
//   STEP: key:NAME (Enter Esc Tab Backspace F1-F12 Up Down Left Right Home
//         End PgUp PgDn Ins Del), type:TEXT, click:ROW,COL[,BUTTON]
//
// Writes OUT/frame-N-P.ppm for every distinct frame N in the order shown and
// each blink phase P it can show ("11": characters and cursor on, "10",
// "01", "00"), and OUT/frames.json: per frame its file stem, how many of the
// script's events (a key, a typed character, a button's press or release)
// the program had read when it was shown, whether it is the last one (the
// screen the script leaves the program on), the mouse pointer's cell (or
// null) and its 25 rows of text.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/headless.h"
#include "platform/key_decoder.h"
#include "platform/psf_font.h"
#include "platform/vga_render.h"
#include "shell/run.h"

namespace {

using q::CellGrid;
using q::Frame;

struct Shown {
  CellGrid cells;
  Frame frame;  // cells points at the copy above once stored
  int consumed = 0;
};

// The headless console, keeping every frame it is shown.
class RecordingConsole : public q::HeadlessConsole {
 public:
  std::vector<Shown> shown;
  bool finished = false;  // the script ran out while the program waited
  int consumed = 0;       // events read: every event is due at once, so each read takes one

  void Present(const Frame& f) override {
    HeadlessConsole::Present(f);
    if (finished) return;  // what an ended run draws is no frame of the script
    const Frame& last = LastFrame();
    if (!shown.empty() && shown.back().cells == Cells() && Same(shown.back().frame, last)) return;
    shown.push_back(Shown{Cells(), last, consumed});
  }
  std::string ReadKey() override {
    if (ScriptDone()) finished = true;
    std::string key = HeadlessConsole::ReadKey();
    ++consumed;
    return key;
  }

 private:
  static bool Same(const Frame& a, const Frame& b) {
    return a.cursor == b.cursor && a.cursorRow == b.cursorRow && a.cursorCol == b.cursorCol &&
           a.pointerVisible == b.pointerVisible && a.pointerRow == b.pointerRow &&
           a.pointerCol == b.pointerCol;
  }
};

std::string Scan(int code) {
  std::string k(1, '\0');
  k += static_cast<char>(code);
  return k;
}

bool KeyOfName(const std::string& name, std::string& key) {
  namespace s = q::scan;
  static const std::map<std::string, std::string> kKeys = {{"Enter", "\r"},
                                                           {"Esc", "\x1b"},
                                                           {"Tab", "\t"},
                                                           {"Backspace", "\b"},
                                                           {"Up", Scan(s::kUp)},
                                                           {"Down", Scan(s::kDown)},
                                                           {"Left", Scan(s::kLeft)},
                                                           {"Right", Scan(s::kRight)},
                                                           {"Home", Scan(s::kHome)},
                                                           {"End", Scan(s::kEnd)},
                                                           {"PgUp", Scan(s::kPgUp)},
                                                           {"PgDn", Scan(s::kPgDn)},
                                                           {"Ins", Scan(s::kIns)},
                                                           {"Del", Scan(s::kDel)},
                                                           {"F11", Scan(s::kF11)},
                                                           {"F12", Scan(s::kF12)}};
  if (auto it = kKeys.find(name); it != kKeys.end()) {
    key = it->second;
    return true;
  }
  if (name.size() >= 2 && name[0] == 'F') {
    const int n = std::atoi(name.c_str() + 1);
    if (n >= 1 && n <= 10) {
      key = Scan(s::kF1 + n - 1);
      return true;
    }
  }
  return false;
}

bool AddStep(RecordingConsole& c, const std::string& step) {
  const size_t colon = step.find(':');
  if (colon == std::string::npos) return false;
  const std::string kind = step.substr(0, colon), arg = step.substr(colon + 1);
  if (kind == "key") {
    std::string key;
    if (!KeyOfName(arg, key)) return false;
    c.Key(key);
  } else if (kind == "type") {
    c.Type(arg);
  } else if (kind == "click") {
    int row = 0, col = 0, button = 1;
    if (std::sscanf(arg.c_str(), "%d,%d,%d", &row, &col, &button) < 2) return false;
    c.Click(row, col, button);
  } else {
    return false;
  }
  return true;
}

bool WritePpm(const std::string& path, const std::vector<uint32_t>& px) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << q::kVgaWidth << ' ' << q::kVgaHeight << "\n255\n";
  for (uint32_t p : px) {
    const char rgb[3] = {static_cast<char>((p >> 16) & 0xff), static_cast<char>((p >> 8) & 0xff),
                         static_cast<char>(p & 0xff)};
    out.write(rgb, 3);
  }
  return static_cast<bool>(out);
}

std::string Json(const std::string& s) {
  std::string out = "\"";
  for (char ch : s) {
    if (ch == '"' || ch == '\\') out += '\\';
    out += ch;
  }
  return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder, outDir, date = "10-04-1993", tail, font = q::kConsoleFontPath;
  RecordingConsole console;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--") {
      ++i;
      break;
    }
    if (i + 1 >= argc) {
      std::cerr << "vga-reference: " << a << " needs a value\n";
      return 2;
    }
    const std::string v = argv[++i];
    if (a == "--folder") folder = v;
    else if (a == "--out") outDir = v;
    else if (a == "--date") date = v;
    else if (a == "--tail") tail = v;
    else if (a == "--font") font = v;
    else {
      std::cerr << "vga-reference: unknown option " << a << "\n";
      return 2;
    }
  }
  for (; i < argc; ++i) {
    if (!AddStep(console, argv[i])) {
      std::cerr << "vga-reference: cannot read the step " << argv[i] << "\n";
      return 2;
    }
  }
  if (folder.empty() || outDir.empty()) {
    std::cerr << "vga-reference: --folder and --out are needed\n";
    return 2;
  }

  q::VgaGlyphs glyphs;
  try {
    glyphs = q::LoadVgaFont(font);
  } catch (const std::exception& e) {
    std::cerr << "vga-reference: " << e.what() << "\n";
    return 1;
  }
  console.SetDate(date);
  q::RunSettings settings;
  settings.folder = folder;
  settings.commandTail = tail;
  try {
    q::RunProgram(console, settings);
  } catch (const q::HeadlessExhausted&) {
  }
  if (!console.finished) {
    std::cerr << "vga-reference: the program ended before the script did\n";
    return 1;
  }

  std::vector<uint32_t> px(static_cast<size_t>(q::kVgaWidth) * q::kVgaHeight);
  std::ofstream manifest(outDir + "/frames.json");
  manifest << "[\n";
  for (size_t n = 0; n < console.shown.size(); ++n) {
    Shown& s = console.shown[n];
    s.frame.cells = &s.cells;
    const std::string stem = outDir + "/frame-" + std::to_string(n);
    const bool blinks = q::FrameBlinks(s.frame);
    for (int phase = 3; phase >= (blinks ? 0 : 3); --phase) {
      q::BlinkPhase p{(phase & 2) != 0, (phase & 1) != 0};
      q::RenderVga(s.frame, glyphs, p, px.data());
      if (!WritePpm(stem + "-" + std::to_string(phase >> 1) + std::to_string(phase & 1) + ".ppm",
                    px)) {
        std::cerr << "vga-reference: cannot write " << stem << "\n";
        return 1;
      }
    }
    manifest << "  {\"stem\": " << Json(stem) << ", \"consumed\": " << s.consumed
             << ", \"last\": " << (n + 1 == console.shown.size() ? "true" : "false")
             << ", \"blinks\": " << (blinks ? "true" : "false") << ", \"pointer\": ";
    if (s.frame.pointerVisible) {
      manifest << "[" << s.frame.pointerRow << ", " << s.frame.pointerCol << "]";
    } else {
      manifest << "null";
    }
    manifest << ", \"rows\": [";
    for (int r = 0; r < q::kRows; ++r) {
      std::string bytes;
      for (int c = 0; c < q::kCols; ++c) bytes += static_cast<char>(s.cells[r * q::kCols + c].ch);
      manifest << (r ? ", " : "") << Json(q::Cp437ToUtf8(bytes));
    }
    manifest << "]}" << (n + 1 == console.shown.size() ? "\n" : ",\n");
  }
  manifest << "]\n";
  return manifest ? 0 : 1;
}
