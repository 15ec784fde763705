// The dump tool's lines, which the end-to-end tests read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "season/football_file.h"
#include "season/football_layout.h"
#include "support/paths.h"
#include "support/run_tool.h"

namespace q {
namespace {

using DumpRun = test::ToolRun;

// The status in the result is a wait status, not an exit code: the tests compare it with 0 for a
// normal exit with code 0, and take any other code out with WEXITSTATUS.
DumpRun Dump(const std::vector<std::string>& args) { return test::RunTool("quentaro-dump", args); }

// Matches whole lines only, since the newlines on both sides are part of the search. The first
// line of the output has no newline before it and can never match, so the tests cut that one out
// with substr.
bool HasLine(const std::string& out, const std::string& line) {
  return out.find("\n" + line + "\n") != std::string::npos;
}

TEST(SeasonDump, FootballFileLines) {
  test::TempFolder folder;
  const std::string path = folder.File("FOOTBALL.DAT");
  std::string bytes = test::ReadWholeFile(test::SeasonDataDir() + "/FOOTBALL.DAT");
  // Record 29 starts at byte 896 (28 records of 32 bytes). Changing its first byte tells this
  // record apart from one of plain blanks when the dump shows it in hex.
  bytes[football_layout::RecordStart(football_layout::kUnusedRecord)] = '\x01';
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
  // The slate records go into the bytes held in f; nothing reaches the temporary folder until
  // those bytes are written out below.
  WriteSlateRecord(f, 1, s);
  // Slate 2 reuses s, so the visitor, spread, field advantage and bet code of slate 1 carry over.
  // Team 30 is past the 28 teams, and the quotes in the mark test the escaping.
  s.homeTeam = 30;
  s.betAmount = 27.5f;
  s.reviewMark = "\"q\"";
  WriteSlateRecord(f, 2, s);
  test::WriteWholeFile(path, std::string(f.bytes.begin(), f.bytes.end()));

  DumpRun r = Dump({path});
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string& out = r.output;
  EXPECT_EQ(out.substr(0, out.find('\n')), "file " + path + " kind football size 1440");
  EXPECT_TRUE(HasLine(out,
                      "team 2 Chicago: ats \"0-0-0   \" rushing_yards_offense 0 "
                      "passing_yards_offense 0 rushing_yards_defense 0 passing_yards_defense 0 "
                      "points_for 0 points_against 0"))
      << out;
  // The 31 untouched bytes of the record are blanks, 20 in hex; with the leading 01 they make up
  // its 32 bytes.
  std::string blanks;
  for (int i = 0; i < 31; ++i) blanks += " 20";
  EXPECT_TRUE(HasLine(out, "record 29: hex 01" + blanks));
  EXPECT_TRUE(HasLine(out,
                      "week: week_tally \"00000000\" pl_week 0 pl_before 0 bet_ties_week 0 "
                      "settings_text \"0 00\" pick_ties_week 0 bets_won_before 0"));
  // Text is shown at its full stored width, so the one-letter mark comes back with three blanks
  // inside the quotes.
  EXPECT_TRUE(HasLine(out,
                      "slate 1: home_team 2 (Chicago) visitor_team 7 (NY Gnts) pick_spread -3 "
                      "home_field_advantage 3 bet_amount 50 pick_bet_code 5 review_mark \"N   \""));
  // A number without a team prints as (none) rather than failing the dump. The mark is three
  // characters and one blank, with its own quotes escaped by backslashes.
  EXPECT_TRUE(HasLine(out,
                      "slate 2: home_team 30 (none) visitor_team 7 (NY Gnts) pick_spread -3 "
                      "home_field_advantage 3 bet_amount 27.5 pick_bet_code 5 "
                      "review_mark \"\\\"q\\\" \""))
      << out;
  EXPECT_TRUE(HasLine(out,
                      "season: season_text_a \"        \" bets_ytd 0 bet_ties_ytd 0 "
                      "pick_ties_ytd 0 picks_won_ytd 0 plays_ytd 0 season_text_b \"    \""));
}

TEST(SeasonDump, ScheduleAndPreviousLines) {
  DumpRun r = Dump({test::SeasonDataDir() + "/SCHEDULE.93"});
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(HasLine(r.output, "date 9: sunday_date 931031 (10/31/93) reserved 00 00"));
  // Games are numbered through the season after 11 records' worth of dates, so record 113 is game
  // 102. The Monday is the day after Sunday 931031 and crosses the end of the month.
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
  // The spread is printed in tenths of a point, as its name says: -65 is -6.5.
  EXPECT_TRUE(HasLine(r.output,
                      "game 235: week 21 visitor 24 (Buffalo) home 17 (Dallas) visitor_score 17 "
                      "home_score 52 home_spread_tenths -65"));
}

TEST(SeasonDump, KindAndUsage) {
  test::TempFolder folder;
  // The bytes are those of a good schedule; only the name differs. The refusal without --kind
  // shows that the kind is not worked out from the size or the contents.
  test::WriteWholeFile(folder.File("copy.bin"),
                       test::ReadWholeFile(test::SeasonDataDir() + "/SCHEDULE.93"));
  DumpRun r = Dump({folder.File("copy.bin")});
  EXPECT_EQ(WEXITSTATUS(r.status), 2);
  EXPECT_NE(r.output.find("--kind"), std::string::npos);
  r = Dump({"--kind", "schedule", folder.File("copy.bin")});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.output.find("kind schedule size 2820"), std::string::npos);
  r = Dump({});
  EXPECT_EQ(WEXITSTATUS(r.status), 2);
}

// What the dump refuses, with its exit status and its one line: a file that
// is not there or cannot be read, a kind it does not know, and a file of
// another size than its kind's (a short one in QUENTARO's own words).
TEST(SeasonDump, RefusedFiles) {
  test::TempFolder folder;
  const std::string football = test::ReadWholeFile(test::SeasonDataDir() + "/FOOTBALL.DAT");
  test::WriteWholeFile(folder.File("FOOTBALL.DAT"), football.substr(0, 100));
  test::WriteWholeFile(folder.File("empty.dat"), "");
  test::WriteWholeFile(folder.File("LONG.DAT"), football + "AB");
  // A folder under a name the tool knows: the kind is settled without --kind, so the refusal comes
  // from the read.
  ASSERT_EQ(::mkdir(folder.File("SCHEDULE.93").c_str(), 0755), 0);
  const std::string schedule = test::SeasonDataDir() + "/SCHEDULE.93";
  // Ends the message for a file that is too short. One that is too long gets the hint about --kind
  // instead.
  const std::string restore =
      " (restore it from a copy, or make a new season folder with: quentaro-newseason DIR)";
  struct Case {
    std::vector<std::string> args;
    // The exit code after WEXITSTATUS: 2 when the command line leaves no usable kind, 1 when the
    // file itself is refused.
    int status;
    // The first line of the output without the tool's name, which the loop puts in front.
    std::string line;
  } cases[] = {
      {{folder.File("missing.dat"), "--kind=football"},
       1,
       folder.File("missing.dat") + ": no such file"},
      {{"--kind", "bogus", schedule},
       2,
       "unknown kind \"bogus\" (the kinds are football, schedule and previous)"},
      {{folder.File("SCHEDULE.93")},
       1,
       "cannot read " + folder.File("SCHEDULE.93") + ": not a regular file"},
      {{folder.File("FOOTBALL.DAT")},
       1,
       folder.File("FOOTBALL.DAT") + " is 100 bytes, a complete one is 1440" + restore},
      {{"--kind", "previous", folder.File("empty.dat")},
       1,
       folder.File("empty.dat") + " is 0 bytes, a complete one is 2830" + restore},
      {{"--kind", "football", schedule},
       1,
       schedule + " is 2820 bytes, not the 1440 of a football file (give --kind its own kind)"},
      {{"--kind", "football", folder.File("LONG.DAT")},
       1,
       folder.File("LONG.DAT") +
           " is 1442 bytes, not the 1440 of a football file (give --kind its own kind)"},
      {{"-"}, 2, "cannot tell the kind of standard input; give --kind"},
  };
  for (const Case& c : cases) {
    DumpRun r = Dump(c.args);
    EXPECT_EQ(WEXITSTATUS(r.status), c.status) << c.line;
    EXPECT_EQ(r.output.substr(0, r.output.find('\n')), "quentaro-dump: " + c.line);
  }
  // The refused short file must still hold its 100 bytes: the dump neither pads nor restores it.
  EXPECT_EQ(test::ReadWholeFile(folder.File("FOOTBALL.DAT")), football.substr(0, 100));

  if (::geteuid() != 0) {  // root reads any file
    // A complete football file, so its size gives no reason to refuse it and only the permissions
    // can. It has to be written before the mode is taken away.
    test::WriteWholeFile(folder.File("locked.dat"), football);
    ::chmod(folder.File("locked.dat").c_str(), 0);
    DumpRun r = Dump({"--kind", "football", folder.File("locked.dat")});
    EXPECT_EQ(WEXITSTATUS(r.status), 1) << r.output;
    EXPECT_NE(r.output.find("Permission denied"), std::string::npos) << r.output;
  }
}

TEST(SeasonDump, StandardInput) {
  // The last argument is the file fed to the tool as standard input. The name - appears as it
  // stands in the file line, while a refusal spells out "standard input".
  DumpRun r = test::RunTool("quentaro-dump", {"--kind", "schedule", "-"},
                            test::SeasonDataDir() + "/SCHEDULE.93");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.substr(0, r.output.find('\n')), "file - kind schedule size 2820");
  EXPECT_TRUE(HasLine(r.output, "date 9: sunday_date 931031 (10/31/93) reserved 00 00"));
  // /dev/null ends at once, so the tool reads 0 bytes. With the kind given this is a short file,
  // exit code 1, not a usage error.
  r = test::RunTool("quentaro-dump", {"--kind", "previous", "-"}, "/dev/null");
  EXPECT_EQ(WEXITSTATUS(r.status), 1);
  EXPECT_NE(r.output.find("standard input is 0 bytes, a complete one is 2830"), std::string::npos)
      << r.output;
}

}  // namespace
}  // namespace q
