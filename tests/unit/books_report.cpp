// The report's figures on the small fixture season of books_fixture.h,
// against numbers worked out by hand, and the three forms laid out from them.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "books/csv.h"
#include "books/ledger.h"
#include "books/report_figures.h"
#include "books/report_output.h"
#include "support/paths.h"
#include "unit/books_fixture.h"

namespace q {
namespace {

struct Loaded {
  std::vector<LedgerGame> games;
  std::vector<LedgerWeek> weeks;
};

Loaded LoadFixture(const test::TempFolder& dir) {
  Loaded out;
  Ledger ledger;
  std::string error;
  EXPECT_EQ(ledger.Open(dir.File("SEASON.DB"), error), LedgerStatus::Ok) << error;
  EXPECT_TRUE(test::WriteReportFixture(ledger, error)) << error;
  ledger.Close();
  // The report reads the file as the tool does.
  EXPECT_EQ(ledger.OpenForReading(dir.File("SEASON.DB"), error), LedgerStatus::Ok) << error;
  EXPECT_TRUE(ledger.ReadGames(out.games, error)) << error;
  EXPECT_TRUE(ledger.ReadWeeks(out.weeks, error)) << error;
  return out;
}

Record R(int w, int l, int t) {
  Record r;
  r.won = w;
  r.lost = l;
  r.tied = t;
  return r;
}

TEST(BooksReport, FiguresOfTheFixtureSeason) {
  test::TempFolder dir;
  Loaded l = LoadFixture(dir);
  ASSERT_EQ(l.games.size(), 7u);
  const ReportFigures f = ComputeReport(l.games, l.weeks);

  EXPECT_EQ(f.games, 7);
  EXPECT_EQ(f.reviewed, 6);
  ASSERT_EQ(f.weeks.size(), 2u);
  // Week 1 at 10 %: +100 won, 50 lost costs 55; week 2 at 0 %: +80, -40.
  const WeekLine& w1 = f.weeks[0];
  EXPECT_EQ(w1.sunday, "1993-09-05");
  EXPECT_EQ(w1.games, 3);
  EXPECT_EQ(w1.bets, R(1, 1, 0));
  EXPECT_DOUBLE_EQ(w1.staked, 150);
  EXPECT_DOUBLE_EQ(w1.pl, 45);
  EXPECT_DOUBLE_EQ(w1.cumulative, 45);
  EXPECT_EQ(w1.picks, R(1, 1, 0));  // the no-play push counts for no pick
  const WeekLine& w2 = f.weeks[1];
  EXPECT_EQ(w2.games, 4);
  EXPECT_EQ(w2.reviewed, 3);
  EXPECT_EQ(w2.bets, R(1, 1, 0));  // the unreviewed $30 is not settled
  EXPECT_DOUBLE_EQ(w2.pl, 40);
  EXPECT_DOUBLE_EQ(w2.cumulative, 85);
  EXPECT_EQ(w2.picks, R(1, 1, 1));
  EXPECT_EQ(ShareText(w2.picks.Share()), "50.0");

  EXPECT_EQ(f.bets, R(2, 2, 0));
  EXPECT_DOUBLE_EQ(f.staked, 270);
  EXPECT_DOUBLE_EQ(f.pl, 85);

  // Each way of picking on the six reviewed games.
  EXPECT_EQ(f.season.picks, R(2, 2, 1));
  EXPECT_EQ(f.season.pointsYard, R(2, 2, 1));   // lands on the spread in 1/3: no side
  EXPECT_EQ(f.season.sumAverages, R(2, 2, 2));  // takes the home side in 1/3: a push
  EXPECT_EQ(f.season.home, R(2, 2, 2));
  EXPECT_EQ(f.season.favourite, R(1, 2, 2));  // no favourite at the pick 'em of 2/2
  EXPECT_EQ(f.season.underdog, R(2, 1, 2));

  std::map<int, Record> ats;
  for (const TeamLine& t : f.teams) ats[t.team] = t.ats;
  ASSERT_EQ(f.teams.size(), 28u);
  EXPECT_EQ(f.teams.front().name, "Atlanta");  // conference order
  const std::map<int, Record> expected = {
      {1, R(1, 0, 0)},  {2, R(0, 1, 0)},  {3, R(1, 0, 0)},  {4, R(0, 1, 0)},  {5, R(0, 0, 1)},
      {6, R(0, 0, 1)},  {7, R(0, 0, 1)},  {8, R(0, 0, 1)},  {9, R(0, 1, 0)},  {10, R(1, 0, 0)},
      {11, R(0, 1, 0)}, {12, R(1, 0, 0)}, {13, R(0, 0, 0)}, {14, R(0, 0, 0)}, {28, R(0, 0, 0)}};
  for (const auto& [team, r] : expected) EXPECT_EQ(ats[team], r) << "team " << team;

  EXPECT_EQ(f.bestWeek, 1);
  EXPECT_EQ(f.worstWeek, 2);
}

// A ledger whose weeks table was emptied: each week still shows the
// vigorish its games were played at, and no Sunday.
TEST(BooksReport, WeeksWithoutTheirRows) {
  test::TempFolder dir;
  Loaded l = LoadFixture(dir);
  const ReportFigures f = ComputeReport(l.games, {});
  ASSERT_EQ(f.weeks.size(), 2u);
  EXPECT_DOUBLE_EQ(f.weeks[0].vigorish, 0.1);
  EXPECT_DOUBLE_EQ(f.weeks[1].vigorish, 0);
  EXPECT_DOUBLE_EQ(f.pl, 85);
  const std::string html = ReportHtml(f, "SEASON.DB");
  EXPECT_NE(html.find("<td class=\"n\">1</td><td>-</td><td class=\"n\">3</td>"
                      "<td class=\"n\">10 %</td>"),
            std::string::npos);
  EXPECT_NE(html.find("<td>Week 1 (-)</td>"), std::string::npos);
  EXPECT_NE(ReportText(f, "SEASON.DB", false).find("BEST WEEK:  week 1 (-) +$45.00"),
            std::string::npos);
}

TEST(BooksReport, MethodsAndShares) {
  // The side of a method: its margin against the spread margin.
  EXPECT_EQ(MethodSide(20, 27, -3), Side::Home);      // 7 > 3
  EXPECT_EQ(MethodSide(20, 27, -7), Side::None);      // 7 = 7
  EXPECT_EQ(MethodSide(24, 20, 2.5), Side::Visitor);  // -4 < -2.5
  EXPECT_EQ(MethodSide(21, 20, 0), Side::Visitor);
  // Shares are cut as the review cuts them.
  EXPECT_EQ(ShareText(2.0 / 3), "66.6");
  EXPECT_EQ(ShareText(7.0 / 10), "70.0");
  EXPECT_EQ(ShareText(1.0), "100.0");
  EXPECT_EQ(BreakEvenText(), "52.4");  // 11/21 = 52.38...
  EXPECT_EQ(ShareText(std::nullopt), "-");
  EXPECT_EQ(MoneyText(1234.5), "+$1,234.50");
  EXPECT_EQ(MoneyText(-16.5), "-$16.50");
  EXPECT_EQ(MoneyText(-0.001), "$0.00");
}

TEST(BooksReport, EveryFormShowsTheSameFigures) {
  test::TempFolder dir;
  Loaded l = LoadFixture(dir);
  const ReportFigures f = ComputeReport(l.games, l.weeks);

  const std::string text = ReportText(f, "SEASON.DB", true);
  for (const char* piece : {"+$45.00", "+$85.00", "QUENTARO's picks", "2-2-1",
                            "Always the favourite", "BEST WEEK:  week 1 (1993-09-05) +$45.00",
                            "WORST WEEK: week 2 (1993-09-12) +$40.00", "\u2588"})
    EXPECT_NE(text.find(piece), std::string::npos) << piece;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    std::string line = text.substr(start, end - start);
    // Columns, not bytes: the block characters take three bytes each.
    size_t columns = 0;
    for (unsigned char c : line) columns += (c & 0xC0) != 0x80;
    EXPECT_LE(columns, 80u) << line;
    start = end + 1;
  }
  EXPECT_EQ(ReportText(f, "SEASON.DB", false).find("\u2588"), std::string::npos);

  const std::string html = ReportHtml(f, "SEASON.DB");
  for (const char* piece :
       {"<tr data-week=\"1\" data-pl=\"45.00\" data-cumulative=\"45.00\"",
        "data-line=\"sum-averages\" data-won=\"2\" data-lost=\"2\" data-tied=\"2\"",
        "<tr id=\"best-week\" data-week=\"1\" data-pl=\"45.00\"", "id=\"chart-pl\"",
        "id=\"chart-picks\"", "default-src 'none'"})
    EXPECT_NE(html.find(piece), std::string::npos) << piece;
  for (const char* banned : {"<script", "http://", "https://", "src="})
    EXPECT_EQ(html.find(banned), std::string::npos) << banned;

  // CSV: the header and one record per game, back through the reader.
  std::vector<CsvRecord> records;
  std::string error;
  ASSERT_TRUE(ParseCsv(ReportCsv(l.games), records, error)) << error;
  ASSERT_EQ(records.size(), 8u);
  EXPECT_EQ(records[0].fields, GamesColumns());
  const std::vector<std::string>& second = records[2].fields;  // week 1, game 2
  std::map<std::string, std::string> row;
  for (size_t i = 0; i < second.size(); ++i) row[GamesColumns()[i]] = second[i];
  EXPECT_EQ(row["spread"], "2.5");
  EXPECT_EQ(row["pick"], "visitor");
  EXPECT_EQ(row["bet_pl"], "-55");
  EXPECT_EQ(row["vigorish"], "0.1");
  EXPECT_EQ(row["ats"], "home");
  EXPECT_EQ(records[7].fields[GamesColumns().size() - 1], "");  // not reviewed: NULL
}

TEST(BooksCsv, QuotingBothWays) {
  EXPECT_EQ(CsvField("plain"), "plain");
  EXPECT_EQ(CsvField("a,b"), "\"a,b\"");
  EXPECT_EQ(CsvField("say \"hi\""), "\"say \"\"hi\"\"\"");
  EXPECT_EQ(CsvLine({"x", "two\nlines", ""}), "x,\"two\nlines\",\r\n");

  std::vector<CsvRecord> r;
  std::string error;
  ASSERT_TRUE(ParseCsv("\xEF\xBB\xBFteam,\"a \"\"b\"\"\"\r\n\r\n1,\"x\ny\"\n2,\n", r, error));
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].fields, (std::vector<std::string>{"team", "a \"b\""}));
  EXPECT_EQ(r[1].line, 3);  // the blank line 2 is passed over
  EXPECT_EQ(r[1].fields[1], "x\ny");
  EXPECT_EQ(r[2].line, 5);  // the quoted line break counted
  EXPECT_EQ(r[2].fields, (std::vector<std::string>{"2", ""}));

  EXPECT_FALSE(ParseCsv("a,b\n1,\"open\n2,3\n", r, error));
  EXPECT_EQ(error, "line 2: a quoted field is not closed");
  EXPECT_FALSE(ParseCsv("a\n\"x\"y\n", r, error));
  EXPECT_EQ(error, "line 2: text after a closing quote");
  EXPECT_FALSE(ParseCsv("a\nx\"y\n", r, error));
  EXPECT_EQ(error, "line 2: a quote inside a field that is not quoted");
}

}  // namespace
}  // namespace q
