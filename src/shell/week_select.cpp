/*
 * Settles which week the run works on. SelectWeek starts from the week ProposeWeek derives from
 * the dates, lets ChooseWeek move it by arrow keys or clicks, then asks for a yes; any other
 * answer goes back to choosing, from the week last picked. The calendar is only read here, so the
 * caller stores the result. Its week dates, today in entry 23 and lastWeekRun must be filled in
 * beforehand.
 */
#include "shell/week_select.h"

#include <string>

#include "common/basic.h"
#include "screen/colours.h"
#include "screen/layout.h"
#include "screen/modal.h"
#include "season/schedule.h"

namespace q {

namespace {

constexpr int kZoneLit = Attribute(kBlack, kCyan);  // a clicked button or week number
constexpr int kMondayBlinking = kPrompt + kBlinkAttr;

// Dates are numbers of the form yymmdd, so adding 1 gives the next day only within a month. 931031
// + 1 is 931032, not 931101, hence the separate test for 1 November, which holds whatever week is
// passed.
bool DayAfter(const Calendar& c, int week) {
  float today = WeekDate(c, 23);
  return today == WeekDate(c, week) + 1 || today == 931101;
}

void DrawSelection(Screen& s, const Calendar& c, bool monday) {
  FillBox(s, 1, 1, 24, 80, kBlank);
  SetColours(s, kWhite, kBlack);
  MoveCursor(s, 5, 20);
  PrintText(s, "Please Enter ");
  if (monday) {
    WriteAt(s, 11, 20, "Monday", kMondayBlinking);
    // Column 33 follows the 13 characters of "Please Enter " printed from column 20; the cursor is
    // put back there after "Monday" is written elsewhere.
    MoveCursor(s, 5, 33);
    PrintText(s, "Last");
  } else {
    PrintText(s, "This");
  }
  PrintText(s, " Sunday's Week Number", true);

  SetColours(s, kWhite, kRed);
  const char* table[5] = {"╔════════╤══════════╗", "║ Week # │   Date   ║", "╟────────┼──────────╢",
                          "║        │          ║", "╚════════╧══════════╝"};
  for (int i = 0; i < 5; ++i) {
    MoveCursor(s, 8 + i, 28);
    PrintText(s, table[i], true);
  }
  SetColours(s, kWhite, kBlack);

  DrawBox(s, 20, 25, 23, 51, 1, kFrame);
  WriteAt(s, 21, 26, " ↑ ↓ Changes Week Number ", kFrame);
  WriteAt(s, 22, 26, " ◄─┘ Selects             ", kFrame);

  DrawBox(s, 21, 55, 23, 78, 1, kFrame);
  WriteAt(s, 22, 56, " Last Week Run Was " + Right(NumberText(c.lastWeekRun), 2) + " ", kFrame);
}

LayoutItem ArrowButton(Key key, int code, int row, const std::string& arrow) {
  LayoutItem item;
  item.key = key;
  item.code = code;
  item.zone = TextRect(row, 54, arrow);
  item.texts = {{row, 54, arrow, kHighlight}};
  return item;
}

}  // namespace

Layout WeekChoiceLayout(const Calendar& c, int week, bool arrows) {
  Layout l;
  l.texts = {{11, 39, WeekDateText(c, week), kBody}};
  LayoutItem number;  // the week number's cell in the table
  number.key = kEnter;
  number.code = 3;
  number.zone = {11, 29, 11, 36};
  number.texts = {{11, 29, "   " + Right(NumberText(week), 2) + "   ", kBody}};
  l.items = {number};
  if (arrows) {
    l.boxes = {{{8, 53, 12, 57}, 2, kHighlight}};
    l.texts.push_back({10, 53, "╟───╢", kHighlight});
    l.items.push_back(ArrowButton(kUp, 1, 9, " ↑ "));
    l.items.push_back(ArrowButton(kDown, 2, 11, " ↓ "));
  }
  l.clicks.slot = Slot::Dialog;
  return l;
}

namespace {

// The loop of the selection screen; returns the week the user settled on.
int ChooseWeek(Screen& s, const Calendar& c, int week, int highest) {
  for (;;) {
    MoveCursor(s, 11, 32, 0);
    // Built anew on each pass, since the number and date shown follow the week just changed.
    const Layout layout = WeekChoiceLayout(c, week, s.mousePresent);
    HidePointer(s);
    ClickZones clicks = DrawLayout(s, layout);
    ShowPointer(s);
    clicks.onClick = [&s, &layout](const Input& in) {  // the button, or the week number, lights up
      for (const LayoutItem& item : layout.items) {
        // Item codes tell the zones apart: 1 and 2 are the arrows, 3 is the week number.
        if (item.code != in.zone) continue;
        const Rect& z = item.zone;
        Recolour(s, z.top, z.left, z.bottom, z.right, kZoneLit);
        Pause(s, 4);
        Recolour(s, z.top, z.left, z.bottom, z.right, item.key == kEnter ? kBody : kHighlight);
      }
    };
    const Key key = ReadInput(s, clicks).key;
    // A week before the last one run is refused: with 7 as the last run, 7 and above pass, while 6
    // flashes the "Last Week Run" box.
    if (key == kEnter) {
      // A last week run beyond the season can only come from a damaged
      // file; it refuses nothing, so the program stays usable.
      if (week >= c.lastWeekRun || c.lastWeekRun > 22) return week;
      Refuse(s);
      Recolour(s, 21, 55, 23, 78, kPressed);
      Pause(s, 5);
      Recolour(s, 21, 55, 23, 78, kFrame);
    } else if (key == kUp) {
      if (week < highest) ++week;
    } else if (key == kDown) {
      if (week > 1) --week;
    }
    // Any other key is ignored, without a sound.
  }
}

}  // namespace

WeekProposal ProposeWeek(const Calendar& c) {
  WeekProposal w;
  float today = WeekDate(c, 23);
  // Stands when no week date is today or later; otherwise the first such week is taken and 23
  // cannot be chosen.
  w.week = 23;
  w.highest = 23;
  for (int i = 1; i <= 22; ++i) {
    if (WeekDate(c, i) >= today) {
      w.week = i;
      w.highest = 22;
      break;
    }
  }
  // Keeps p - 1 at 1 or more, so week 1 does not look up entry 0.
  int p = w.week == 1 ? 2 : w.week;
  if (DayAfter(c, p - 1)) {
    w.monday = true;
    // With Sundays 930912 and 930919 and today 930913, the loop stops at the later week and this
    // steps back to the earlier.
    if (w.week > 1) w.week -= 1;
  }
  return w;
}

std::string WeekDateText(const Calendar& c, int week) { return DateText(WeekDate(c, week)); }

int SelectWeek(Program& p) {
  Screen& s = p.screen;
  const Calendar& c = p.calendar;
  WeekProposal proposal = ProposeWeek(c);
  int week = proposal.week;
  DrawSelection(s, c, proposal.monday);
  for (;;) {
    week = ChooseWeek(s, c, week, proposal.highest);

    HidePointer(s);
    ClearKeyRow(s, kBlank);
    FillBox(s, 20, 25, 23, 51, kBlank);
    SetColours(s, kWhite, kBlack);
    MoveCursor(s, 15, 19, 0);
    PrintText(s, "The Correct Week Number Is VERY Important", true);
    MoveCursor(s, 16, 23);
    PrintText(s, "Is Week #");
    PrintNumber(s, week);
    PrintText(s, "(" + WeekDateText(c, week) + ") Correct ?");
    ShowPointer(s);
    if (AskYesNo(s) == YesNo::Yes) return week;
    HidePointer(s);
    // DrawSelection blanks rows 1 to 24 only, so row 25 is cleared separately.
    FillBox(s, 25, 19, 25, 60, kBlank);
    DrawSelection(s, c, proposal.monday);
  }
}

}  // namespace q
