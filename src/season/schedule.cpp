/*
 * Decodes the 1993 schedule and the 1992 season from whole-file byte images, using the offsets of
 * the layout tables. A schedule image is loaded once by OpenScheduleFile and stays in the caller's
 * ScheduleFile, which the schedule readers index on each call. The 1992 readers keep nothing: a
 * call that needs the file loads it again. A failed load leaves an empty image, so callers of
 * those readers see zeros rather than an error.
 */
#include "season/schedule.h"

#include <cmath>
#include <cstdio>

#include "common/basic.h"
#include "season/calendar.h"
#include "season/file_image.h"
#include "season/football_file.h"
#include "season/previous_layout.h"
#include "season/schedule_layout.h"

namespace q {

namespace {

namespace S = schedule_layout;
namespace P = previous_layout;

// Games of weeks 1 to week - 1.
int GamesBeforeWeek(int week) {
  // Week 1 gives 0, since the loop does not run, so a week's first game follows directly on the
  // last game of the week before.
  int sum = 0;
  for (int i = 1; i < week; ++i) sum += GamesInWeek(i);
  return sum;
}

// Bytes beyond the end stay 0. A number cut short loses its last byte first, which in MBF is the
// exponent, and a zero exponent means the value 0.
float SingleAt(const std::vector<uint8_t>& bytes, size_t offset) {
  uint8_t b[4] = {0, 0, 0, 0};
  for (size_t i = 0; i < 4; ++i)
    if (offset + i < bytes.size()) b[i] = bytes[offset + i];
  return MbfToSingle(b);
}

// The 1992 season's games by week, as last game numbers of weeks 1-21.
constexpr std::array<int, P::kWeeks + 1> kLastGameOfWeek1992 = {
    0,   13,  27,  41,  52,  64,  75,  88,  100, 112, 126,
    140, 154, 168, 182, 196, 210, 224, 228, 232, 234, 235};

// The failure is not passed on; an empty vector stands for it, whatever the read had already put
// there.
std::vector<uint8_t> PreviousImage(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!ReadFileImage(path, bytes, nullptr, P::kFileBytes)) bytes.clear();
  return bytes;
}

}  // namespace

// ---- SCHEDULE.93 --------------------------------------------------------

bool OpenScheduleFile(ScheduleFile& f, const std::string& path) {
  f.open = ReadFileImage(path, f.bytes, nullptr, S::kFileBytes);
  // The readers do not look at `open`; with the bytes dropped, none of them can pick up half a
  // file.
  if (!f.open) f.bytes.clear();
  return f.open;
}

std::array<float, S::kDateSlots> ReadWeekDates(const ScheduleFile& f) {
  std::array<float, S::kDateSlots> out{};
  for (size_t k = 0; k < out.size(); ++k)
    out[k] = SingleAt(
        f.bytes, S::DateSlotStart(static_cast<int>(k) + 1) + S::kDateFields[S::kSundayDate].offset);
  return out;
}

ScheduleGame ReadScheduleGame(const ScheduleFile& f, int week, int game) {
  ScheduleGame g;
  if (week < 1 || week > kLastRegularWeek || game < 1 || game > GamesInWeek(week)) return g;
  const auto& fields = S::kGameFields;
  // The file numbers games over the whole season, so the earlier weeks' games are added first.
  // Week 1, game 1 is season game 1, in record 12, which starts at byte 11 * 12 = 132, just where
  // the 22 date slots of 6 bytes end.
  size_t at = S::GameRecordStart(S::GameRecord(GamesBeforeWeek(week) + game));
  g.visitor = ReadInt16(f.bytes, at + fields[S::kVisitorTeam].offset);
  g.home = ReadInt16(f.bytes, at + fields[S::kHomeTeam].offset);
  g.visitorPlayed = ReadInt16(f.bytes, at + fields[S::kVisitorGamesPlayed].offset);
  g.homePlayed = ReadInt16(f.bytes, at + fields[S::kHomeGamesPlayed].offset);
  return g;
}

std::optional<ScheduleGame> FindHomeGame(const ScheduleFile& f, int week, int team) {
  // The week test belongs to the loop condition, so a playoff week ends the search before any game
  // is read.
  for (int g = 1; g <= GamesInWeek(week) && week <= kLastRegularWeek; ++g) {
    ScheduleGame game = ReadScheduleGame(f, week, g);
    if (game.home == team) return game;
  }
  return std::nullopt;
}

std::optional<TeamGame> FindTeamGame(const ScheduleFile& f, int week, int team) {
  for (int g = 1; g <= GamesInWeek(week) && week <= kLastRegularWeek; ++g) {
    ScheduleGame game = ReadScheduleGame(f, week, g);
    if (game.visitor == team || game.home == team) return TeamGame{g, game};
  }
  return std::nullopt;
}

float MondayDate(float sunday) {
  // The day after on the YYMMDD number; the season's one month end that a
  // Monday night falls across is 31 October 1993.
  int64_t monday = static_cast<int64_t>(Clng(sunday)) + 1;
  // Adding 1 is enough while the month lasts: 930905 gives 930906. 931031 gives 931032, which is
  // no date and is replaced here.
  if (monday == 931032) monday = 931101;
  return static_cast<float>(monday);
}

std::string DateText(float yymmdd) {
  int32_t n = Clng(yymmdd);
  // A negative number shows as 00/00/00. The clamp comes before the remainder, which would
  // otherwise stay negative. 1000102 is cut to 102 and prints as 01/02/00.
  if (n < 0) n = 0;
  n %= 1000000;
  char text[16];
  std::snprintf(text, sizeof text, "%02d/%02d/%02d", (n / 100) % 100, n % 100, n / 10000);
  return text;
}

// ---- 1992STAT.DAT ---------------------------------------------------------

std::array<int16_t, 6> ReadTeamTotals(const std::string& path, int team) {
  std::array<int16_t, 6> out{};
  // Checked before the file is loaded, so a wrong team number costs no read and never reaches the
  // offset calculation.
  if (team < 1 || team > P::kTotalsRecords) return out;
  std::vector<uint8_t> bytes = PreviousImage(path);
  size_t at = P::TotalsStart(team);
  // Relies on the six totals standing side by side in the layout table from kRyf on, in the order
  // in which the result is returned.
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = ReadInt16(bytes, at + P::kTotalsFields[P::kRyf + i].offset);
  return out;
}

PreviousSeason ReadPreviousSeason(const std::string& path) {
  return PreviousSeasonOf(PreviousImage(path));
}

PreviousSeason PreviousSeasonOf(const std::vector<uint8_t>& bytes) {
  PreviousSeason s;
  // Weeks and games count from 1 and index the arrays directly; entry 0 of both keeps its zeros.
  for (int w = 1; w <= P::kWeeks; ++w)
    s.weekDate[static_cast<size_t>(w)] =
        Clng(SingleAt(bytes, P::WeekStart(w) + P::kWeekFields[P::kWeekDate].offset));
  const auto& fields = P::kGameFields;
  for (int g = 1; g <= P::kGames; ++g) {
    size_t at = P::GameStart(g);
    PreviousGame& p = s.games[static_cast<size_t>(g)];
    p.visitor = ReadInt16(bytes, at + fields[P::kVisitor].offset);
    p.home = ReadInt16(bytes, at + fields[P::kHome].offset);
    p.visitorScore = ReadInt16(bytes, at + fields[P::kVisitorScore].offset);
    p.homeScore = ReadInt16(bytes, at + fields[P::kHomeScore].offset);
    p.homeSpreadTenths = ReadInt16(bytes, at + fields[P::kHomeSpreadTenths].offset);
  }
  return s;
}

int WeekOfGame(int game) {
  if (game < 1 || game > P::kGames) return 0;
  // The first week whose last game number is not below `game` is the one: game 14 is past week 1's
  // 13 but within week 2's 27, so it gives 2.
  for (int w = 1; w <= P::kWeeks; ++w)
    if (game <= kLastGameOfWeek1992[static_cast<size_t>(w)]) return w;
  return 0;
}

}  // namespace q
