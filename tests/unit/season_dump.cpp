// The dump tool's lines, which the end-to-end tests read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "season/football_file.h"
#include "season/football_layout.h"
#include "support/paths.h"
#include "support/run_tool.h"

namespace q {
namespace {

using DumpRun = test::ToolRun;

DumpRun Dump(const std::vector<std::string>& args) { return test::RunTool("quentaro-dump", args); }

// A newline is needed on both sides, so only a whole line matches, not part of a longer one. The
// first line of the output has no newline before it and can't be found this way, which is why the
// "file" line is compared separately.
bool HasLine(const std::string& out, const std::string& line) {
  return out.find("\n" + line + "\n") != std::string::npos;
}

TEST(SeasonDump, FootballFileLines) {
  test::TempFolder folder;
  const std::string path = folder.File("FOOTBALL.DAT");
  std::string bytes = test::ReadWholeFile(test::SeasonDataDir() + "/FOOTBALL.DAT");
  // Changes the first byte of record 29, at offset 896, so that its hex line can be told from a
  // record of 32 spaces.
  bytes[football_layout::RecordStart(football_layout::kUnusedRecord)] = '\x01';
  // The literal is split because a hex escape takes every hex digit that follows: joined up, A and
  // B would be read as part of the escape. The three bytes bring the file from 1440 to 1443.
  bytes +=
      "\xff"
      "AB";
  // The image is filled and marked open by hand, so the record writers can change it before the
  // file exists on disk.
  FootballFile f;
  f.bytes.assign(bytes.begin(), bytes.end());
  f.open = true;
  SlateRecord s;
  s.homeTeam = 2;
  s.visitorTeam = 7;
  s.pickSpread = -3;
  s.homeFieldAdvantage = 3;
  s.betAmount = 50;
  s.pickBetCode = 5;
  s.reviewMark = "N";
  WriteSlateRecord(f, 1, s);
  // Fields not set again keep their values from slate 1, so visitor 7 and spread -3 show up in
  // both lines. Team 30 lies outside 1 to 28 and has to be printed as "none".
  s.homeTeam = 30;
  s.betAmount = 27.5f;
  // Three characters with quotes test two things at once: the field is padded to four with a
  // space, and the dump puts a backslash before each quote.
  s.reviewMark = "\"q\"";
  WriteSlateRecord(f, 2, s);
  test::WriteWholeFile(path, std::string(f.bytes.begin(), f.bytes.end()));

  DumpRun r = Dump({path});
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string& out = r.output;
  EXPECT_EQ(out.substr(0, out.find('\n')), "file " + path + " kind football size 1443");
  EXPECT_TRUE(HasLine(out,
                      "team 2 Chicago: ats \"0-0-0   \" rushing_yards_offense 0 "
                      "passing_yards_offense 0 rushing_yards_defense 0 passing_yards_defense 0 "
                      "points_for 0 points_against 0"))
      << out;
  std::string blanks;
  // 31 spaces after the changed byte make up the 32 bytes of the record.
  for (int i = 0; i < 31; ++i) blanks += " 20";
  EXPECT_TRUE(HasLine(out, "record 29: hex 01" + blanks));
  EXPECT_TRUE(HasLine(out,
                      "week: week_tally \"00000000\" pl_week 0 pl_before 0 bet_ties_week 0 "
                      "settings_text \"0 00\" pick_ties_week 0 bets_won_before 0"));
  EXPECT_TRUE(HasLine(out,
                      "slate 1: home_team 2 (Chicago) visitor_team 7 (NY Gnts) pick_spread -3 "
                      "home_field_advantage 3 bet_amount 50 pick_bet_code 5 review_mark \"N   \""));
  EXPECT_TRUE(HasLine(out,
                      "slate 2: home_team 30 (none) visitor_team 7 (NY Gnts) pick_spread -3 "
                      "home_field_advantage 3 bet_amount 27.5 pick_bet_code 5 "
                      "review_mark \"\\\"q\\\" \""))
      << out;
  EXPECT_TRUE(HasLine(out,
                      "season: season_text_a \"        \" bets_ytd 0 bet_ties_ytd 0 "
                      "pick_ties_ytd 0 picks_won_ytd 0 plays_ytd 0 season_text_b \"    \""));
  // The extra bytes are labelled with the offset of the first one, 1440, just past record 45.
  EXPECT_TRUE(HasLine(out, "extra 1440: hex ff 41 42"));
}

TEST(SeasonDump, ScheduleAndPreviousLines) {
  DumpRun r = Dump({test::SeasonDataDir() + "/SCHEDULE.93"});
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(HasLine(r.output, "date 9: sunday_date 931031 (10/31/93) reserved 00 00"));
  // Record 113 counts in 12-byte steps from the start of the file: the dates take the first 11
  // records, so this is game 102 of the season. Its Monday crosses the month end, from 931031 to
  // 931101.
  EXPECT_TRUE(HasLine(r.output,
                      "week 9 game 12: record 113 visitor_team 23 (Washington) home_team 24 "
                      "(Buffalo) visitor_games_played 6 home_games_played 6 reserved 0 0 "
                      "monday 931101 (11/01/93)"))
      << r.output;

  r = Dump({test::SeasonDataDir() + "/1992STAT.DAT"});
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(HasLine(r.output,
                      "totals 1 San Francisco: RYF 2315 PYF 3880 RYA 1418 PYA 3369 "
                      "PTF 431 PTA 236"));
  EXPECT_TRUE(HasLine(r.output, "week 21: date 930131"));
  EXPECT_TRUE(HasLine(r.output,
                      "game 235: week 21 visitor 24 (Buffalo) home 17 (Dallas) visitor_score 17 "
                      "home_score 52 home_spread_tenths -65"));
}

TEST(SeasonDump, KindAndUsage) {
  test::TempFolder folder;
  test::WriteWholeFile(folder.File("copy.bin"),
                       test::ReadWholeFile(test::SeasonDataDir() + "/SCHEDULE.93"));
  // The content is a good schedule, but the name copy.bin doesn't tell its kind, so the tool must
  // ask for one.
  DumpRun r = Dump({folder.File("copy.bin")});
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.output.find("--kind"), std::string::npos);
  r = Dump({"--kind", "schedule", folder.File("copy.bin")});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.output.find("kind schedule size 2820"), std::string::npos);
  // With the kind given, the absent file is the one thing left to fail on.
  r = Dump({"--kind", "football", folder.File("missing.dat")});
  EXPECT_NE(r.status, 0);
  r = Dump({});
  EXPECT_NE(r.status, 0);
}

}  // namespace
}  // namespace q
