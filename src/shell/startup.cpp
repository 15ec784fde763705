#include "shell/startup.h"

#include "season/football_file.h"
#include "season/schedule.h"
#include "shell/stored_week.h"
#include "shell/vigorish.h"
#include "shell/week_select.h"

namespace q {

namespace {

void ErrorHeading(Screen& s, const char* heading) {
  MoveCursor(s, 20, 38);
  SetColours(s, 31, 1);
  PrintText(s, heading);
  SetColours(s, 7, 1);
}

[[noreturn]] void MissingFile(Screen& s, const std::string& name) {
  ErrorHeading(s, "ERROR:");
  PrintText(s, " File `" + name + "' Is Not Found.", true);
  AbortProgram(s);
}

[[noreturn]] void WriteProtected(Screen& s) {
  ErrorHeading(s, " ERROR:");
  PrintText(s, "   Disk Is Write Protected.", true);
  MoveCursor(s, 22, 51);
  PrintText(s, "Please Correct... ");
  AbortProgram(s);
}

[[noreturn]] void WrongDate(Screen& s) {
  ErrorHeading(s, "ERROR:");
  WriteAttr(s, " Please Correct DOS System Date", 23);
  AbortProgram(s);
}

void ReadWeekDatesInto(Program& p) {
  ScheduleFile schedule;
  OpenScheduleFile(schedule, p.FilePath("SCHEDULE.93"));  // a short file reads as zeros
  std::array<float, 22> dates = ReadWeekDates(schedule);
  for (int w = 1; w <= 22; ++w) p.calendar.weekDate[static_cast<size_t>(w)] = dates[static_cast<size_t>(w - 1)];
}

}  // namespace

void StartUp(Program& p) {
  Screen& s = p.screen;
  for (const char* name : {"FOOTBALL.DAT", "SCHEDULE.93", "1992STAT.DAT"})
    if (FileExists(s, name) == 0) MissingFile(s, name);  // looked up in the folder

  PrintScreenKey(s, false);
  p.pickState.fill(3);
  p.calendar = Calendar{};
  p.calendar.slateSize = 28;
  s.quitRequest = false;

  std::string drive = std::string(1, static_cast<char>(CurrentDrive(s))) + ":";
  if (DriveWritable(s, drive) == 0) WriteProtected(s);

  MouseReset(s);
  if (s.mousePresent) {
    PointerShape(s, -2, -2);
    MovePointer(s, 552, 80);
  }

  std::optional<long> today = TodayNumber(SystemDate(s));
  if (!today || *today < kEarliestDate) WrongDate(s);
  p.calendar.weekDate[23] = static_cast<float>(*today);

  ReadWeekDatesInto(p);

  FootballFile football;
  OpenFootballFile(football, p.FilePath("FOOTBALL.DAT"));  // unreadable: all zeros
  ReadStoredWeekState(football, p.week, p.calendar);
  CloseFootballFile(football);

  int week = SelectWeek(p);
  p.calendar.currentWeek = week;
  p.calendar.selectedWeek = week;
  SettleSlateState(p.week, p.calendar);
  DeriveWeekFigures(p.calendar);

  SeasonQuestions(p);
}

}  // namespace q
