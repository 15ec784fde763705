// The colours the screens draw in. A cell's attribute is the PC text
// attribute byte, background x 16 + foreground (+128 blinks); the print
// colours of SetColours are the sixteen colours themselves (+16 blinks).
//
// Attributes are named by what they are for. Two roles may share a value
// (a key's name on the key line and a pressed button are both black on
// white); a value used once for its own purpose is named where it is used.
#pragma once

namespace q {

// ---- the sixteen colours, for SetColours, NumericEntry and Attribute -------
constexpr int kBlack = 0;
constexpr int kBlue = 1;
constexpr int kGreen = 2;
constexpr int kCyan = 3;
constexpr int kRed = 4;
constexpr int kMagenta = 5;
constexpr int kBrown = 6;
constexpr int kWhite = 7;
constexpr int kGrey = 8;
constexpr int kBrightWhite = 15;
constexpr int kBlinking = 16;  // added to a print foreground: it blinks

constexpr int Attribute(int fg, int bg) { return bg * 16 + fg; }
constexpr int kBlinkAttr = 128;  // added to an attribute: it blinks

// ---- attributes by role ------------------------------------------------------
// Plain text on the black screen, and a selection put back to plain.
constexpr int kNormal = Attribute(kWhite, kBlack);
// Drop shadows: blanks in black, or the cells under the shadow in grey where
// their characters stay.
constexpr int kShadow = Attribute(kBlack, kBlack);
constexpr int kShadowOver = Attribute(kGrey, kBlack);
// Cells cleared to black: a key line emptied, a box taken away, a marker
// erased.
constexpr int kBlank = Attribute(kBlack, kBlack);
// Frames, key boxes, titles in a frame, and the key line of a blue screen.
constexpr int kFrame = Attribute(kWhite, kBlue);
// The bodies of menus, introductions, lists and confirmation boxes.
constexpr int kBody = Attribute(kWhite, kRed);
// A button or zone while it is pressed.
constexpr int kPressed = Attribute(kBlack, kWhite);
// Black on white boxes: team names, the chosen item, buttons at rest.
constexpr int kHighlight = Attribute(kBlack, kWhite);
// A key's name on the key line (" F1 ", " V ") and what it does beside it.
constexpr int kKeyName = Attribute(kBlack, kWhite);
constexpr int kKeyCaption = Attribute(kCyan, kBlack);
// A key on the key line while it is pressed, and the headings and frames in
// bright white on blue (charts, warnings).
constexpr int kKeyPressed = Attribute(kBrightWhite, kBlue);
constexpr int kHeading = Attribute(kBrightWhite, kBlue);
// A menu item that cannot be chosen now.
constexpr int kUnavailable = Attribute(kGrey, kBlue);
// Title bars (a section menu's title).
constexpr int kTitleBar = Attribute(kBlack, kCyan);
// Key help in green under a form or a dialog.
constexpr int kKeyHelp = Attribute(kGreen, kBlack);
// Bright prompts on the black screen, their boxes, and the clock.
constexpr int kPrompt = Attribute(kBrightWhite, kBlack);
constexpr int kClock = Attribute(kBrightWhite, kBlack);
// A name in a list lit up when it is clicked.
constexpr int kClickedName = Attribute(kBrightWhite, kBlack);
// The brown frames of the banners at the top and the name boxes.
constexpr int kBanner = Attribute(kBrown, kBlack);
// Cyan text on black: markers and captions of a form.
constexpr int kCue = Attribute(kCyan, kBlack);
// Alerts and the keypad: bright white on red; a message that must be seen
// blinks.
constexpr int kAlert = Attribute(kBrightWhite, kRed);
constexpr int kAlertBlinking = kAlert + kBlinkAttr;
// The current choice, blinking black on white.
constexpr int kChoiceBlinking = kHighlight + kBlinkAttr;
// WriteAttr with this writes the characters and keeps the cells' colours.
constexpr int kKeepColours = 255;

}  // namespace q
