// The 80 x 25 cells as a VGA colour text mode shows them: 720 x 400 pixels,
// each cell a 9 x 16 box holding an 8 x 16 glyph of the font (the ninth
// column repeats the eighth for the line-drawing characters 0xC0-0xDF, blank
// for the rest), the 16-colour palette, the blink bit blinking the character
// (background colours 0-7 only), the text cursor in the foreground colour,
// and the mouse pointer as its cell with both colours inverted. Pure: the
// window shows the pixels this makes.
#pragma once

#include <cstdint>

#include "platform/console.h"
#include "platform/psf_font.h"

namespace q {

inline constexpr int kCellWidth = 9;
inline constexpr int kCellHeight = 16;
inline constexpr int kVgaWidth = kCols * kCellWidth;    // 720
inline constexpr int kVgaHeight = kRows * kCellHeight;  // 400

// The text mode's refresh: a 28.322 MHz dot clock over 900 x 449 dots.
inline constexpr double kVgaFramesPerSecond = 28.322e6 / (900.0 * 449.0);
// The cursor changes every 8 frames, blinking characters every 16.
inline constexpr int kCursorBlinkFrames = 8;
inline constexpr int kTextBlinkFrames = 16;

// The scan lines the cursor covers (0 top, 15 bottom): the line cursor is
// the BIOS's two lines near the bottom, the block the whole box.
inline constexpr int kLineCursorTop = 13;
inline constexpr int kLineCursorBottom = 14;

struct BlinkPhase {
  bool text = true;    // blinking characters shown
  bool cursor = true;  // the cursor shown
  bool operator==(const BlinkPhase&) const = default;
};

// Which of the phases a frame shows: blinking cells, a cursor.
struct BlinkParts {
  bool text = true;
  bool cursor = true;
  bool any() const { return text || cursor; }
};

// The phases at a time since the display started.
BlinkPhase BlinkPhaseAt(int64_t micros);
// The first microsecond after `micros` at which one of the parts' phases
// changes.
int64_t NextBlinkChange(int64_t micros, BlinkParts parts = {});
// Whether a frame showing `parts` looks the same in both phases.
bool SameLook(BlinkPhase a, BlinkPhase b, BlinkParts parts);

// What in the frame blinks: a blinking cell (not the pointer's) or a shown
// cursor.
BlinkParts BlinksIn(const Frame& frame);
// Whether the frame looks different in another blink phase.
inline bool FrameBlinks(const Frame& frame) { return BlinksIn(frame).any(); }

// Draws the frame into pixels[kVgaWidth * kVgaHeight], row after row, each
// pixel 0xRRGGBB.
void RenderVga(const Frame& frame, const VgaGlyphs& glyphs, BlinkPhase phase, uint32_t* pixels);
// Draws text row `row` (1-25) alone into pixels[kVgaWidth * kCellHeight].
void RenderVgaRow(const Frame& frame, const VgaGlyphs& glyphs, BlinkPhase phase, int row,
                  uint32_t* pixels);

// Whether text row `row` (1-25) shows the same pixels in frame a at phase pa
// as in frame b at phase pb: the same cells, pointer and cursor there, and
// the phases the same wherever the row shows one.
bool RowLooksSame(const Frame& a, BlinkPhase pa, const Frame& b, BlinkPhase pb, int row);

}  // namespace q
