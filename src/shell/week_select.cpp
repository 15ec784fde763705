#include "shell/week_select.h"

#include "common/basic.h"
#include "screen/colours.h"
#include "screen/layout.h"
#include "screen/modal.h"
#include "season/schedule.h"

namespace q {

namespace {

// The arrow buttons and the week number in the table.
const Zone kWeekZones[3] = {{9, 54, 9, 56, -1}, {11, 54, 11, 56, -1}, {11, 29, 11, 36, -1}};
constexpr int kZoneLit = Attribute(kBlack, kCyan);  // a clicked button or week number
constexpr int kMondayBlinking = kPrompt + kBlinkAttr;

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

void DrawArrowButtons(Screen& s) {
  DrawBox(s, 8, 53, 12, 57, 2, kHighlight);
  WriteAt(s, 9, 54, " ↑ ", kHighlight);
  WriteAt(s, 10, 53, "╟───╢", kHighlight);
  WriteAt(s, 11, 54, " ↓ ", kHighlight);
}

// The loop of the selection screen; returns the week the user settled on.
int ChooseWeek(Screen& s, const Calendar& c, int week, int highest) {
  for (;;) {
    MoveCursor(s, 11, 32, 0);
    WriteAttr(s, Right(NumberText(week), 2), kBody);
    WriteAt(s, 11, 39, WeekDateText(c, week), kBody);
    if (s.mousePresent) {
      LoadZones(s, Slot::Dialog, kWeekZones, 3);
      HidePointer(s);
      DrawArrowButtons(s);
      ShowPointer(s);
    }

    ClickZones clicks;
    clicks.slot = Slot::Dialog;
    clicks.count = 3;
    clicks.keyOf = [](int code) {
      return code == 1 ? kUp : code == 2 ? kDown : code == 3 ? kEnter : Key();
    };
    clicks.onClick = [&s](const Input& in) {  // the button, or the week number, lights up
      const Zone& z = kWeekZones[in.zone - 1];
      Recolour(s, z.top, z.left, z.bottom, z.right, kZoneLit);
      Pause(s, 4);
      Recolour(s, z.top, z.left, z.bottom, z.right, in.zone == 3 ? kBody : kHighlight);
    };
    const Key key = ReadInput(s, clicks).key;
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
  w.week = 23;
  w.highest = 23;
  for (int i = 1; i <= 22; ++i) {
    if (WeekDate(c, i) >= today) {
      w.week = i;
      w.highest = 22;
      break;
    }
  }
  int p = w.week == 1 ? 2 : w.week;
  if (DayAfter(c, p - 1)) {
    w.monday = true;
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
    FillBox(s, 25, 19, 25, 60, kBlank);
    DrawSelection(s, c, proposal.monday);
  }
}

}  // namespace q
