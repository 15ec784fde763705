// The Data Entry Section: the data type, then for each team of the week's
// slate the picker, the form with its confirmation and corrections, and the
// write of the team's record; after the last team the game selection follows.
#include "entry/data_entry.h"

#include <array>
#include <string>

#include "common/basic.h"
#include "entry/entry_figures.h"
#include "screen/colours.h"
#include "screen/modal.h"
#include "season/football_file.h"
#include "widgets/section_menu.h"
#include "widgets/team_grid.h"
#include "widgets/write_failure.h"

namespace q {

namespace {

const std::string kFootballFile = "FOOTBALL.DAT";
const std::string kMarker = "►    ◄";
constexpr int kFirstRow = 7;
constexpr int kLastRow = 12;
constexpr int kWeeklyEnd = 47;        // the weekly figure's last digit is in column 46
constexpr int kTotalEnd = 59;         // the new total's last digit is in column 58
constexpr int kBoxPressed = kNormal;  // the white choice box goes dark while pressed

// Returns the chosen type, or 0 for Esc.
int ChooseDataType(Program& p) {
  Screen& s = p.screen;
  SectionIntro(p, IntroEnd::DrawOnly, "       Data Entry Section       ",
               "       Select Data Type To Be Entered       ", std::string(44, ' '),
               std::string(44, ' '));
  MoveCursor(s, 14, 20);
  WriteAttr(s, "  Weekly Data  ", kHighlight);
  MoveCursor(s, 14, 39);
  WriteAttr(s, " Year To Date Data ", kHighlight);
  DrawBox(s, 13, 19, 15, 35, 1, kChoiceBlinking);
  FillBox(s, 16, 20, 16, 36, kShadow);
  FillBox(s, 14, 36, 15, 36, kShadow);
  DrawBox(s, 13, 38, 15, 58, 1, kHighlight);
  FillBox(s, 16, 39, 16, 59, kShadow);
  FillBox(s, 14, 59, 15, 59, kShadow);
  MoveCursor(s, 25, 57);
  WriteAttr(s, " Tab ", kKeyName);
  MoveCursor(s, 25, 63);
  WriteAttr(s, "Change Selection", kHeading);
  if (s.mousePresent) {
    const std::array<Zone, 2> zones = {Zone{13, 19, 15, 35, 1}, Zone{13, 38, 15, 58, 2}};
    LoadZones(s, Slot::Screen, zones.data(), 2);
  }

  const std::array<std::array<int, 4>, 3> box = {
      {{0, 0, 0, 0}, {13, 19, 15, 35}, {13, 38, 15, 58}}};
  ClickZones clicks;
  clicks.slot = Slot::Screen;
  clicks.count = 2;
  clicks.keyOf = [](int code) { return code == 1 || code == 2 ? kEnter : Key(); };
  clicks.right = RightButton::EscAfterPause;
  int choice = 1;
  clicks.onClick = [&choice](const Input& in) { choice = in.zone; };
  return RunModal<int>(s, clicks, [&](const Input& in) -> Verdict<int> {
    const Key& key = in.key;
    if (key == kEsc) return Done(0);
    if (key == kTab) {
      choice = 3 - choice;
      const auto& on = box[static_cast<size_t>(choice)];
      const auto& off = box[static_cast<size_t>(3 - choice)];
      HidePointer(s);
      DrawBox(s, on[0], on[1], on[2], on[3], 1, kChoiceBlinking);
      DrawBox(s, off[0], off[1], off[2], off[3], 1, kHighlight);
      ShowPointer(s);
      return kHandled;
    }
    if (key != kEnter) return kRefused;
    const auto& b = box[static_cast<size_t>(choice)];
    Recolour(s, b[0], b[1], b[2], b[3], kBoxPressed);
    Pause(s, 5);
    Recolour(s, b[0], b[1], b[2], b[3], kHighlight);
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
};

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

  MoveCursor(s, row, form.marker);
  WriteAttr(s, "  ", kBlank);
  std::string weekly = NumberText(fig.weekly) + " ";
  r.weeklyStart = RightAlignedStart(weekly, kWeeklyEnd);
  MoveCursor(s, row, r.weeklyStart);
  WriteAttr(s, weekly, kNormal);
  std::string total = NumberText(fig.total) + " ";
  r.totalStart = RightAlignedStart(total, kTotalEnd);
  MoveCursor(s, row, r.totalStart);
  WriteAttr(s, total, kNormal);
  SetColours(s, kCyan, kBlack);
}

void DrawPointer(Screen& s, const Form& form, int row, bool visible) {
  MoveCursor(s, row, form.marker);
  if (visible) {
    WriteAttr(s, "►", kCue);
  } else {
    WriteAttr(s, " ", kBlank);
  }
  MoveCursor(s, row, form.marker + 5);
  if (visible) {
    WriteAttr(s, "◄", kCue);
  } else {
    WriteAttr(s, " ", kBlank);
  }
}

void CorrectRow(Program& p, Form& form, int row) {
  Screen& s = p.screen;
  HidePointer(s);
  MoveCursor(s, 24, 24);
  WriteAttr(s, "     Enter Correct Data    ", kKeyHelp);
  FillBox(s, 25, 30, 25, 46, kBlank);
  MoveCursor(s, row, form.marker);
  WriteAttr(s, kMarker, kCue);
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

    if (s.mousePresent) {
      std::array<Zone, 6> zones{};
      for (int n = kFirstRow; n <= kLastRow; ++n)
        zones[static_cast<size_t>(n - kFirstRow)] = Zone{
            static_cast<int16_t>(n), static_cast<int16_t>(form.marker), static_cast<int16_t>(n),
            static_cast<int16_t>(form.marker + 5), static_cast<int16_t>(n)};
      LoadZones(s, Slot::Screen, zones.data(), 6);
    }
    HidePointer(s);
    FillBox(s, 15, 15, 23, 48, kBlank);
    MoveCursor(s, 24, 24);
    WriteAttr(s, "  Use (↑ ↓) To Move Pointer  ", kKeyHelp);
    ShowPointer(s);
    int row = kFirstRow;
    DrawPointer(s, form, row, true);

    ClickZones clicks;
    clicks.slot = Slot::Screen;
    clicks.count = 6;
    clicks.keyOf = [](int code) { return code >= kFirstRow && code <= kLastRow ? kEnter : Key(); };
    clicks.right = RightButton::EscAfterPause;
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
  DrawBox(s, 1, 31, 3, 49, 1, kBanner);
  FillBox(s, 2, 33, 2, 47, kHighlight);
  const std::string& name = TeamName(team);
  MoveCursor(s, 2, 40 - static_cast<int>(name.size()) / 2);
  WriteAttr(s, name, kHighlight);
  MoveCursor(s, 5, 42);
  WriteAttr(s, "Weekly   Year To Date", kPrompt);
  MoveCursor(s, 6, 42);
  WriteAttr(s, "──────   ────────────", kPrompt);
  DrawBox(s, 22, 66, 24, 80, 1, kClock);
  Clock(s, 23, 68, kClock, 1);
  if (s.mousePresent) ShowKeypad(s);

  Form form;
  form.type = type;
  form.marker = type == DataType::Weekly ? 42 : 54;
  for (int n = kFirstRow; n <= kLastRow; ++n) {
    const size_t i = static_cast<size_t>(n - kFirstRow);
    SetColours(s, kCyan, kBlack);
    MoveCursor(s, n, 10);
    PrintText(s, StatLabel(static_cast<int>(i)));
    form.rows[i].stored = Cint(record.stats[i]);
    MoveCursor(s, n, 33);
    PrintNumber(s, form.rows[i].stored);
    PrintText(s, "]? ");
    MoveCursor(s, n, form.marker);
    WriteAttr(s, kMarker, kCue);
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
    MoveCursor(s, 2, 19);
    SetColours(s, kBlack, kWhite);
    PrintText(s, " * * * *  D A T A   E N T R Y  * * * * ");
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
