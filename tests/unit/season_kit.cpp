// The season kit's files, read back through the program's own readers and
// checked against facts of the 1993 and 1992 seasons written out here; and
// the kit's refusal of bad fact tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "season/calendar.h"
#include "season/football_file.h"
#include "season/football_layout.h"
#include "season/previous_layout.h"
#include "season/schedule.h"
#include "season/schedule_layout.h"
#include "support/paths.h"
#include "support/run_tool.h"

namespace q {
namespace {

namespace fs = std::filesystem;

std::string Built(const std::string& name) { return test::SeasonDataDir() + "/" + name; }

ScheduleFile BuiltSchedule() {
  ScheduleFile f;
  // EXPECT is used because ASSERT needs a function that returns void. A file that fails to open
  // therefore still comes back, and the checks on it fail in the caller.
  EXPECT_TRUE(OpenScheduleFile(f, Built("SCHEDULE.93")));
  EXPECT_EQ(f.bytes.size(), schedule_layout::kFileBytes);
  return f;
}

TEST(SeasonKit, ScheduleWeekDates) {
  // Slot k of the file is element k - 1 here, so dates[8] is week 9. The values are YYMMDD, small
  // enough for a single to hold exactly.
  auto dates = ReadWeekDates(BuiltSchedule());
  EXPECT_EQ(dates[0], 930905.0f);
  EXPECT_EQ(dates[8], 931031.0f);
  EXPECT_EQ(dates[16], 931226.0f);
  EXPECT_EQ(dates[17], 940102.0f);
  EXPECT_EQ(dates[18], 940109.0f);
  EXPECT_EQ(dates[21], 940130.0f);
  // The year comes first in the number, so the order also holds over New Year: 931226 is less than
  // 940102.
  for (size_t k = 1; k < 22; ++k) EXPECT_GT(dates[k], dates[k - 1]) << k;
}

TEST(SeasonKit, ScheduleGamesOfKnownWeeks) {
  ScheduleFile f = BuiltSchedule();
  // Week 1 opens with the Giants at Chicago.
  ScheduleGame opener = ReadScheduleGame(f, 1, 1);
  EXPECT_EQ(opener.visitor, 7);
  EXPECT_EQ(opener.home, 2);
  EXPECT_EQ(opener.visitorPlayed, 0);
  EXPECT_EQ(opener.homePlayed, 0);
  // Week 9 (Sunday 31 October) ends with Monday 1 November: Washington at Buffalo.
  ScheduleGame monday = ReadScheduleGame(f, 9, 12);
  EXPECT_EQ(monday.visitor, 23);
  EXPECT_EQ(monday.home, 24);
  // Plain addition would give 931032, so this week checks that the Monday is worked out as a date.
  EXPECT_EQ(MondayDate(ReadWeekDates(f)[8]), 931101.0f);
  EXPECT_EQ(DateText(MondayDate(ReadWeekDates(f)[8])), "11/01/93");
  // Week 7's Thursday game, 14 October, LA Rams at Atlanta, comes first.
  ScheduleGame thursday = ReadScheduleGame(f, 7, 1);
  EXPECT_EQ(thursday.visitor, 11);
  EXPECT_EQ(thursday.home, 6);
  // Week 18 ends with Monday 3 January 1994: Philadelphia at San Francisco.
  ScheduleGame last = ReadScheduleGame(f, 18, 14);
  EXPECT_EQ(last.visitor, 5);
  EXPECT_EQ(last.home, 1);
}

TEST(SeasonKit, EveryTeamSixteenGamesTwoOpenWeeks) {
  ScheduleFile f = BuiltSchedule();
  // Both arrays are indexed by team number and leave element 0 unused.
  std::array<int, kTeams + 1> games{}, open{};
  int total = 0;
  for (int w = 1; w <= 18; ++w) {
    // Starts afresh each week, so a team may come back next week but not twice in the same one.
    std::set<int> seen;
    for (int g = 1; g <= GamesInWeek(w); ++g) {
      ScheduleGame game = ReadScheduleGame(f, w, g);
      // These four must stop the test and not merely report, because the numbers index the arrays
      // below.
      ASSERT_GE(game.visitor, 1);
      ASSERT_LE(game.visitor, kTeams);
      ASSERT_GE(game.home, 1);
      ASSERT_LE(game.home, kTeams);
      // The games-played counts are the games each team had before this one.
      EXPECT_EQ(game.visitorPlayed, games[static_cast<size_t>(game.visitor)]) << w << "/" << g;
      EXPECT_EQ(game.homePlayed, games[static_cast<size_t>(game.home)]) << w << "/" << g;
      // insert reports false for a team that is already in the set, as visitor or as home.
      EXPECT_TRUE(seen.insert(game.visitor).second);
      EXPECT_TRUE(seen.insert(game.home).second);
      ++games[static_cast<size_t>(game.visitor)];
      ++games[static_cast<size_t>(game.home)];
      ++total;
    }
    for (int t = 1; t <= kTeams; ++t)
      if (!FindTeamGame(f, w, t)) ++open[static_cast<size_t>(t)];
  }
  // 28 teams with 16 games each, and two teams to a game: 28 * 16 / 2 = 224.
  EXPECT_EQ(total, 224);
  for (int t = 1; t <= kTeams; ++t) {
    EXPECT_EQ(games[static_cast<size_t>(t)], 16) << TeamName(t);
    // 18 weeks less 16 games leaves two open ones.
    EXPECT_EQ(open[static_cast<size_t>(t)], 2) << TeamName(t);
  }
}

TEST(SeasonKit, PreviousSeason) {
  const std::string path = Built("1992STAT.DAT");
  EXPECT_EQ(fs::file_size(path), previous_layout::kFileBytes);
  // The order is rushing and passing yards gained, the same two allowed, then points for and
  // against.
  EXPECT_EQ(ReadTeamTotals(path, 1), (std::array<int16_t, 6>{2315, 3880, 1418, 3369, 431, 236}));
  EXPECT_EQ(ReadTeamTotals(path, 28), (std::array<int16_t, 6>{1532, 2792, 1787, 2537, 348, 282}));
  PreviousSeason s = ReadPreviousSeason(path);
  // Week numbers index this array directly, unlike the schedule's dates, which start at element 0.
  EXPECT_EQ(s.weekDate[1], 920906);
  EXPECT_EQ(s.weekDate[9], 921101);
  EXPECT_EQ(s.weekDate[18], 930103);  // the first playoff round: Saturday and Sunday games
  EXPECT_EQ(s.weekDate[21], 930131);
  // Game 1: Detroit 24 at Chicago 27, Chicago favoured by 3.5.
  EXPECT_EQ(s.games[1].visitor, 12);
  EXPECT_EQ(s.games[1].home, 2);
  EXPECT_EQ(s.games[1].visitorScore, 24);
  EXPECT_EQ(s.games[1].homeScore, 27);
  // The spread is kept in tenths as a whole number, so 3.5 points become 35, and the minus sign
  // means the home team is favoured.
  EXPECT_EQ(s.games[1].homeSpreadTenths, -35);
  // Game 235, the final: Buffalo 17, Dallas 52.
  EXPECT_EQ(s.games[235].visitor, 24);
  EXPECT_EQ(s.games[235].home, 17);
  EXPECT_EQ(s.games[235].visitorScore, 17);
  EXPECT_EQ(s.games[235].homeScore, 52);
  EXPECT_EQ(s.games[235].homeSpreadTenths, -65);
}

TEST(SeasonKit, FreshFootballFile) {
  FootballFile f;
  ASSERT_TRUE(OpenFootballFile(f, Built("FOOTBALL.DAT")));
  namespace L = football_layout;
  ASSERT_EQ(f.bytes.size(), L::kFileBytes);
  for (int t = 1; t <= kTeams; ++t) {
    TeamRecord r = ReadTeamRecord(f, t);
    EXPECT_EQ(r.atsText, "0-0-0   ");
    EXPECT_EQ(r.stats, (std::array<float, 6>{}));
  }
  const auto unused = f.bytes.begin() + static_cast<long>(L::RecordStart(L::kUnusedRecord));
  // Record 29 belongs to no record kind, and in a fresh file it is 32 spaces, not zeros.
  EXPECT_EQ(std::string(unused, unused + L::kRecordBytes), std::string(L::kRecordBytes, ' '));
  WeekRecord w = ReadWeekRecord(f);
  EXPECT_EQ(w.weekTally, "00000000");
  EXPECT_EQ(w.settingsText, "0 00");
  EXPECT_EQ(w.plWeek, 0.0f);
  EXPECT_EQ(w.plBefore, 0.0f);
  EXPECT_EQ(w.betsWonBefore, 0.0f);
  // All three settings come out of the four characters "0 00", so a fresh file has zero for each.
  Settings s = ParseSettings(w.settingsText);
  EXPECT_EQ(s.vigorish, 0.0f);
  EXPECT_EQ(s.lastWeekRun, 0);
  EXPECT_EQ(s.resultsMode, 0);
  // Nothing waits for review: all 14 slate games of "week 0" are marked reviewed.
  for (int k = 1; k <= L::kSlateRecords; ++k) {
    SlateRecord r = ReadSlateRecord(f, k);
    EXPECT_EQ(r.reviewMark, "Y   ");
    // 1 is also the code the program falls back to for numbers it can't use, so a fresh slate
    // already reads as a valid code.
    EXPECT_EQ(r.pickBetCode, 1.0f);
    EXPECT_EQ(r.betAmount, 0.0f);
  }
  SeasonRecord season = ReadSeasonRecord(f);
  EXPECT_EQ(season.seasonTextA, "        ");
  EXPECT_EQ(season.seasonTextB, "    ");
  EXPECT_EQ(season.betsYtd, 0.0f);
  EXPECT_EQ(season.playsYtd, 0.0f);
}

// ---- refusals ----------------------------------------------------------------

using KitRun = test::ToolRun;

KitRun RunKit(const std::string& dataDir, const std::string& outDir) {
  return test::RunTool("quentaro-seasonkit", {dataDir, outDir});
}

void Edit(const std::string& path, const std::string& from, const std::string& to) {
  std::string text = test::ReadWholeFile(path);
  size_t at = text.find(from);
  // Stops a case whose text is no longer in the table, which would otherwise run the kit on good
  // facts. Only the first match is replaced, and an empty replacement deletes the text.
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
  test::WriteWholeFile(path, text);
}

TEST(SeasonKit, TheKitBuildsFromTheTables) {
  test::TempFolder out;
  KitRun r = RunKit(test::SourceDir() + "/data", out.path());
  EXPECT_EQ(r.status, 0) << r.output;
  // Compared byte for byte with the files built earlier, so the kit must give the same output for
  // the same tables.
  for (const char* name : {"FOOTBALL.DAT", "SCHEDULE.93", "1992STAT.DAT"})
    EXPECT_EQ(test::ReadWholeFile(out.File(name)), test::ReadWholeFile(Built(name))) << name;
}

TEST(SeasonKit, TheKitRefusesBadTables) {
  // Whole lines with their CR LF, so that swapping or deleting them leaves every other line of the
  // table intact.
  const std::string mon9 = "1993,9,1993-11-01,Mon,23,24\r\n";
  const std::string sun9 = "1993,9,1993-10-31,Sun,12,22\r\n";
  // One wrong fact: `from` is replaced by `to` in `file`, and the kit's message must contain
  // `says`.
  struct Case {
    const char* file;
    std::string from, to;
    const char* says;
  };
  // Each change breaks one rule and keeps the table readable otherwise. Putting 7 in place of
  // visitor 13 makes team 7 play twice in week 1, since it already visits team 2, and deleting one
  // line of week 9 leaves 11 of its 12 games.
  const Case cases[] = {
      {"schedule-1993.csv", "1993,1,1993-09-05,Sun,7,2", "1993,1,1993-09-05,Sun,30,2",
       "from 1 to 28"},
      {"schedule-1993.csv", "1993,1,1993-09-05,Sun,13,3", "1993,1,1993-09-05,Sun,7,3",
       "plays twice"},
      {"schedule-1993.csv", sun9 + mon9, mon9 + sun9, "date order"},
      {"schedule-1993.csv", sun9, "", "week 9 has 11 games"},
      {"schedule-1993.csv", "1993,1,1993-09-05,Sun,7,2", "1993,1,1993-09-05,Mon,7,2", "is a Sun"},
      {"schedule-1993.csv", mon9, "1993,9,1993-11-02,Tue,23,24\r\n", "not in week 9"},
      {"weeks-1993.csv", "1993,9,1993-10-31", "1993,9,1993-11-01", "not a Sunday"},
      {"teams-1992.csv", "1,2315,", "2,2315,", "given twice"},
      {"games-1992.csv", "24,27,-3.5", "24,27,abc", "not a point spread"},
      {"games-1992.csv", "1992,1,1992-09-06,Sun,12,2", "1992,2,1992-09-06,Sun,12,2",
       "belongs to week 1"},
      {"games-1992.csv", "visitor_score", "visitors_score", "header"},
  };
  for (const Case& c : cases) {
    // Each case gets its own copy of all the tables, so one edit can't hide the effect of the
    // next.
    test::TempFolder data, out;
    for (const auto& e : fs::directory_iterator(test::SourceDir() + "/data")) {
      fs::copy_file(e.path(), data.File(e.path().filename()));
      // copy_file carries the permissions over, so tables that are read-only in the source tree
      // would give copies that Edit can't write.
      fs::permissions(data.File(e.path().filename()), fs::perms::owner_write,
                      fs::perm_options::add);
    }
    Edit(data.File(c.file), c.from, c.to);
    KitRun r = RunKit(data.path(), out.path());
    EXPECT_NE(r.status, 0) << c.says;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    // The message must name the table as well as the problem, because several tables are read in
    // one run.
    EXPECT_NE(r.output.find(c.file), std::string::npos) << r.output;
    EXPECT_TRUE(fs::is_empty(out.path())) << c.says;  // nothing written from bad facts
  }
  // With no tables at all the kit must say so, not build empty files.
  test::TempFolder empty, out;
  KitRun r = RunKit(empty.path(), out.path());
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.output.find("cannot read"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace q
