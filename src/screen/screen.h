// The text-screen toolkit: the 80 x 25 buffer of code page 437 cells, the
// print colours and cursor, keys, pauses and the on-screen clock, the mouse
// and its hot zones, the shared cell buffer, the printer and disk probes.
//
// Every operation is a free function over `Screen`, the toolkit's state,
// which holds the screen alone: what the run shares with the shell (the
// season folder, the command tail) is passed to the calls that need it.
// Screen texts are UTF-8 in the source; they become code page 437 cells here.
// Rows are 1-25, columns 1-80; rectangles are top, left, bottom, right,
// inclusive. Nothing is ever drawn outside the screen: coordinates outside it
// are clipped.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "screen/key.h"

namespace q {

// The way a run ends: QuitProgram and AbortProgram throw it, RunProgram
// catches it and returns the code. Never used for refused input.
struct ProgramExit {
  int code;
};

// ---- hot zones --------------------------------------------------------------
struct Zone {
  int16_t top, left, bottom, right, code;
};
enum class Slot { Screen = 0, Dialog = 1, Grid = 2 };

// ---- toolkit state ----------------------------------------------------------
struct ClockState {
  bool on = false;
  int row = 23, col = 68, attr = 15;
  int hours = 0, minutes = 0, seconds = 0;
  int64_t nextTick = 0;  // tick of the next redraw
};

struct MusicState {
  int tempo = 120, length = 4, octave = 4, articulation = 7;
};

struct Screen {
  explicit Screen(Console& c) : console(c) {}
  Console& console;

  CellGrid cells{};      // all blanks in attribute 7 at start
  int fg = 7, bg = 0;    // print colours
  int row = 1, col = 1;  // cursor
  bool cursorVisible = false;
  bool cursorBlock = false;  // the cursor's shape when shown
  bool dirty = true;         // cells changed since the last Present

  bool mousePresent = false;  // set by MouseReset
  int pointerCount = -1;      // 0 visible, below 0 hidden
  int pointerFg = -1, pointerBg = -1;
  int pointerX = 320, pointerY = 96;       // where the pointer was last seen
  std::array<std::vector<Zone>, 3> zones;  // by Slot
  std::array<Cell, 372> cellBuffer{};      // the shared cell buffer

  ClockState clock;
  MusicState music;
  std::deque<std::string> stuffed;  // stuffed keys, read before the console's
  bool printScreenKeyOn = true;
  bool printerMissed = false;  // a print found the printer not ready
  // A printout was not written whole: the printer counts as not ready until
  // the printer dialog has answered for it.
  bool printerFailed = false;
  std::vector<std::string> printerFaults;  // each failure's words, once
  Cell offScreen;                          // what CellAt gives for a cell off the screen
};

// ---- cells, for screens and tests ---------------------------------------
Cell& CellAt(Screen& s, int row, int col);
const Cell& CellAt(const Screen& s, int row, int col);
// UTF-8 text of `len` cells from (row, col).
std::string TextAt(const Screen& s, int row, int col, int len);
uint8_t AttrAt(const Screen& s, int row, int col);
// Makes pending changes visible (the toolkit does this itself before every
// pause, tone and key read).
void Present(Screen& s);

// ---- screen output ----------------------------------------------------------
void ClearScreen(Screen& s);
// Row 25, the key line, lies below the rows ClearScreen clears: a screen
// that draws its own keys there, or none, fills it first in its own colour
// so that nothing of the screen before stays behind.
void ClearKeyRow(Screen& s, int attr);
void SetColours(Screen& s, int fg, int bg);
// visible: -1 leaves the cursor's visibility, 0 hides, 1 shows it, 2 shows
// it as a block (the shape then stays for later showings).
void MoveCursor(Screen& s, int row, int col, int visible = -1);
int CursorColumn(const Screen& s);
int CursorRow(const Screen& s);
// Character 29 moves the cursor one column left. A line end goes to column 1
// of the next row; on row 24 it scrolls rows 1-24 up.
void PrintText(Screen& s, std::string_view text, bool lineEnd = false);
void PrintNumber(Screen& s, double value, bool lineEnd = false);
void PrintNumber(Screen& s, int value, bool lineEnd = false);
void PrintFormatted(Screen& s, std::string_view pattern, double value, bool lineEnd = false);
void PrintTab(Screen& s, int col);
void PrintBlanks(Screen& s, int count);
void WriteAttr(Screen& s, std::string_view text, int attr);  // 255: characters only
void DrawBox(Screen& s, int top, int left, int bottom, int right, int style, int attr);
void FillBox(Screen& s, int top, int left, int bottom, int right, int attr);
void Recolour(Screen& s, int top, int left, int bottom, int right, int attr);
void SaveBox(Screen& s, int top, int left, int bottom, int right, int firstCell);
void RestoreBox(Screen& s, int top, int left, int bottom, int right, int firstCell);

// ---- keyboard and time --------------------------------------------------
// Presents pending changes, redraws the clock when due, and returns the next
// key, or none (stuffed keys come first). Sleeps until a key, the mouse or
// the clock's next redraw; none for anything but a key.
Key ReadKey(Screen& s);
void FlushKeys(Screen& s);
void StuffKeys(Screen& s, std::string_view bytes);
void Pause(Screen& s, int ticks);
int64_t Ticks(Screen& s);
float SecondsSinceMidnight(Screen& s);
std::string SystemDate(Screen& s);
// The command tail as the program reads it: leading blanks gone, upper case.
std::string CommandTail(std::string_view tail);
void Clock(Screen& s, int row, int col, int attr, int on);
void PrintScreenKey(Screen& s, bool enable);

// ---- mouse ----------------------------------------------------------------
int MouseReset(Screen& s);
void ShowPointer(Screen& s);
void HidePointer(Screen& s);
void MovePointer(Screen& s, int x, int y);
void PointerShape(Screen& s, int fg, int bg);
// Fills the slot with the first `count` records of the table, then ShowPointer.
void LoadZones(Screen& s, Slot slot, const Zone* table, int count);
void LoadZones(Screen& s, Slot slot, const std::vector<Zone>& table);
// Puts a list in a slot without touching the pointer.
void SetZones(Screen& s, Slot slot, std::vector<Zone> list);
std::vector<Zone>& Zones(Screen& s, Slot slot);
void PollMouse(Screen& s, Slot slot, int count, int& row, int& col, int& button, int& code);
void FlashZone(Screen& s, Slot slot, int zone, int pressedAttr, int normalAttr, int ticks);

// ---- printer and disk -----------------------------------------------------
// -1 ready, 0 not (and always 0 while a failed printout waits for the
// printer dialog's answer).
int PrinterReady(Screen& s, int port);
void PrintScreen(Screen& s, int& port);
// The print operations directed to the printer; false on a printer error.
bool PrinterText(Screen& s, std::string_view text, bool lineEnd = false);
// The disk probes look in `folder`, the season folder that is drive C:.
int FileExists(std::string_view folder, std::string_view name);
// The season folder as an absolute path, for messages to the shell.
std::string FolderShown(std::string_view folder);
int CurrentDrive(Screen& s);
int DriveWritable(std::string_view folder, std::string_view drive);

// ---- number text ------------------------------------------------------------
std::string NumberText(int value);
std::string NumberText(double value);  // single precision, 7 digits
std::string FormatPicture(std::string_view pattern, double value);

// ---- sound ----------------------------------------------------------------
void Tone(Screen& s, int hz, int ticks);
void Effect(Screen& s, int number);
// The error beep (effect 6) for a refused key or entry: the one answer to
// input a screen does not take.
void Refuse(Screen& s);
void PlayMusic(Screen& s, std::string_view music);

// ---- dialogs ----------------------------------------------------------------
// The yes/no selector, opening on YES. F10 ends the run.
enum class YesNo { Yes, No };
YesNo AskYesNo(Screen& s);
// result 1: go ahead and print; 0: cancelled.
void WaitForPrinter(Screen& s, int& result, int rowOffset);

// ---- numeric entry --------------------------------------------------------
void ShowKeypad(Screen& s);
// The field NumericEntry edits: on `row` from column columnOffset + 39, at
// most max - 1 characters (one more beeps and starts the field again),
// digits only unless isSigned (then a leading "-" and one "."). Typed
// characters show in white on bg; the print colours end as fg on bg.
struct NumberField {
  int row = 1;
  int columnOffset = 0;
  int max = 1;
  int fg = 7, bg = 0;
  bool isSigned = false;
};
// Returns the text typed when Enter ends it. F10 ends the run (the modal
// loop's QuitProgram) after beforeQuit, the caller's last change of the
// screen (a box put back), when given.
std::string NumericEntry(Screen& s, const NumberField& field,
                         std::function<void()> beforeQuit = {});

// ---- the ways out ---------------------------------------------------------
// Clock off, print-screen key on, pointer hidden, colours white on black,
// cursor to row 24 column 1, the last screen presented; then ProgramExit
// with 0 (QuitProgram) or 1 (AbortProgram).
[[noreturn]] void QuitProgram(Screen& s);
// The quit sequence of QuitProgram without the unwinding: for a run that
// ends by returning to the top.
void QuitSequence(Screen& s);
[[noreturn]] void AbortProgram(Screen& s);

}  // namespace q
