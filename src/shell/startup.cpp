#include "shell/startup.h"

#include <sys/stat.h>

#include "common/shown_text.h"
#include "screen/colours.h"
#include "season/file_image.h"
#include "season/football_file.h"
#include "season/football_layout.h"
#include "season/previous_layout.h"
#include "season/schedule.h"
#include "season/schedule_layout.h"
#include "shell/stored_week.h"
#include "shell/vigorish.h"
#include "shell/week_select.h"

namespace q {

namespace {

void ErrorHeading(Screen& s, const char* heading) {
  MoveCursor(s, 20, 38);
  SetColours(s, kBlinking + kBrightWhite, kBlue);
  PrintText(s, heading);
  SetColours(s, kWhite, kBlue);
}

// Each error end also leaves one line for the shell, naming the folder and
// what to do.
void TellShell(Program& p, const std::string& line) { p.context.stderrLines.push_back(line); }

[[noreturn]] void MissingFile(Program& p, const std::string& name) {
  Screen& s = p.screen;
  ErrorHeading(s, "ERROR:");
  PrintText(s, " File `" + name + "' Is Not Found.", true);
  const std::string folder = QuotedText(FolderShown(p.context.folder));
  struct stat st {};
  const bool isFolder = ::stat(p.context.folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  std::string advice;
  if (!isFolder) advice = " (that is not a folder: give --dir the season folder)";
  else if (name == "FOOTBALL.DAT")
    advice = " (make a season folder with: quentaro-newseason " + folder + ")";
  else advice = " (copy it from a fresh season folder made with: quentaro-newseason NEWDIR)";
  TellShell(p, name + " not found in " + folder + advice);
  AbortProgram(s);
}

// Something other than a file (a folder, a pipe, a device) has the name.
[[noreturn]] void NotAFile(Program& p, const std::string& name) {
  Screen& s = p.screen;
  ErrorHeading(s, "ERROR:");
  std::string first = " File `" + name + "'";
  first.resize(22, ' ');  // covers "Loading Data..."
  PrintText(s, first, true);
  MoveCursor(s, 21, 45);
  PrintText(s, "Is Not A Regular File.");
  TellShell(p, name + " in " + QuotedText(FolderShown(p.context.folder)) +
                   " is not a regular file (put the season's file there in its place)");
  AbortProgram(s);
}

// The screen's words for a file that is there but cannot be used, and the
// line for the shell.
[[noreturn]] void CannotUse(Program& p, const std::string& name, const std::string& line) {
  Screen& s = p.screen;
  ErrorHeading(s, "ERROR:");
  PrintText(s, " Cannot Read " + name, true);
  MoveCursor(s, 22, 51);
  PrintText(s, "Please Correct... ");
  TellShell(p, line);
  AbortProgram(s);
}

[[noreturn]] void CannotRead(Program& p, const std::string& name, const std::string& reason) {
  CannotUse(
      p, name,
      "cannot read " + name + " in " + QuotedText(FolderShown(p.context.folder)) + ": " + reason +
          " (restore it from a copy, or make a new season folder with: quentaro-newseason DIR)");
}

size_t FileSize(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<size_t>(st.st_size) : 0;
}

// A FOOTBALL.DAT or SCHEDULE.93 shorter than a complete file is a copy cut
// short or a disk that filled: the season is not run on zeros, and the file
// is left as it is. A short 1992STAT.DAT reads as zeros past its end (the
// previous season is only shown), with a word for the shell.
void CheckFileSizes(Program& p) {
  const std::string folder = QuotedText(FolderShown(p.context.folder));
  for (const auto& [name, complete] :
       {std::pair<const char*, size_t>{"FOOTBALL.DAT", football_layout::kFileBytes},
        {"SCHEDULE.93", schedule_layout::kFileBytes}}) {
    const size_t size = FileSize(p.FilePath(name));
    if (size < complete)
      CannotUse(p, name, ShortFileText(std::string(name) + " in " + folder, size, complete));
  }
  const size_t size = FileSize(p.FilePath("1992STAT.DAT"));
  if (size < previous_layout::kFileBytes)
    TellShell(p, ShortFileText("1992STAT.DAT in " + folder, size, previous_layout::kFileBytes,
                               "; the previous season's figures past its end read as zeros"));
}

[[noreturn]] void WriteProtected(Program& p) {
  Screen& s = p.screen;
  ErrorHeading(s, " ERROR:");
  PrintText(s, "   Disk Is Write Protected.", true);
  MoveCursor(s, 22, 51);
  PrintText(s, "Please Correct... ");
  TellShell(
      p, "cannot write in " + QuotedText(FolderShown(p.context.folder)) +
             " (let this user write the folder, or start in a season folder that can be written)");
  AbortProgram(s);
}

[[noreturn]] void WrongDate(Program& p, const std::string& date) {
  Screen& s = p.screen;
  ErrorHeading(s, "ERROR:");
  WriteAttr(s, " Please Correct DOS System Date", kFrame);
  TellShell(p, "the date " + (date.empty() ? std::string("(none)") : date) +
                   " is before 9 May 1993 (set the system clock, or give --date MM-DD-YYYY)");
  AbortProgram(s);
}

// True when the name is taken by something that is not a regular file.
bool TakenByAnother(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

void ReadWeekDatesInto(Program& p) {
  ScheduleFile schedule;
  OpenScheduleFile(schedule, p.FilePath("SCHEDULE.93"));
  std::array<float, 22> dates = ReadWeekDates(schedule);
  for (int w = 1; w <= 22; ++w)
    p.calendar.weekDate[static_cast<size_t>(w)] = dates[static_cast<size_t>(w - 1)];
}

}  // namespace

void StartUp(Program& p) {
  Screen& s = p.screen;
  for (const char* name : {"FOOTBALL.DAT", "SCHEDULE.93", "1992STAT.DAT"}) {
    if (FileExists(p.context.folder, name) != 0) continue;  // looked up in the folder
    if (TakenByAnother(p.FilePath(name))) NotAFile(p, name);
    MissingFile(p, name);
  }
  CheckFileSizes(p);

  PrintScreenKey(s, false);
  p.pickState.fill(PickState::Free);
  p.calendar = Calendar{};
  p.calendar.slateSize = 28;

  std::string drive = std::string(1, static_cast<char>(CurrentDrive(s))) + ":";
  if (DriveWritable(p.context.folder, drive) == 0) WriteProtected(p);

  MouseReset(s);
  if (s.mousePresent) {
    PointerShape(s, -2, -2);
    MovePointer(s, 552, 80);
  }

  const std::string date = SystemDate(s);
  std::optional<long> today = TodayNumber(date);
  if (!today || *today < kEarliestDate) WrongDate(p, date);
  p.calendar.weekDate[23] = static_cast<float>(*today);

  ReadWeekDatesInto(p);

  // A file that cannot be read whole (too large, a read error) ends the run
  // here, before an empty season is shown that could never be saved.
  FootballFile football;
  std::string error;
  if (!OpenFootballFile(football, p.FilePath("FOOTBALL.DAT"), &error))
    CannotRead(p, "FOOTBALL.DAT", error);
  ReadStoredWeekState(football, p.week, p.calendar);
  OpenSeasonBooks(p.books, p.FilePath(kLedgerFileName), football, p.calendar,
                  p.context.stderrLines);
  CloseFootballFile(football);

  int week = SelectWeek(p);
  p.calendar.currentWeek = week;
  p.calendar.selectedWeek = week;
  SettleSlateState(p.week, p.calendar);
  DeriveWeekFigures(p.calendar);

  SeasonQuestions(p);
}

}  // namespace q
