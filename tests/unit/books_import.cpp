// The statistics import: each refusal with its line and column, the weekly
// figures added as the Data Entry adds them, the season totals replacing
// the old ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "books/stat_import.h"
#include "books/team_forms.h"
#include "season/calendar.h"
#include "support/paths.h"

namespace q {
namespace {

// Parses the text and gives back only the refusals, worded as the user reads them and in the order
// the parser found them. The parsed rows and the return value are dropped, so an empty list is
// what stands for an accepted file.
std::vector<std::string> Refusals(const std::string& csv, ImportKind kind = ImportKind::Weekly) {
  std::vector<ImportRow> rows;
  std::vector<ImportRefusal> refusals;
  ParseImport(csv, kind, rows, refusals);
  std::vector<std::string> out;
  for (const ImportRefusal& r : refusals) out.push_back(RefusalText(r));
  return out;
}

TEST(BooksImport, RefusalsNameTheLineAndTheColumn) {
  const std::string header = "team,rush_for,pass_for,rush_against,pass_against\n";
  struct Case {
    std::string csv;
    std::vector<std::string> refusals;
  };
  const Case cases[] = {
      {header + "1,100,200,110,210\nAtlantis,1,2,3,4\n",
       {"line 3, column 1 (team): \"Atlantis\" is not a team; did you mean Atlanta (6)? "
        "(--teams lists every name taken)"}},
      {header + "29,1,2,3,4\n",
       {"line 2, column 1 (team): \"29\" is not a team: the teams are numbered 1 to 28"}},
      {header + "ny gnts,1,2,3,4\n2,1,2,3,4\nNY Gnts,1,2,3,4\n",
       {"line 4, column 1 (team): NY Gnts is already on line 2"}},
      {header + "1,100,,110,210\n", {"line 2, column 3 (pass_for): the figure is missing"}},
      {header + "1,100,200,110\n", {"line 2, column 5 (pass_against): the figure is missing"}},
      {header + "1,100,abc,110,210\n", {"line 2, column 3 (pass_for): \"abc\" is not a number"}},
      {header + "1,100,200,-5,210\n2,12.5,1,1,1\n3,10000,1,1,1\n",
       {"line 2, column 4 (rush_against): -5 is outside what the Data Entry takes: a whole "
        "number 0 to 9999",
        "line 3, column 2 (rush_for): 12.5 is not a whole number (the Data Entry takes a whole "
        "number 0 to 9999)",
        "line 4, column 2 (rush_for): 10000 is outside what the Data Entry takes: a whole number "
        "0 to 9999"}},
      {header + "1,1,2,3,4,5\n", {"line 2, column 6: more fields than the header names"}},
      {"team,rush_for,pass_for,rush_against,pass_against,points_for\n1,1,2,3,4,5\n",
       {"line 1, column 6 (points_for): \"points_for\" is not a column of this import (weekly "
        "figures); points are imported with --totals"}},
      {"team,rush_for,rush_for,rush_against,pass_against\n",
       {"line 1, column 3 (rush_for): the column is named twice",
        "line 1: the header lacks the column pass_for"}},
      // A quoted field over two lines: the next record's line is counted on.
      {header + "\"San\nFrancisco\",1,2,3,4\n2,1,x,3,4\n",
       {"line 2, column 1 (team): \"San\\x0AFrancisco\" is not a team; did you mean San "
        "Francisco (1)? (--teams lists every name taken)",
        "line 4, column 3 (pass_for): \"x\" is not a number"}},
      {header + "1,\"100,2,3,4\n", {"line 2: a quoted field is not closed"}},
      {"", {"line 1: the file holds no header line and no team"}},
      {header, {"line 1: the file names no team"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Refusals(c.csv), c.refusals) << c.csv;

  // With --totals the points are columns, and all six must be there.
  EXPECT_EQ(Refusals(header + "1,1,2,3,4\n", ImportKind::Totals),
            (std::vector<std::string>{"line 1: the header lacks the column points_for",
                                      "line 1: the header lacks the column points_against"}));
}

// What spreadsheets and other systems write: lines ended by a bare CR, blank
// rows as commas alone, UTF-16; and text of the file with control
// characters, shown so that a refusal stays one readable line.
TEST(BooksImport, FilesAsOtherProgramsWriteThem) {
  std::vector<ImportRow> rows;
  std::vector<ImportRefusal> refusals;
  ASSERT_TRUE(ParseImport(
      "team,rush_for,pass_for,rush_against,pass_against\r1,10,20,30,40\r,,,,\r , ,\r2,1,2,3,4\r",
      ImportKind::Weekly, rows, refusals))
      << (refusals.empty() ? "" : RefusalText(refusals[0]));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].line, 2);
  EXPECT_EQ(rows[0].figures, (std::array<int, 6>{10, 20, 30, 40, 0, 0}));
  EXPECT_EQ(rows[1].line, 5);
  EXPECT_EQ(rows[1].team, 2);

  const std::string header = "team,rush_for,pass_for,rush_against,pass_against\n";
  EXPECT_EQ(Refusals(header + "1,1,2,3,4\r2,1,x,3,4\r"),
            std::vector<std::string>{"line 3, column 3 (pass_for): \"x\" is not a number"});
  EXPECT_EQ(Refusals(header + "\x1B]0;owned\x07\x1B[2J,1,2,3,4\n"),
            std::vector<std::string>{
                "line 2, column 1 (team): \"\\x1B]0;owned\\x07\\x1B[2J\" is not a team "
                "(--teams lists every name taken)"});
  EXPECT_EQ(Refusals(header + std::string("1,1,2\0,3,4\n", 11)),
            std::vector<std::string>{"line 2, column 3 (pass_for): \"2\\x00\" is not a number"});
  // C1 controls raw and as UTF-8, a line break that would fake a line of
  // its own, and a long field cut at 80 characters.
  EXPECT_EQ(
      Refusals(header + "1,\xC2\x9B"
                        "2J,\x9B"
                        "2J,3,4\n"),
      (std::vector<std::string>{"line 2, column 2 (rush_for): \"\\xC2\\x9B2J\" is not a number",
                                "line 2, column 3 (pass_for): \"\\x9B"
                                "2J\" is not a number"}));
  EXPECT_EQ(Refusals(header + "\"\nquentaro-import: 28 team(s) written\",1,2,3,4\n"),
            std::vector<std::string>{"line 2, column 1 (team): \"\\x0Aquentaro-import: 28 team(s) "
                                     "written\" is not a team (--teams lists every name taken)"});
  EXPECT_EQ(Refusals(header + "1," + std::string(10000, '7') + "x,2,3,4\n"),
            std::vector<std::string>{"line 2, column 2 (rush_for): \"" + std::string(80, '7') +
                                     "...\" is not a number"});
  EXPECT_EQ(
      Refusals(std::string(5000, 'h') + "\x1B,team,rush_for,pass_for,rush_against,pass_against\n"),
      std::vector<std::string>{"line 1, column 1 (" + std::string(80, 'h') + "...): \"" +
                               std::string(80, 'h') +
                               "...\" is not a column of this import (weekly figures)"});
  EXPECT_EQ(Refusals(std::string("\xFF\xFEt\0e\0a\0m\0", 10)),
            std::vector<std::string>{
                "line 1: the file is UTF-16 text: save it as UTF-8 or plain text CSV"});
}

// Spreadsheets set to a decimal comma write semicolons; others write tabs;
// Excel may name the separator on a first line of its own.
TEST(BooksImport, SemicolonsTabsAndExcelsSeparatorLine) {
  struct Case {
    std::string csv;
    int firstLine;  // of the first team
  };
  const Case read[] = {
      {"team;rush_for;pass_for;rush_against;pass_against\r\n7;10;20;30;40\r\n", 2},
      {"team\trush_for\tpass_for\trush_against\tpass_against\n7\t10\t20\t30\t40\n", 2},
      {"sep=,\r\nteam,rush_for,pass_for,rush_against,pass_against\r\n7,10,20,30,40\r\n", 3},
      {"\xEF\xBB\xBFsep=;\nteam;rush_for;pass_for;rush_against;pass_against\n7;10;20;30;40\n", 3},
      {"SEP=\t\nteam\trush_for\tpass_for\trush_against\tpass_against\n7\t10\t20\t30\t40\n", 3},
      // A stray tab after the header: the commas alone split it into the
      // columns.
      {"team,rush_for,pass_for,rush_against,pass_against\t\n7,10,20,30,40\n", 2},
  };
  for (const Case& c : read) {
    std::vector<ImportRow> rows;
    std::vector<ImportRefusal> refusals;
    ASSERT_TRUE(ParseImport(c.csv, ImportKind::Weekly, rows, refusals))
        << c.csv << (refusals.empty() ? "" : RefusalText(refusals[0]));
    ASSERT_EQ(rows.size(), 1u) << c.csv;
    EXPECT_EQ(rows[0].line, c.firstLine) << c.csv;
    EXPECT_EQ(rows[0].team, 7) << c.csv;
    EXPECT_EQ(rows[0].figures, (std::array<int, 6>{10, 20, 30, 40, 0, 0})) << c.csv;
  }

  EXPECT_EQ(Refusals("team,rush_for;pass_for,rush_against;pass_against\n1,1,2,3,4\n"),
            std::vector<std::string>{
                "line 1: the header holds commas and semicolons, and which of them separates the "
                "columns is unclear: save the file with one of them, or name it on a first line "
                "such as sep=;"});
  EXPECT_EQ(Refusals("sep=|\nteam|rush_for|pass_for|rush_against|pass_against\n"),
            std::vector<std::string>{"line 1: \"sep=|\" names a separator the import does not "
                                     "read (a comma, a semicolon or a tab)"});
  // A decimal comma is a number, but not a whole one; the sep line counts.
  EXPECT_EQ(Refusals("sep=;\nteam;rush_for;pass_for;rush_against;pass_against\n1;152,0;2;3;4\n"),
            std::vector<std::string>{"line 3, column 2 (rush_for): 152,0 is not a whole number "
                                     "(the Data Entry takes a whole number 0 to 9999)"});
  EXPECT_EQ(Refusals("team,rush_for,pass_for,rush_against,pass_against\n1,152.0,2,3,4\n"),
            std::vector<std::string>{"line 2, column 2 (rush_for): 152.0 is not a whole number "
                                     "(the Data Entry takes a whole number 0 to 9999)"});
}

// The names other programs give the teams, from the one table; a name that
// is none of them gets the nearest, and a name two teams share is refused.
TEST(BooksImport, TeamsByTheirUsualNames) {
  const std::pair<const char*, int> taken[] = {{"New York Giants", 7},
                                               {"giants", 7},
                                               {"NYG", 7},
                                               {"ny  gnts", 7},
                                               {"NY Jets", 10},
                                               {"SF", 1},
                                               {"49ers", 1},
                                               {"San Francisco", 1},
                                               {"Green Bay", 16},
                                               {"GNB", 16},
                                               {"LA Raiders", 18},
                                               {"Los Angeles Rams", 11},
                                               {"Phoenix Cardinals", 8},
                                               {"KC", 28},
                                               {"kansas city chiefs", 28},
                                               {"28", 28},
                                               {"07", 7},
                                               {"Bucs", 20},
                                               {"WSH", 23},
                                               {"NO", 27}};
  for (const auto& [name, team] : taken) EXPECT_EQ(MatchTeam(name).team, team) << name;

  for (int t = 1; t <= 28; ++t) EXPECT_EQ(MatchTeam(TeamName(t)).team, t) << t;

  const std::string header = "team,rush_for,pass_for,rush_against,pass_against\n";
  EXPECT_EQ(Refusals(header + "NY Giantz,1,2,3,4\nNew York,1,2,3,4\nLA,1,2,3,4\nXyzzy,1,2,3,4\n"
                              "San Fran,1,2,3,4\n"),
            (std::vector<std::string>{
                "line 2, column 1 (team): \"NY Giantz\" is not a team; did you mean NY Gnts "
                "(7)? (--teams lists every name taken)",
                "line 3, column 1 (team): \"New York\" is two teams: NY Gnts (7) or NY Jts "
                "(10); name the one meant",
                "line 4, column 1 (team): \"LA\" is two teams: LA Rms (11) or LA Rdrs (18); "
                "name the one meant",
                "line 5, column 1 (team): \"Xyzzy\" is not a team (--teams lists every name "
                "taken)",
                "line 6, column 1 (team): \"San Fran\" is not a team; did you mean San "
                "Francisco (1)? (--teams lists every name taken)"}));
  // A file of a hundred mistakes is no slip of the keyboard: no more
  // suggestions after them.
  std::string many = header;
  for (int i = 0; i < 100; ++i) many += "Xyzzy,1,2,3,4\n";
  EXPECT_EQ(Refusals(many + "NY Giantz,1,2,3,4\n").back(),
            "line 102, column 1 (team): \"NY Giantz\" is not a team (--teams lists every name "
            "taken)");
  // Two names of one team on two lines are the same team twice.
  EXPECT_EQ(Refusals(header + "Giants,1,2,3,4\nNYG,1,2,3,4\n"),
            std::vector<std::string>{"line 3, column 1 (team): NY Gnts is already on line 2"});

  // --teams lists every form the matcher takes, each on its team's line.
  const std::string list = TeamFormsText();
  EXPECT_NE(list.find(" 7  NY Gnts        New York Giants, NY Giants, Giants, NYG\n"),
            std::string::npos)
      << list;
  EXPECT_NE(list.find("    New York, NY: NY Gnts or NY Jts\n"), std::string::npos) << list;
}

TEST(BooksImport, WeeklyFiguresAddAndTotalsReplace) {
  test::PlayFolder folder;
  FootballFile f;
  ASSERT_TRUE(OpenFootballFile(f, folder.File("FOOTBALL.DAT")));
  TeamRecord before = ReadTeamRecord(f, 1);
  // No import column carries this text, so it must come through the weekly import unchanged.
  before.atsText = "3-2-0   ";
  // The figures stand in the order rush_for, pass_for, rush_against, pass_against, then points for
  // and against. The two halves are chosen to show the rounding: 120.5 goes down to 120 and 87.5
  // up to 88, each to the even neighbour.
  before.stats = {120.5f, 200, 87.5f, 300, 21, 14};
  WriteTeamRecord(f, 1, before);

  std::vector<ImportRow> rows;
  std::vector<ImportRefusal> refusals;
  // The columns are found by name, whatever their order, case or padding, and the lines may end in
  // CR LF. Here rush_for is the fourth field, 85, and rush_against the first, 5, so a parser that
  // went by position would add them to the wrong totals.
  ASSERT_TRUE(
      ParseImport("Rush_Against, team ,pass_for,rush_for,pass_against\r\n"
                  "5,San Francisco,7,85,0\r\n",
                  ImportKind::Weekly, rows, refusals));
  std::vector<TeamChange> changes;
  // PlanImport works out the new totals from the record now in the file, and ApplyImport writes
  // them. The figures expected below are 120 + 85 = 205, 200 + 7 = 207, 88 + 5 = 93 and 300 + 0 =
  // 300.
  ASSERT_TRUE(PlanImport(f, ImportKind::Weekly, rows, changes, refusals));
  ApplyImport(f, changes);
  TeamRecord after = ReadTeamRecord(f, 1);
  // Stored totals rounded as the form rounds them (120.5 -> 120, 87.5 -> 88);
  // the points stay as they were.
  EXPECT_EQ(after.stats, (std::array<float, 6>{205, 207, 93, 300, 21, 14}));
  EXPECT_EQ(after.atsText, "3-2-0   ");
  // The table shows old and new side by side for each figure, and the old ones appear already
  // rounded, so 120.5 reads as 120.
  EXPECT_NE(ChangeTable(ImportKind::Weekly, changes)
                .find("San Francisco   120   205   200   207    88    93   300   300"),
            std::string::npos)
      << ChangeTable(ImportKind::Weekly, changes);

  ASSERT_TRUE(
      ParseImport("team,rush_for,pass_for,rush_against,pass_against,points_for,"
                  "points_against\n1,1000,2000,900,1800,0,150\n",
                  ImportKind::Totals, rows, refusals));
  ASSERT_TRUE(PlanImport(f, ImportKind::Totals, rows, changes, refusals));
  ApplyImport(f, changes);
  // Nothing of the weekly result is left, and a 0 in the file replaces too: the points for go from
  // 21 to 0.
  EXPECT_EQ(ReadTeamRecord(f, 1).stats, (std::array<float, 6>{1000, 2000, 900, 1800, 0, 150}));

  // A weekly total the file's form cannot hold is refused, naming the line.
  ASSERT_TRUE(ParseImport("team,rush_for,pass_for,rush_against,pass_against\n\n1,9999,0,0,0\n",
                          ImportKind::Weekly, rows, refusals));
  TeamRecord big = ReadTeamRecord(f, 1);
  big.stats[0] = 30000;
  WriteTeamRecord(f, 1, big);
  EXPECT_FALSE(PlanImport(f, ImportKind::Weekly, rows, changes, refusals));
  ASSERT_EQ(refusals.size(), 1u);
  EXPECT_EQ(RefusalText(refusals[0]),
            "line 3 (rush_for): the new rush_for total 39999 is beyond the file's 32767");
}

}  // namespace
}  // namespace q
