// The window's keys give the terminal's key codes: each key against the
// bytes a terminal sends for it, read by the terminal's own decoder. And
// where the picture stands in the window and which cell a point is on.
#include <gtest/gtest.h>

#include <string>

#include "platform/key_decoder.h"
#include "platform/vga_render.h"
#include "platform/window_keys.h"
#include "platform/window_view.h"

namespace q {
namespace {

std::string FromTerminal(const std::string& bytes) {
  KeyDecoder d(true);
  d.Feed(bytes);
  d.Timeout();  // a lone Esc
  const auto events = d.Take();
  return events.size() == 1 ? events[0].key : "(" + std::to_string(events.size()) + " events)";
}

TEST(WindowInput, KeysGiveWhatTheTerminalGivesForThem) {
  struct Case {
    SDL_Keycode sym;
    Uint16 mod;
    const char* terminal;  // what xterm sends
  };
  const Case cases[] = {
      {SDLK_F1, 0, "\x1bOP"},
      {SDLK_F2, 0, "\x1bOQ"},
      {SDLK_F3, 0, "\x1bOR"},
      {SDLK_F4, 0, "\x1bOS"},
      {SDLK_F5, 0, "\x1b[15~"},
      {SDLK_F6, 0, "\x1b[17~"},
      {SDLK_F7, 0, "\x1b[18~"},
      {SDLK_F8, 0, "\x1b[19~"},
      {SDLK_F9, 0, "\x1b[20~"},
      {SDLK_F10, 0, "\x1b[21~"},
      {SDLK_F11, 0, "\x1b[23~"},
      {SDLK_F12, 0, "\x1b[24~"},
      {SDLK_F10, KMOD_LSHIFT, "\x1b[21;2~"},
      {SDLK_UP, 0, "\x1b[A"},
      {SDLK_DOWN, 0, "\x1b[B"},
      {SDLK_RIGHT, 0, "\x1b[C"},
      {SDLK_LEFT, 0, "\x1b[D"},
      {SDLK_HOME, 0, "\x1b[H"},
      {SDLK_END, 0, "\x1b[F"},
      {SDLK_PAGEUP, 0, "\x1b[5~"},
      {SDLK_PAGEDOWN, 0, "\x1b[6~"},
      {SDLK_INSERT, 0, "\x1b[2~"},
      {SDLK_DELETE, 0, "\x1b[3~"},
      {SDLK_ESCAPE, 0, "\x1b"},
      {SDLK_TAB, 0, "\t"},
      {SDLK_TAB, KMOD_LSHIFT, "\x1b[Z"},
      {SDLK_BACKSPACE, 0, "\x7f"},
      {SDLK_RETURN, 0, "\r"},
      {SDLK_KP_ENTER, KMOD_NUM, "\r"},
      // the keypad without Num Lock
      {SDLK_KP_8, 0, "\x1b[A"},
      {SDLK_KP_2, 0, "\x1b[B"},
      {SDLK_KP_4, 0, "\x1b[D"},
      {SDLK_KP_6, 0, "\x1b[C"},
      {SDLK_KP_7, 0, "\x1b[H"},
      {SDLK_KP_1, 0, "\x1b[F"},
      {SDLK_KP_9, 0, "\x1b[5~"},
      {SDLK_KP_3, 0, "\x1b[6~"},
      {SDLK_KP_0, 0, "\x1b[2~"},
      {SDLK_KP_PERIOD, 0, "\x1b[3~"},
      // Ctrl letters
      {SDLK_a, KMOD_LCTRL, "\x01"},
      {SDLK_s, KMOD_RCTRL, "\x13"},
      {SDLK_h, KMOD_LCTRL, "\x08"},
      {SDLK_m, KMOD_LCTRL, "\r"},
      {SDLK_LEFTBRACKET, KMOD_LCTRL, "\x1b"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeyOfSdlKey(c.sym, c.mod), FromTerminal(c.terminal))
        << "key " << c.sym << " mod " << c.mod;
  }
}

TEST(WindowInput, CharactersComeAsTextAndTheRestGivesNothing) {
  // With Num Lock the keypad types its characters: as text, not as keys.
  for (SDL_Keycode k : {SDLK_KP_8, SDLK_KP_5, SDLK_KP_0, SDLK_KP_PERIOD})
    EXPECT_EQ(KeyOfSdlKey(k, KMOD_NUM), "");
  EXPECT_EQ(KeyOfSdlKey(SDLK_KP_5, 0), "") << "the keypad's middle key is no key";
  for (SDL_Keycode k : {SDLK_a, SDLK_7, SDLK_SPACE, SDLK_LSHIFT, SDLK_CAPSLOCK})
    EXPECT_EQ(KeyOfSdlKey(k, 0), "");
  // Ctrl-C and Ctrl-Z are a terminal's signals, not keys.
  EXPECT_EQ(KeyOfSdlKey(SDLK_c, KMOD_LCTRL), "");
  EXPECT_EQ(KeyOfSdlKey(SDLK_z, KMOD_LCTRL), "");
  // Typed text, one key per character, as the terminal's decoder reads it.
  for (const std::string text : {"a", "Z", "7", " ", "$", "\xc3\xa9" /* é */, "\xc2\xbd" /* ½ */}) {
    const auto keys = KeysOfText(text);
    ASSERT_EQ(keys.size(), 1u) << text;
    EXPECT_EQ(keys[0], FromTerminal(text)) << text;
  }
  EXPECT_EQ(KeysOfText("ab").size(), 2u);
  EXPECT_TRUE(KeysOfText("\xe2\x82\xac").empty()) << "the euro sign is not in code page 437";
  EXPECT_EQ(KeysOfText("?"), std::vector<std::string>{"?"});
}

TEST(WindowInput, AltEnterIsTheFullScreenSwitch) {
  EXPECT_TRUE(IsFullScreenKey(SDLK_RETURN, KMOD_LALT));
  EXPECT_TRUE(IsFullScreenKey(SDLK_KP_ENTER, KMOD_RALT));
  EXPECT_FALSE(IsFullScreenKey(SDLK_RETURN, 0));
  EXPECT_FALSE(IsFullScreenKey(SDLK_a, KMOD_LALT));
}

TEST(WindowInput, TheWindowsScaleAndThePicturesPlace) {
  EXPECT_EQ(OpeningScale(1024, 768), 1);
  EXPECT_EQ(OpeningScale(1920, 1080), 2);
  EXPECT_EQ(OpeningScale(3840, 2160), 5);
  EXPECT_EQ(OpeningScale(640, 480), 1) << "never below 1";
  struct Case {
    int w, h;
    ViewRect picture;
  };
  for (const Case& c : {Case{720, 400, {0, 0, 720, 400}}, Case{1440, 800, {0, 0, 1440, 800}},
                        Case{1000, 1000, {140, 300, 720, 400}},   // whole scale, centred
                        Case{1920, 1080, {240, 140, 1440, 800}},  // full screen on a HD desktop
                        Case{1500, 420, {390, 10, 720, 400}},
                        Case{360, 400, {0, 100, 360, 200}},  // smaller: shrunk, the aspect kept
                        Case{720, 100, {270, 0, 180, 100}}}) {
    EXPECT_EQ(PictureRect(c.w, c.h), c.picture) << c.w << " x " << c.h;
  }
}

TEST(WindowInput, ThePointsCell) {
  struct Case {
    ViewRect picture;
    int x, y;
    CellPos cell;
  };
  const ViewRect one{0, 0, 720, 400}, two{240, 140, 1440, 800};
  for (const Case& c :
       {Case{one, 0, 0, {1, 1}}, Case{one, 8, 15, {1, 1}}, Case{one, 9, 16, {2, 2}},
        Case{one, 719, 399, {25, 80}}, Case{one, 193, 56, {4, 22}},
        Case{two, 240 + 18, 140 + 32, {2, 2}}, Case{two, 240 + 17, 140 + 31, {1, 1}},
        Case{two, 0, 0, {1, 1}},  // in the border: the nearest cell
        Case{two, 1919, 1079, {25, 80}}}) {
    EXPECT_EQ(CellAtPoint(c.picture, c.x, c.y), c.cell) << c.x << "," << c.y;
  }
}

// Nearest neighbour at whole scales and below: each output row shows the
// screen row it covers, a text row's output rows are exactly those, and
// whole scales repeat each pixel.
TEST(WindowInput, TheOutputRowsAndPixelsOfTheScreens) {
  const ViewRect one{0, 0, 720, 400}, two{240, 140, 1440, 800}, three{0, 20, 2160, 1200},
      shrunk{0, 100, 360, 200};
  for (const ViewRect& pic : {one, two, three, shrunk}) {
    int covered = pic.y;
    for (int row = 1; row <= kRows; ++row) {
      const RowSpan span = OutputRows(pic, (row - 1) * kCellHeight, row * kCellHeight);
      ASSERT_EQ(span.top, covered) << "no output row left out nor sent twice, row " << row;
      covered = span.bottom;
      for (int y = span.top; y < span.bottom; ++y) {
        ASSERT_EQ(SourceRow(pic, y) / kCellHeight + 1, row) << "output row " << y;
      }
    }
    EXPECT_EQ(covered, pic.y + pic.h) << pic.w;
  }
  EXPECT_EQ(OutputRows(two, 16, 32), (RowSpan{172, 204}));
  EXPECT_EQ(SourceRow(two, 140 + 799), 399);

  std::vector<uint32_t> screen(kVgaWidth);
  for (int x = 0; x < kVgaWidth; ++x) screen[static_cast<size_t>(x)] = static_cast<uint32_t>(x);
  std::vector<uint32_t> out(static_cast<size_t>(three.w));
  ScaleRow(screen.data(), three, out.data());
  for (int x = 0; x < three.w; ++x) ASSERT_EQ(out[static_cast<size_t>(x)], x / 3u) << x;
  ScaleRow(screen.data(), shrunk, out.data());
  for (int x = 0; x < shrunk.w; ++x) ASSERT_EQ(out[static_cast<size_t>(x)], 2u * x) << x;
}

}  // namespace
}  // namespace q
