// The season kit: builds the three data files of a fresh season from the fact
// tables under data/.
//
//   quentaro-seasonkit <data dir> <out dir>
//
// reads schedule-1993.csv, weeks-1993.csv, games-1992.csv and teams-1992.csv
// and writes SCHEDULE.93, 1992STAT.DAT and a fresh FOOTBALL.DAT into out dir.
// Every fact is checked before anything is written; bad input ends the run
// with a message naming the file and line, and exit status 1.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "season/calendar.h"
#include "season/file_image.h"
#include "season/football_file.h"
#include "season/football_layout.h"
#include "season/previous_layout.h"
#include "season/schedule.h"
#include "season/schedule_layout.h"

namespace {

using q::kTeams;

// Thrown by the checks below and by a failed write. The handler in main catches this type alone,
// so a new check must throw it to end as a message and exit status 1.
struct BadInput : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// ---- reading the tables -----------------------------------------------------

struct Row {
  // Counted from 1 over the physical lines of the file, header and blank lines included, so a
  // message points at the line an editor shows.
  int line = 0;
  std::vector<std::string> cells;
};

struct Table {
  std::string name;
  std::vector<Row> rows;
  // Ends the run through BadInput; as it does not return, the callers go on without a fallback
  // value after a failed check.
  [[noreturn]] void Fail(const Row& row, const std::string& what) const {
    throw BadInput(name + " line " + std::to_string(row.line) + ": " + what);
  }
};

// Cuts at every comma and knows no quoting, so a cell cannot hold a comma itself. "1, 5 ,x," gives
// the four cells "1", "5", "x" and "".
std::vector<std::string> SplitCells(const std::string& line) {
  std::vector<std::string> cells;
  std::string cell;
  for (char c : line) {
    if (c == ',') {
      cells.push_back(cell);
      cell.clear();
    } else {
      cell += c;
    }
  }
  // The last cell has no comma after it to push it; without this line every row would come out one
  // cell short.
  cells.push_back(cell);
  for (auto& c : cells) {
    size_t a = c.find_first_not_of(" \t");
    size_t b = c.find_last_not_of(" \t");
    // A cell of blanks alone has no first character to start from, and substr would throw on npos,
    // so it becomes the empty string.
    c = a == std::string::npos ? "" : c.substr(a, b - a + 1);
  }
  return cells;
}

// The header must equal the expected one in names and order, and every later row must be as wide.
// The builders rely on this when they address cells by fixed column numbers.
Table ReadTable(const std::string& folder, const std::string& name,
                const std::vector<std::string>& header) {
  Table t;
  t.name = name;
  std::string path = folder + "/" + name;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw BadInput("cannot read " + path);
  std::string line;
  int number = 0;
  bool sawHeader = false;
  while (std::getline(in, line)) {
    ++number;
    // The stream is binary and getline drops only the newline. A carriage return left behind would
    // stay in the last cell, since SplitCells trims just spaces and tabs, and the header would no
    // longer match.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    Row row{number, SplitCells(line)};
    if (!sawHeader) {
      if (row.cells != header) t.Fail(row, "the header is not the expected one");
      sawHeader = true;
      continue;
    }
    if (row.cells.size() != header.size())
      t.Fail(row, "expected " + std::to_string(header.size()) + " columns, found " +
                      std::to_string(row.cells.size()));
    t.rows.push_back(row);
  }
  // The loop ends in the same way at the end of the file and on a read error. This tells them
  // apart, so that a table cut short by an error is not taken as complete.
  if (in.bad()) throw BadInput("cannot read " + path);
  if (!sawHeader) throw BadInput(name + ": the file is empty");
  return t;
}

// Both bounds are inclusive. Several callers drop the result and call this for the check alone, as
// with the season column, where lo and hi are the same year.
int WholeNumber(const Table& t, const Row& row, size_t column, long lo, long hi) {
  const std::string& text = row.cells[column];
  char* end = nullptr;
  errno = 0;
  // For an empty cell strtol is not called and end stays null, so the test below must look at
  // text.empty() before it reads *end. "12x" leaves end at the x and fails; a number too large for
  // a long sets errno.
  long v = text.empty() ? 0 : std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || errno != 0 || v < lo || v > hi)
    t.Fail(row, "\"" + text + "\" is not a whole number from " + std::to_string(lo) + " to " +
                    std::to_string(hi));
  return static_cast<int>(v);
}

// A point spread in tenths of a point, from its decimal text ("-3.5" is -35).
int SpreadTenths(const Table& t, const Row& row, size_t column) {
  const std::string& text = row.cells[column];
  char* end = nullptr;
  double v = text.empty() ? 0 : std::strtod(text.c_str(), &end);
  // strtod also reads words such as "inf" and "nan", hence the test for a finite value. The limit
  // of 99 points keeps the result within -990 to 990, which fits the 16-bit field it is stored in.
  if (text.empty() || *end != '\0' || !std::isfinite(v) || std::fabs(v) > 99)
    t.Fail(row, "\"" + text + "\" is not a point spread");
  double tenths = v * 10;
  // Decimal fractions are rarely exact in binary, so a tiny difference is allowed. "-3.5" gives
  // -35 and passes; "-3.25" gives -32.5, half a unit from a whole number, and fails.
  if (std::fabs(tenths - std::round(tenths)) > 1e-6)
    t.Fail(row, "\"" + text + "\" is finer than a tenth of a point");
  return static_cast<int>(std::lround(tenths));
}

struct Date {
  int year = 0, month = 0, day = 0;
  // Days since 1 January 1970 (proleptic Gregorian).
  long Serial() const {
    // The year is taken to start in March, so January and February belong to the year before and a
    // leap day falls at the very end, where it shifts no other month.
    int y = year - (month <= 2 ? 1 : 0);
    // An era is 400 years. Taking 399 off a negative year makes the division round down instead of
    // towards zero, which keeps yoe within 0 to 399.
    long era = (y >= 0 ? y : y - 399) / 400;
    long yoe = y - era * 400;
    // Day of the year counted from 1 March as 0. For 5 September the month becomes 6, (153 * 6 +
    // 2) / 5 is 184, and adding 5 - 1 gives 188.
    long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era has 146097 days, and 719468 moves day 0 to 1 January 1970. 5 September 1993 gives 4 *
    // 146097 + 143728 - 719468 = 8648; Weekday then takes 8648 % 7 = 3, and (3 + 11) % 7 = 0 is
    // Sunday. Its 11 also keeps the sum positive for dates before 1970, whose remainder can be as
    // low as -6.
    return era * 146097 + doe - 719468;
  }
  // 0 Sunday .. 6 Saturday.
  int Weekday() const { return static_cast<int>(((Serial() % 7) + 11) % 7); }
  // 5 September 1993 becomes 930905. The century is dropped, and the largest value, 991231, is
  // still a whole number that a float holds exactly.
  float Yymmdd() const { return static_cast<float>((year % 100) * 10000 + month * 100 + day); }
};

// Indexed by Date::Weekday(), so Sunday must stay first. The tables must spell the days exactly
// so, capitals included.
const char* const kDayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

Date ParseDate(const Table& t, const Row& row, size_t column) {
  const std::string& text = row.cells[column];
  Date d;
  char tail = 0;
  // The %c catches anything after the day: "1993-9-05x" has ten characters too, but converts four
  // items instead of three. The length test turns away short forms such as "1993-9-5".
  if (text.size() != 10 ||
      std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &d.year, &d.month, &d.day, &tail) != 3)
    t.Fail(row, "\"" + text + "\" is not a date of the form YYYY-MM-DD");
  static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
  // A month outside 1 to 12 gets a last day of 0, so the array is not read out of its range and
  // the test below rejects whatever day was given.
  int last = d.month >= 1 && d.month <= 12 ? kDays[d.month - 1] : 0;
  if (d.month == 2 && !leap) last = 28;
  if (d.year < 1900 || d.year > 2099 || d.day < 1 || d.day > last)
    t.Fail(row, "\"" + text + "\" is not a date");
  return d;
}

// The date's own text must stand in the column just before the weekday, as the message takes it
// from there.
void CheckWeekday(const Table& t, const Row& row, const Date& d, size_t column) {
  if (row.cells[column] != kDayNames[d.Weekday()])
    t.Fail(row, "the date " + row.cells[column - 1] + " is a " + kDayNames[d.Weekday()] +
                    ", not a " + row.cells[column]);
}

// ---- SCHEDULE.93 --------------------------------------------------------------

struct Game93 {
  int week = 0;
  Date date;
  int visitor = 0, home = 0;
  // Kept because the checks on a whole week run after the rows have been sorted into weeks, and
  // still have to name a line.
  int line = 0;
};

// Checks the Sundays first, since each game's date is judged against its week's Sunday, then
// groups the games by week, and only then numbers and stores them. The image is returned only if
// every team's season adds up.
std::vector<uint8_t> BuildSchedule(const std::string& folder) {
  Table weeks = ReadTable(folder, "weeks-1993.csv", {"season", "week", "sunday"});
  Table games = ReadTable(folder, "schedule-1993.csv",
                          {"season", "week", "date", "weekday", "visitor", "home"});

  // The 22 Sundays.
  std::map<int, Date> sunday;
  for (const Row& r : weeks.rows) {
    WholeNumber(weeks, r, 0, 1993, 1993);
    int w = WholeNumber(weeks, r, 1, 1, 22);
    Date d = ParseDate(weeks, r, 2);
    if (d.Weekday() != 0) weeks.Fail(r, r.cells[2] + " is not a Sunday");
    if (!sunday.emplace(w, d).second) weeks.Fail(r, "week " + r.cells[1] + " is given twice");
  }
  // Weeks lie within 1 to 22 and none is repeated, so 22 entries mean that no week is absent. The
  // lookups by sunday[w] below depend on it, as a map would quietly add an empty date for an
  // absent week.
  if (sunday.size() != 22) throw BadInput("weeks-1993.csv: expected the Sundays of 22 weeks");
  for (int w = 2; w <= 22; ++w)
    if (sunday[w].Serial() != sunday[w - 1].Serial() + 7)
      throw BadInput("weeks-1993.csv: week " + std::to_string(w) +
                     " is not the Sunday after week " + std::to_string(w - 1));

  // The games, week by week, each week in date order.
  std::map<int, std::vector<Game93>> byWeek;
  for (const Row& r : games.rows) {
    WholeNumber(games, r, 0, 1993, 1993);
    Game93 g;
    g.week = WholeNumber(games, r, 1, 1, 18);
    g.date = ParseDate(games, r, 2);
    CheckWeekday(games, r, g.date, 3);
    g.visitor = WholeNumber(games, r, 4, 1, kTeams);
    g.home = WholeNumber(games, r, 5, 1, kTeams);
    g.line = r.line;
    if (g.visitor == g.home) games.Fail(r, "a team cannot play itself");
    // In days from the week's Sunday: Thursday is -3, Sunday 0 and Monday 1, the widest span
    // allowed.
    long offset = g.date.Serial() - sunday[g.week].Serial();
    if (offset < -3 || offset > 1)
      games.Fail(r, "the date " + r.cells[2] + " is not in week " + r.cells[1]);
    // Each week has its own list, so the weeks may be mixed in the file; only the games within one
    // week must come in date order, equal dates allowed.
    std::vector<Game93>& list = byWeek[g.week];
    if (!list.empty() && list.back().date.Serial() > g.date.Serial())
      games.Fail(r, "the games of week " + r.cells[1] + " are not in date order");
    list.push_back(g);
  }

  namespace L = q::schedule_layout;
  // Sized in full at the start, so the fields are stored at fixed offsets and whatever is not set
  // below stays zero.
  std::vector<uint8_t> bytes(L::kFileBytes, 0);
  for (int w = 1; w <= L::kDateSlots; ++w)
    q::SingleToMbf(sunday[w].Yymmdd(),
                   bytes.data() + L::DateSlotStart(w) + L::kDateFields[L::kSundayDate].offset);

  // Indexed by team number from 1, with element 0 unused. The counts run on through the weeks, so
  // the weeks must be taken in ascending order.
  std::array<int, kTeams + 1> played{};
  std::array<int, kTeams + 1> openWeeks{};
  int total = 0;
  for (int w = 1; w <= q::kLastRegularWeek; ++w) {
    const std::vector<Game93>& list = byWeek[w];
    if (static_cast<int>(list.size()) != q::GamesInWeek(w))
      throw BadInput("schedule-1993.csv: week " + std::to_string(w) + " has " +
                     std::to_string(list.size()) + " games, the season calendar " +
                     std::to_string(q::GamesInWeek(w)));
    // The week's last game is its Monday-night game, and the only one.
    for (size_t i = 0; i < list.size(); ++i) {
      // The two conditions must agree for each game: in a week of 14, the game at index 13 must be
      // on Monday and those at 0 to 12 must not. That rules out both a missing Monday game and a
      // second one.
      bool monday = list[i].date.Serial() == sunday[w].Serial() + 1;
      if (monday != (i + 1 == list.size()))
        throw BadInput("schedule-1993.csv line " + std::to_string(list[i].line) + ": week " +
                       std::to_string(w) + " must end with its one Monday-night game");
    }
    std::set<int> playing;
    for (const Game93& g : list) {
      for (int team : {g.visitor, g.home})
        if (!playing.insert(team).second)
          throw BadInput("schedule-1993.csv line " + std::to_string(g.line) + ": team " +
                         std::to_string(team) + " plays twice in week " + std::to_string(w));
      const auto& fields = L::kGameFields;
      // The increment comes first, so the season's first game is number 1. The numbering runs on
      // across weeks and follows the order of the rows within each week.
      size_t at = L::GameRecordStart(L::GameRecord(++total));
      q::PutInt16(bytes, at + fields[L::kVisitorTeam].offset, static_cast<int16_t>(g.visitor));
      q::PutInt16(bytes, at + fields[L::kHomeTeam].offset, static_cast<int16_t>(g.home));
      // Stored before the counts go up, so these are the games each team has played before this
      // one: 0 in its opener, 2 in its third game.
      q::PutInt16(bytes, at + fields[L::kVisitorGamesPlayed].offset,
                  static_cast<int16_t>(played[g.visitor]));
      q::PutInt16(bytes, at + fields[L::kHomeGamesPlayed].offset,
                  static_cast<int16_t>(played[g.home]));
      ++played[g.visitor];
      ++played[g.home];
    }
    for (int t = 1; t <= kTeams; ++t)
      if (!playing.count(t)) ++openWeeks[t];
  }
  if (total != L::kGames || bytes.size() != L::kFileBytes)
    throw BadInput("schedule-1993.csv: expected " + std::to_string(L::kGames) + " games, found " +
                   std::to_string(total));
  // A team plays at most once a week, so its games and open weeks together make up the weeks of
  // the season: 16 + 2 = 18.
  for (int t = 1; t <= kTeams; ++t)
    if (played[t] != 16 || openWeeks[t] != 2)
      throw BadInput("schedule-1993.csv: team " + std::to_string(t) + " (" + q::TeamName(t) +
                     ") has " + std::to_string(played[t]) + " games and " +
                     std::to_string(openWeeks[t]) + " open weeks, not 16 and 2");
  return bytes;
}

// ---- 1992STAT.DAT -------------------------------------------------------------

std::vector<uint8_t> BuildPrevious(const std::string& folder) {
  // The order of the columns matters: after the team number, column i + 1 goes into the layout's
  // totals field i, so the header and the field table must change together.
  Table teams = ReadTable(folder, "teams-1992.csv",
                          {"team", "rushing_yards", "passing_yards", "rushing_yards_allowed",
                           "passing_yards_allowed", "points_for", "points_against"});
  Table games = ReadTable(folder, "games-1992.csv",
                          {"season", "week", "date", "weekday", "visitor", "home", "visitor_score",
                           "home_score", "home_spread"});

  namespace L = q::previous_layout;
  std::vector<uint8_t> bytes(L::kFileBytes, 0);
  std::set<int> seen;
  for (const Row& r : teams.rows) {
    int t = WholeNumber(teams, r, 0, 1, kTeams);
    if (!seen.insert(t).second) teams.Fail(r, "team " + r.cells[0] + " is given twice");
    // The upper bound of 32767 is the largest value a signed 16-bit field takes, so the cast
    // cannot change a total.
    for (size_t i = 0; i < L::kTotalsFieldCount; ++i)
      q::PutInt16(bytes, L::TotalsStart(t) + L::kTotalsFields[i].offset,
                  static_cast<int16_t>(WholeNumber(teams, r, i + 1, 0, 32767)));
  }
  if (seen.size() != kTeams) throw BadInput("teams-1992.csv: expected the totals of 28 teams");

  // Checked before the loop because a game's number is simply its place in the table, and that
  // number picks both its week and its record.
  if (games.rows.size() != L::kGames)
    throw BadInput("games-1992.csv: expected " + std::to_string(L::kGames) + " games, found " +
                   std::to_string(games.rows.size()));
  // 0 stands for no Sunday found yet. It cannot clash with a real one, as day 0, 1 January 1970,
  // was a Thursday.
  std::array<long, L::kWeeks + 1> firstSunday{};
  std::array<Date, L::kWeeks + 1> sundayDate{};
  int lastWeek = 1;
  for (size_t i = 0; i < games.rows.size(); ++i) {
    const Row& r = games.rows[i];
    int number = static_cast<int>(i) + 1;
    WholeNumber(games, r, 0, 1992, 1992);
    int w = WholeNumber(games, r, 1, 1, L::kWeeks);
    if (w != q::WeekOfGame(number))
      games.Fail(r, "game " + std::to_string(number) + " belongs to week " +
                        std::to_string(q::WeekOfGame(number)) + ", not " + r.cells[1]);
    if (w < lastWeek) games.Fail(r, "the games are not in week order");
    lastWeek = w;
    Date d = ParseDate(games, r, 2);
    CheckWeekday(games, r, d, 3);
    int visitor = WholeNumber(games, r, 4, 1, kTeams);
    int home = WholeNumber(games, r, 5, 1, kTeams);
    if (visitor == home) games.Fail(r, "a team cannot play itself");
    int vs = WholeNumber(games, r, 6, 0, 999);
    int hs = WholeNumber(games, r, 7, 0, 999);
    int spread = SpreadTenths(games, r, 8);
    const auto& fields = L::kGameFields;
    size_t at = L::GameStart(number);
    q::PutInt16(bytes, at + fields[L::kVisitor].offset, static_cast<int16_t>(visitor));
    q::PutInt16(bytes, at + fields[L::kHome].offset, static_cast<int16_t>(home));
    q::PutInt16(bytes, at + fields[L::kVisitorScore].offset, static_cast<int16_t>(vs));
    q::PutInt16(bytes, at + fields[L::kHomeScore].offset, static_cast<int16_t>(hs));
    q::PutInt16(bytes, at + fields[L::kHomeSpreadTenths].offset, static_cast<int16_t>(spread));
    auto wi = static_cast<size_t>(w);
    // Keeps the week's earliest Sunday. Rows of one week need not be in date order here, and games
    // on other weekdays do not count.
    if (d.Weekday() == 0 && (firstSunday[wi] == 0 || d.Serial() < firstSunday[wi])) {
      firstSunday[wi] = d.Serial();
      sundayDate[wi] = d;
    }
  }
  for (size_t w = 1; w <= L::kWeeks; ++w) {
    if (firstSunday[w] == 0)
      throw BadInput("games-1992.csv: week " + std::to_string(w) + " has no Sunday game");
    if (w > 1 && firstSunday[w] <= firstSunday[w - 1])
      throw BadInput("games-1992.csv: the Sunday of week " + std::to_string(w) +
                     " is not after the Sunday of week " + std::to_string(w - 1));
    // Unlike the 1993 weeks, these Sundays need not be seven days apart, only each later than the
    // one before, so a gap between weeks is accepted.
    q::SingleToMbf(sundayDate[w].Yymmdd(), bytes.data() + L::WeekStart(static_cast<int>(w)) +
                                               L::kWeekFields[L::kWeekDate].offset);
  }
  return bytes;
}

// ---- FOOTBALL.DAT ---------------------------------------------------------------

std::vector<uint8_t> BuildFootball() {
  namespace L = q::football_layout;
  // The file is composed in memory: the record writers lay each record over the blank image, and
  // fields not set here keep the defaults of their record types.
  q::FootballFile f;
  f.bytes.assign(L::kFileBytes, ' ');  // record 29 and the season texts stay blank
  f.open = true;
  for (int t = 1; t <= kTeams; ++t) {
    q::TeamRecord r;
    r.atsText = "0-0-0";
    q::WriteTeamRecord(f, t, r);
  }
  q::WeekRecord week;
  week.weekTally = "00000000";
  week.settingsText = q::MakeSettings(0, 0, 0);
  q::WriteWeekRecord(f, week);
  // Slate records, like teams, are numbered from 1, and each gets the same starting values.
  for (int k = 1; k <= L::kSlateRecords; ++k) {
    q::SlateRecord s;
    s.pickBetCode = 1;
    s.reviewMark = "Y";  // nothing waits for review
    q::WriteSlateRecord(f, k, s);
  }
  q::WriteSeasonRecord(f, q::SeasonRecord{});
  // Guards against a record writer that has changed the length of the image.
  if (f.bytes.size() != L::kFileBytes)
    throw BadInput("the fresh FOOTBALL.DAT is not " + std::to_string(L::kFileBytes) + " bytes");
  return f.bytes;
}

// Turns a failed write into BadInput, so that it reaches the user by the same way as a bad table.
void Write(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes) {
  std::string error;
  if (!q::WriteNewFile(folder + "/" + name, bytes, error)) throw BadInput(error);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <data dir> <out dir>\n", argv[0]);
    return 2;
  }
  try {
    // All three images are finished before the first file is written, so a bad table leaves the
    // out dir as it was.
    std::vector<uint8_t> schedule = BuildSchedule(argv[1]);
    std::vector<uint8_t> previous = BuildPrevious(argv[1]);
    std::vector<uint8_t> football = BuildFootball();
    // The files are written one after another; if a later one fails, those before it are already
    // in place.
    Write(argv[2], "SCHEDULE.93", schedule);
    Write(argv[2], "1992STAT.DAT", previous);
    Write(argv[2], "FOOTBALL.DAT", football);
  } catch (const BadInput& e) {
    std::fprintf(stderr, "quentaro-seasonkit: %s\n", e.what());
    return 1;
  }
  return 0;
}
