// The Data Entry Section: the data type, then for each team of the week's
// slate the picker, the form with its confirmation and corrections, and the
// write of the team's record; after the last team the game selection follows.
#include "entry/data_entry.h"

#include <array>
#include <string>

#include "common/basic.h"
#include "entry/entry_figures.h"
#include "entry/entry_layouts.h"
#include "screen/colours.h"
#include "screen/modal.h"
#include "season/football_file.h"
#include "widgets/section_menu.h"
#include "widgets/team_grid.h"
#include "widgets/write_failure.h"

namespace q {

namespace {

const std::string kFootballFile = "FOOTBALL.DAT";
constexpr int kFirstRow = kFormFirstRow;
constexpr int kLastRow = kFormLastRow;
constexpr int kWeeklyEnd = 47;        // the weekly figure's last digit is in column 46
constexpr int kTotalEnd = 59;         // the new total's last digit is in column 58
constexpr int kBoxPressed = kNormal;  // the white choice box goes dark while pressed

// Returns the chosen type, or 0 for Esc.
int ChooseDataType(Program& p) {
  Screen& s = p.screen;
  SectionIntro(p, IntroEnd::DrawOnly, "       Data Entry Section       ",
               "       Select Data Type To Be Entered       ", std::string(44, ' '),
               std::string(44, ' '));
  const Layout layout = DataTypeLayout();
  ClickZones clicks = DrawLayout(s, layout);
  int choice = 1;
  clicks.onClick = [&choice](const Input& in) { choice = in.zone; };
  return RunModal<int>(s, clicks, [&](const Input& in) -> Verdict<int> {
    const Key& key = in.key;
    if (key == kEsc) return Done(0);
    auto box = [&layout](int n) { return layout.items[static_cast<size_t>(n - 1)].zone; };
    if (key == kTab) {
      choice = 3 - choice;
      const Rect on = box(choice), off = box(3 - choice);
      HidePointer(s);
      DrawBox(s, on.top, on.left, on.bottom, on.right, 1, kChoiceBlinking);
      DrawBox(s, off.top, off.left, off.bottom, off.right, 1, kHighlight);
      ShowPointer(s);
      return kHandled;
    }
    if (key != kEnter) return kRefused;
    const Rect b = box(choice);
    Recolour(s, b.top, b.left, b.bottom, b.right, kBoxPressed);
    Pause(s, 5);
    Recolour(s, b.top, b.left, b.bottom, b.right, kHighlight);
    return Done(choice);
  });
}

// The one row of the form being filled in or corrected.
struct FormRow {
  int stored = 0;
  int weeklyStart = kWeeklyEnd;  // where the shown figures begin, for a later blanking
  int totalStart = kTotalEnd;
};

struct Form {
  DataType type = DataType::Weekly;
  int marker = 42;  // the marker's column: 42 weekly, 54 year to date
  std::array<FormRow, 6> rows{};
  std::array<float, 6> totals{};
  Layout layout;  // its items are the rows
};

const LayoutItem& ItemOfRow(const Form& form, int row) {
  return form.layout.items[static_cast<size_t>(row - kFirstRow)];
}

// Reads one entry into the field after the marker; F10 ends the run.
std::string ReadEntry(Program& p, const Form& form, int row) {
  Screen& s = p.screen;
  return NumericEntry(
      s, {.row = row, .columnOffset = form.marker - 38, .max = 5, .fg = kCyan, .bg = kBlack});
}

// Works out the row's figures from the typed text and shows them.
void ShowFigures(Program& p, Form& form, int row, const std::string& typed, bool firstPass) {
  Screen& s = p.screen;
  FormRow& r = form.rows[static_cast<size_t>(row - kFirstRow)];
  EntryFigures fig = FiguresOf(form.type, r.stored, typed, firstPass);
  form.totals[static_cast<size_t>(row - kFirstRow)] = static_cast<float>(fig.total);

  WriteAt(s, row, form.marker, "  ", kBlank);
  std::string weekly = NumberText(fig.weekly) + " ";
  r.weeklyStart = RightAlignedStart(weekly, kWeeklyEnd);
  WriteAt(s, row, r.weeklyStart, weekly, kNormal);
  std::string total = NumberText(fig.total) + " ";
  r.totalStart = RightAlignedStart(total, kTotalEnd);
  WriteAt(s, row, r.totalStart, total, kNormal);
  SetColours(s, kCyan, kBlack);
}

// The row's marker: its two arrows at the ends of its zone, or blanked.
void DrawPointer(Screen& s, const Form& form, int row, bool visible) {
  const Rect& zone = ItemOfRow(form, row).zone;
  WriteAt(s, row, zone.left, visible ? "►" : " ", visible ? kCue : kBlank);
  WriteAt(s, row, zone.right, visible ? "◄" : " ", visible ? kCue : kBlank);
}

// The row's marker whole, where the typed figure goes.
void DrawMarker(Screen& s, const Form& form, int row) {
  const LayoutItem& item = ItemOfRow(form, row);
  const LayoutText& marker = item.texts.back();
  WriteAt(s, marker.row, marker.col, marker.text, marker.attr);
}

void CorrectRow(Program& p, Form& form, int row) {
  Screen& s = p.screen;
  HidePointer(s);
  WriteAt(s, 24, 24, "     Enter Correct Data    ", kKeyHelp);
  FillBox(s, 25, 30, 25, 46, kBlank);
  DrawMarker(s, form, row);
  if (s.mousePresent) ShowKeypad(s);
  MoveCursor(s, row, form.marker + 1);
  ShowPointer(s);
  std::string typed = ReadEntry(p, form, row);

  // The figure that was derived, not typed, is blanked before the new one is
  // shown: the total for weekly data, the weekly figure for year-to-date data.
  FormRow& r = form.rows[static_cast<size_t>(row - kFirstRow)];
  if (form.type == DataType::Weekly) {
    FillBox(s, row, std::min(55, r.totalStart), row, 58, kBlank);
  } else {
    FillBox(s, row, std::min(43, r.weeklyStart), row, 46, kBlank);
  }
  ShowFigures(p, form, row, typed, false);
  FillBox(s, 14, 15, 22, 48, kBlank);
}

// The confirmation and the corrections; returns once the user says yes.
void ConfirmForm(Program& p, Form& form) {
  Screen& s = p.screen;
  for (;;) {
    MoveCursor(s, 15, 15);
    PrintText(s, "Is All Of The Above Data Correct ? ");
    ShowPointer(s);
    if (AskYesNo(s) == YesNo::Yes) return;

    LoadLayoutZones(s, form.layout);
    HidePointer(s);
    FillBox(s, 15, 15, 23, 48, kBlank);
    WriteAt(s, 24, 24, "  Use (↑ ↓) To Move Pointer  ", kKeyHelp);
    ShowPointer(s);
    int row = kFirstRow;
    DrawPointer(s, form, row, true);

    ClickZones clicks = LayoutClicks(form.layout);
    clicks.onClick = [&](const Input& in) {  // the row clicked is the row to correct
      DrawPointer(s, form, row, false);
      row = in.zone;
    };
    RunModal<bool>(s, clicks, [&](const Input& in) -> Verdict<bool> {
      const Key& key = in.key;
      if (key == kEsc) {
        DrawPointer(s, form, row, false);
        return Done(false);
      }
      if (key == kUp || key == kDown) {
        DrawPointer(s, form, row, false);
        if (key == kUp) {
          row = row == kFirstRow ? kLastRow : row - 1;
        } else {
          row = row == kLastRow ? kFirstRow : row + 1;
        }
        DrawPointer(s, form, row, true);
        return kHandled;
      }
      if (key != kEnter) return kRefused;
      CorrectRow(p, form, row);
      return Done(true);
    });
  }
}

// The form of one team; the confirmed totals are written at once.
void EnterTeam(Program& p, DataType type, int team) {
  Screen& s = p.screen;
  FootballFile file;
  std::string error;
  if (!OpenFootballFile(file, p.FilePath(kFootballFile), &error))
    ReportWriteFailure(p, kFootballFile, error);
  TeamRecord record = ReadTeamRecord(file, team);

  HidePointer(s);
  ClearScreen(s);
  ClearKeyRow(s, kBlank);
  Form form;
  form.type = type;
  form.marker = type == DataType::Weekly ? 42 : 54;
  std::array<int, 6> stored{};
  for (size_t i = 0; i < 6; ++i) stored[i] = form.rows[i].stored = Cint(record.stats[i]);
  form.layout = StatisticsFormLayout(TeamName(team), type, stored);
  DrawLayoutFrame(s, form.layout);
  Clock(s, 23, 68, kClock, 1);
  if (s.mousePresent) ShowKeypad(s);

  for (int n = kFirstRow; n <= kLastRow; ++n) {
    SetColours(s, kCyan, kBlack);
    DrawLayoutItem(s, form.layout, static_cast<size_t>(n - kFirstRow));
    MoveCursor(s, n, form.marker + 1);
    ShowPointer(s);
    std::string typed = ReadEntry(p, form, n);
    ShowFigures(p, form, n, typed, true);
  }

  ConfirmForm(p, form);

  for (size_t i = 0; i < 6; ++i) record.stats[i] = form.totals[i];
  WriteTeamRecord(file, team, record);
  if (!CommitFootballFile(file, error)) ReportWriteFailure(p, kFootballFile, error);
  CloseFootballFile(file);
  Clock(s, 23, 68, kClock, 0);
}

}  // namespace

Next RunDataEntry(Program& p) {
  Screen& s = p.screen;
  int choice = ChooseDataType(p);
  if (choice == 0) return GoTo(Place::DataSection);
  p.entry.dataType = choice;
  const DataType type = choice == 1 ? DataType::Weekly : DataType::YearToDate;

  const int week = p.calendar.currentWeek;
  if (week >= 19 && week <= 22) {
    Key key = WeekWarning(p, week <= 20 ? 2 : 3);
    if (key == kEsc) return GoTo(Place::MainMenu);
    Recolour(s, 20, 48, 22, 61, kPressed);
    Pause(s, 5);
    Recolour(s, 20, 48, 22, 61, kBody);
  }

  // A visit starts with every team free.
  p.pickState.fill(PickState::Free);
  p.entry.teamsEntered.clear();

  for (int i = 0; i < p.calendar.slateSize; ++i) {
    HidePointer(s);
    ClearScreen(s);
    ClearKeyRow(s, kBlank);
    DrawBox(s, 1, 17, 3, 59, 1, kBanner);
    WriteAt(s, 2, 19, " * * * *  D A T A   E N T R Y  * * * * ", kHighlight);
    SetColours(s, kCyan, kBlack);
    if (s.mousePresent)
      SetZones(s, Slot::Grid, ZonesOfPicks(TeamGridZones(6), p.pickState, kTeams));
    int team = PickTeam(p, 6, PickContext::Statistics);
    EnterTeam(p, type, team);
    p.entry.teamsEntered.push_back(team);
  }

  // In the playoffs the teams entered are the only ones the game selection
  // offers.
  Next next = GoTo(Place::GameSelection);
  next.enteredTeamsOnly = week >= 19 && week <= 22;
  return next;
}

}  // namespace q
