// The report's figures on the small fixture season of books_fixture.h,
// against numbers worked out by hand, and the three forms laid out from them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

#include "books/csv.h"
#include "books/ledger.h"
#include "books/report_columns.h"
#include "books/report_figures.h"
#include "books/report_opinions.h"
#include "books/report_output.h"
#include "books/report_reader.h"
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
  EXPECT_TRUE(ReadReportRows(dir.File("SEASON.DB"), out.games, out.weeks, error)) << error;
  std::vector<LedgerGame> games;
  EXPECT_TRUE(ledger.ReadGames(games, error)) << error;
  EXPECT_EQ(out.games, games);  // the same rows as the ledger's own reader
  return out;
}

// The opinions on the fixture, the ratings from the shipped 1992STAT.DAT.
OpinionFigures Opinions(const Loaded& l) {
  return ComputeOpinions(test::SeasonDataDir() + "/1992STAT.DAT", l.games);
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
  EXPECT_DOUBLE_EQ(w1.risked, 165);  // $110 and $55 at 10 %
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
  EXPECT_DOUBLE_EQ(f.risked, 285);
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
  const std::string html = ReportHtml(f, Opinions(l), "SEASON.DB");
  EXPECT_NE(html.find("<td class=\"n\">1</td><td class=\"date\">-</td><td class=\"n\">3</td>"
                      "<td class=\"n\">10 %</td>"),
            std::string::npos);
  EXPECT_NE(html.find("<td>Week 1 (-)</td>"), std::string::npos);
  EXPECT_NE(ReportText(f, Opinions(l), "SEASON.DB", false).find("BEST WEEK:  week 1 (-) +$45.00"),
            std::string::npos);
}

TEST(BooksReport, MethodsAndShares) {
  // The side of a method: its margin against the spread margin.
  EXPECT_EQ(MethodSide(20, 27, -3), Side::Home);      // 7 > 3
  EXPECT_EQ(MethodSide(20, 27, -7), Side::None);      // 7 = 7
  EXPECT_EQ(MethodSide(24, 20, 2.5), Side::Visitor);  // -4 < -2.5
  EXPECT_EQ(MethodSide(21, 20, 0), Side::Visitor);
  // Every percentage of the report is rounded to the tenth, halves away
  // from zero, a record's share as its verdict's percent.
  const std::tuple<int, int, const char*> records[] = {
      {2, 1, "66.7"}, {7, 3, "70.0"},  {11, 10, "52.4"}, {1047, 953, "52.4"},
      {1, 15, "6.3"}, {1, 0, "100.0"}, {0, 4, "0.0"}};
  const auto percent =
      std::find_if(VerdictColumns().begin(), VerdictColumns().end(),
                   [](const auto& c) { return c.heading == std::string("Won %"); });
  ASSERT_NE(percent, VerdictColumns().end());
  for (const auto& [won, lost, shown] : records) {
    VerdictRow row;
    row.percent = 100.0 * won / (won + lost);
    EXPECT_EQ(ShareText(R(won, lost, 0).Share()), shown) << won << "-" << lost;
    EXPECT_EQ(percent->cell(row), shown) << won << "-" << lost;
  }
  EXPECT_EQ(PercentText(-4.45), "-4.5");
  EXPECT_EQ(PercentText(-0.04), "0.0");
  EXPECT_EQ(PercentText(0.05), "0.1");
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

  const std::string text = ReportText(f, Opinions(l), "SEASON.DB", true);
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
  EXPECT_EQ(ReportText(f, Opinions(l), "SEASON.DB", false).find("\u2588"), std::string::npos);

  const std::string html = ReportHtml(f, Opinions(l), "SEASON.DB");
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
  const OpinionFigures o = Opinions(l);
  ASSERT_TRUE(ParseCsv(ReportCsv(l.games, l.weeks, o.elo, o.chances), records, error)) << error;
  ASSERT_EQ(records.size(), 8u);
  EXPECT_EQ(records[0].fields, ReportCsvColumns());
  // The ledger's columns first, in its order.
  EXPECT_TRUE(std::equal(GamesColumns().begin(), GamesColumns().end(), records[0].fields.begin()));
  const std::vector<std::string>& second = records[2].fields;  // week 1, game 2
  std::map<std::string, std::string> row;
  for (size_t i = 0; i < second.size(); ++i) row[ReportCsvColumns()[i]] = second[i];
  EXPECT_EQ(row["sunday"], "1993-09-05");
  EXPECT_EQ(row["spread"], "2.5");
  EXPECT_EQ(row["pick"], "visitor");
  EXPECT_EQ(row["bet_pl"], "-55");
  EXPECT_EQ(row["vigorish"], "0.1");
  EXPECT_EQ(row["ats"], "home");
  EXPECT_EQ(records[7].fields[GamesColumns().size() - 1], "");  // not reviewed: NULL
}

Money M(int w, int l, int t, double risked, double pl) {
  Money m;
  m.bets = R(w, l, t);
  m.risked = risked;
  m.pl = pl;
  return m;
}

void ExpectMoney(const Money& got, const Money& want, const char* what) {
  EXPECT_EQ(got.bets, want.bets) << what;
  EXPECT_DOUBLE_EQ(got.risked, want.risked) << what;
  EXPECT_DOUBLE_EQ(got.pl, want.pl) << what;
}

// The four settled bets of the fixture: $100 on San Francisco -3 (home,
// favourite) +100 and $50 on Denver with Indianapolis +2.5 (visitor,
// favourite) -55 in week 1 at 10 % vigorish, so risking $110 and $55; $80
// on NY Jts at a pick 'em (visitor, neither) +80 and $40 on LA Rms -1
// (home, favourite) -40 in week 2 at 0 %. Every Under/Over is 41 against
// totals of 41, 41, 47, 45, 23 and 37.
TEST(BooksReport, ABettorsFigures) {
  test::TempFolder dir;
  Loaded l = LoadFixture(dir);
  const ReportFigures f = ComputeReport(l.games, l.weeks);
  EXPECT_EQ(RoiText(f.Roi()), "+29.8 %");           // 85 / 285
  EXPECT_EQ(RoiText(f.weeks[0].Roi()), "+27.3 %");  // 45 / 165
  EXPECT_EQ(RoiText(f.weeks[1].Roi()), "+33.3 %");  // 40 / 120
  ExpectMoney(f.sides.home, M(1, 1, 0, 150, 60), "home");
  ExpectMoney(f.sides.visitor, M(1, 1, 0, 135, 25), "visitor");
  ExpectMoney(f.sides.favourite, M(1, 2, 0, 205, 5), "favourite");
  ExpectMoney(f.sides.underdog, M(0, 0, 0, 0, 0), "underdog");
  EXPECT_EQ(RoiText(f.sides.home.Roi()), "+40.0 %");
  EXPECT_EQ(RoiText(f.sides.underdog.Roi()), "-");
  // In conference order: LA Rms and San Francisco, then Denver and NY Jts.
  ASSERT_EQ(f.teamBets.size(), 4u);
  const int teams[] = {11, 1, 4, 10};
  const Money money[] = {M(0, 1, 0, 40, -40), M(1, 0, 0, 110, 100), M(0, 1, 0, 55, -55),
                         M(1, 0, 0, 80, 80)};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(f.teamBets[i].team, teams[i]);
    ExpectMoney(f.teamBets[i].money, money[i], f.teamBets[i].name.c_str());
  }
  EXPECT_EQ(RoiText(f.teamBets[2].money.Roi()), "-100.0 %");  // all it risked, no more
  EXPECT_EQ(f.totals, (TotalsRecord{2, 2, 2}));
  EXPECT_EQ(TotalGrade(41, 20, 22), 'O');
  EXPECT_EQ(TotalGrade(41, 20, 21), 'P');
  EXPECT_EQ(RoiText(-0.0004), "0.0 %");

  const std::string html = ReportHtml(f, Opinions(l), "SEASON.DB");
  for (const char* piece : {"<tr data-side=\"favourite\" data-risked=\"205.00\" data-pl=\"5.00\"",
                            "<tr data-team=\"4\" data-risked=\"55.00\" data-pl=\"-55.00\"",
                            "data-over=\"2\" data-under=\"2\" data-push=\"2\"",
                            "data-start=\"0.00\"", "data-roi=\"0.3333\""})
    EXPECT_NE(html.find(piece), std::string::npos) << piece;
}

TEST(BooksReport, CsvCellsASpreadsheetReadsAsText) {
  const std::pair<const char*, const char*> cells[] = {
      {"=cmd|' /C calc'!A0", "'=cmd|' /C calc'!A0"},
      {"+1+1", "'+1+1"},
      {"-1+1", "'-1+1"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"\tx", "'\tx"},
      {"\r=1", "'\r=1"},
      {"-", "'-"},
      {"-inf", "'-inf"},
      {"-110", "-110"},
      {"-3.5", "-3.5"},
      {"+2.5", "+2.5"},
      {"-1e3", "-1e3"},
      {"1993-09-05", "1993-09-05"},
      {"", ""},
  };
  for (const auto& [cell, shown] : cells) EXPECT_EQ(SpreadsheetCell(cell), shown) << cell;

  std::vector<LedgerGame> games(1);
  games[0].week = games[0].game = games[0].visitor = 1;
  games[0].home = 2;
  games[0].spread = -3;
  games[0].savedAt = "=HYPERLINK(\"http://x\",\"y\")";
  std::vector<CsvRecord> records;
  std::string error;
  ASSERT_TRUE(ParseCsv(ReportCsv(games, {{1, "@now", 0, {}, {}}}, EloFigures{}, ChanceFigures{}),
                       records, error))
      << error;
  std::map<std::string, std::string> row;
  for (size_t i = 0; i < records[1].fields.size(); ++i)
    row[ReportCsvColumns()[i]] = records[1].fields[i];
  EXPECT_EQ(row["saved_at"], "'=HYPERLINK(\"http://x\",\"y\")");
  EXPECT_EQ(row["sunday"], "'@now");
  EXPECT_EQ(row["spread"], "-3");
}

// A ledger whose texts are far longer than any the program writes, with
// escape sequences in them, and a text where a number belongs: the report
// keeps a short piece of each, and the text shows its control characters.
TEST(BooksReport, OversizedAndHostileTextsAreCut) {
  test::TempFolder dir;
  Loaded l = LoadFixture(dir);
  const std::string db = dir.File("SEASON.DB");
  // 3 MiB of text, beyond what SQLite loads whole for the report.
  ASSERT_TRUE(test::Exec(db,
                         "UPDATE games SET saved_at = '\u00e9' || hex(zeroblob(1572864)) "
                         "WHERE week = 1 AND game = 1;"
                         "UPDATE games SET hfa = 'three' WHERE week = 1 AND game = 2;"
                         "UPDATE weeks SET sunday = char(27) || '[2J' || char(155) || "
                         "'2J' WHERE week = 2;"));
  std::string error;
  ASSERT_TRUE(ReadReportRows(db, l.games, l.weeks, error)) << error;
  ASSERT_EQ(l.games.size(), 7u);
  EXPECT_EQ(l.games[0].savedAt, "\u00e9" + std::string(kReportTextBytes - 2, '0') + "...");
  EXPECT_EQ(l.games[1].hfa, 0);
  EXPECT_EQ(l.games[1].reviewedAt, "2024-01-02T12:00:00Z");
  EXPECT_EQ(l.weeks[1].sunday, "\x1b[2J\u009b2J");

  // Cut inside a character: the whole character goes.
  ASSERT_TRUE(test::Exec(db,
                         "UPDATE games SET saved_at = 'a' || replace(hex(zeroblob(40)), "
                         "'00', '\u00e9') WHERE week = 1 AND game = 1;"));
  ASSERT_TRUE(ReadReportRows(db, l.games, l.weeks, error)) << error;
  std::string cut = "a";
  while (cut.size() + 2 <= kReportTextBytes) cut += "\u00e9";
  EXPECT_EQ(l.games[0].savedAt, cut + "...");

  const ReportFigures f = ComputeReport(l.games, l.weeks);
  const std::string text = ReportText(f, Opinions(l), "SEASON.DB", true);
  EXPECT_NE(text.find("   2  \\x1B[2J\\xC2\\x9B2J"), std::string::npos) << text;
  EXPECT_EQ(text.find('\x1b'), std::string::npos);
  EXPECT_EQ(ReportHtml(f, Opinions(l), "SEASON.DB").find('\x1b'), std::string::npos);
  // A CSV for a terminal shows them too; one for a file keeps the ledger's text.
  const std::string shown = ReportCsv(l.games, l.weeks, EloFigures{}, ChanceFigures{}, true);
  EXPECT_EQ(shown.find('\x1b'), std::string::npos);
  EXPECT_NE(shown.find("\\x1B[2J"), std::string::npos);
  EXPECT_NE(ReportCsv(l.games, l.weeks, EloFigures{}, ChanceFigures{}).find("\x1b[2J"),
            std::string::npos);
}

// One list of columns draws every form: a column names where it shows, its
// text place, its CSV name and its page cell, and a missing figure is an
// empty field in the CSV and "-" in the text and on the page.
TEST(BooksReport, AColumnListDrawsEveryForm) {
  struct Row {
    std::string name;
    std::optional<double> figure;
  };
  const ReportColumns<Row> columns = {
      {"Name", "", [](const Row& r) { return r.name; }, kInEvery, {2, -6}, nullptr, "name"},
      {"Figure",
       "n",
       [](const Row& r) { return r.figure ? Format("%.1f", *r.figure) : ReportCell(); },
       kInEvery,
       {1, 7},
       [](const Row& r) { return "<td data-f>" + std::to_string(r.name.size()) + "</td>"; }},
      {"only_csv", "", [](const Row&) { return "=1+1"; }, kInCsv},
      {"Words", "", [](const Row&) { return "a<b"; }, kInPage},
      {"More", "n", [](const Row&) { return "x"; }, kInTextSecond, {1, 3}, nullptr, nullptr, "M"},
  };
  const Row rows[] = {{"Jets", 1.25}, {"a,b", std::nullopt}};
  std::string csv = CsvHeader(columns);
  for (const Row& r : rows) AppendCsvRow(csv, columns, r);
  EXPECT_EQ(csv, "name,Figure,only_csv\r\nJets,1.2,'=1+1\r\n\"a,b\",,'=1+1\r\n");
  EXPECT_EQ(TextHeading(columns), "  Name    Figure\n");
  EXPECT_EQ(TextLine(columns, rows[0]), "  Jets       1.2\n");
  EXPECT_EQ(TextLine(columns, rows[1]), "  a,b          -\n");
  EXPECT_EQ(TextHeading(columns, kInTextSecond), "   M\n");
  EXPECT_EQ(PageHeadings(columns), "<th>Name</th><th class=\"n\">Figure</th><th>Words</th>");
  EXPECT_EQ(PageCells(columns, rows[1]), "<td>a,b</td><td data-f>3</td><td>a&lt;b</td>");
  EXPECT_EQ(PageWidth(columns), 3);
  EXPECT_EQ(PlacedText("toolong", {1, 3}), " toolong");  // never cut
}

// The card's headings and cells come from its list: a game's line and its
// result span every column of it.
TEST(BooksReport, TheCardSpansItsColumns) {
  test::TempFolder dir;
  Loaded l = LoadFixture(dir);
  const std::string html = CardHtml(Opinions(l), "1993-09-12");
  const std::string span = Format("colspan=\"%d\"", PageWidth(CardColumns()));
  EXPECT_NE(html.find("<th>Opinion</th><th class=\"n\">Margin</th>"), std::string::npos);
  EXPECT_NE(html.find("<tr class=\"card-game\" data-game=\"1\"><th " + span), std::string::npos);
  EXPECT_NE(html.find("<tr class=\"card-result\"><td " + span), std::string::npos);
}

// A number column holding text (a formula, a word, bytes) reads as missing,
// not as 0, whether the texts are read whole or a piece at a time, and the
// reader counts them; the CSV leaves their cells empty, as for a NULL.
TEST(BooksReport, NumbersThatAreTextReadAsMissing) {
  for (bool pieces : {false, true}) {
    SCOPED_TRACE(pieces ? "a piece at a time" : "whole");
    test::TempFolder dir;
    Loaded l = LoadFixture(dir);
    const std::string db = dir.File("SEASON.DB");
    ASSERT_TRUE(test::Exec(db,
                           "UPDATE games SET spread = '=1+1', py_home = 'x', bet_amount = "
                           "x'00ff' WHERE week = 1 AND game = 1;"
                           "UPDATE games SET hfa = 'three' WHERE week = 1 AND game = 2;"
                           "UPDATE weeks SET pl_week = 'lots' WHERE week = 1;"));
    if (pieces) {
      ASSERT_TRUE(test::Exec(db,
                             "UPDATE games SET saved_at = hex(zeroblob(1572864)) WHERE week = 2 "
                             "AND game = 1"));
    }
    ReportRows rows;
    std::string error;
    ASSERT_TRUE(ReadReportRows(db, rows, error)) << error;
    EXPECT_EQ(rows.notNumbers, 5);
    ASSERT_EQ(rows.games.size(), 7u);
    const LedgerGame& g = rows.games[0];
    EXPECT_TRUE(HeldNotANumber(g, "spread"));
    EXPECT_TRUE(HeldNotANumber(g, "bet_amount"));
    EXPECT_FALSE(HeldNotANumber(g, "hfa"));
    EXPECT_FALSE(g.pyHome);
    EXPECT_EQ(g.pyVisitor, 20);
    EXPECT_TRUE(HeldNotANumber(rows.games[1], "hfa"));
    EXPECT_EQ(rows.games[2].notNumbers, 0u);

    const std::string csv =
        ReportCsv(rows.games, rows.weeks, EloFigures{}, ComputeChances(rows.games, EloFigures{}));
    const size_t first = csv.find("\r\n") + 2;  // after the header
    const std::string line = csv.substr(first, csv.find("\r\n", first) - first);
    EXPECT_EQ(line.substr(0, line.find(",2024")),
              "1,1,2,1,Chicago,San Francisco,,3,20,20,,17,24,41,home,home,,0.1,17,24,home,W,W,100")
        << line;
    // No chance stands on a spread that held text, though Sum/Averages has its margin.
    std::vector<CsvRecord> records;
    ASSERT_TRUE(ParseCsv(csv, records, error)) << error;
    const std::vector<std::string>& names = records[0].fields;
    const auto at = std::find(names.begin(), names.end(), "sa_home_cover_fit") - names.begin();
    EXPECT_EQ(records[1].fields[static_cast<size_t>(at)], "");
    EXPECT_NE(records[2].fields[static_cast<size_t>(at)], "");
  }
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

// The opinions beside the fixture's games, from the shipped previous season:
// the CSV's columns, the card of week 2, the verdict, the ratings, and what
// each says without 1992STAT.DAT.
TEST(BooksReport, TheOpinionsBesideTheLedger) {
  test::TempFolder dir;
  Loaded l = LoadFixture(dir);
  const OpinionFigures o = Opinions(l);
  ASSERT_TRUE(o.elo.available) << o.elo.need;
  EXPECT_EQ(o.elo.lastWeek, 2);
  // Before week 1, the ratings after the previous season's revert.
  EXPECT_NEAR(o.elo.start[17], 1664.85, 0.005);  // Dallas
  EXPECT_EQ(o.elo.history.front().week, 0);
  EXPECT_EQ(o.elo.history.back().week, 2);

  std::vector<CsvRecord> records;
  std::string error;
  ASSERT_TRUE(ParseCsv(ReportCsv(l.games, l.weeks, o.elo, o.chances), records, error)) << error;
  std::map<std::string, std::string> first;  // 1/1: Chicago at San Francisco -3, 17-24
  for (size_t i = 0; i < records[1].fields.size(); ++i)
    first[ReportCsvColumns()[i]] = records[1].fields[i];
  const EloPrediction& e = o.elo.games[0];
  EXPECT_EQ(first["elo_home"], Format("%.2f", e.homeRating));
  EXPECT_EQ(first["elo_margin"], Format("%.2f", e.margin));
  EXPECT_EQ(first["elo_home_win"], Format("%.4f", e.homeWin));
  EXPECT_EQ(first["elo_pick"], e.margin - 3 > 0 ? "home" : "visitor");
  EXPECT_EQ(first["elo_result"], e.margin - 3 > 0 ? "W" : "L");  // home covered
  // Points/Yard 27-20 against -3: Phi((7 - 3) / 13.86).
  EXPECT_EQ(first["py_home_cover"], Format("%.4f", NormalCdf(4 / 13.86)));
  const auto column = [](const char* name) {
    const std::vector<std::string>& c = ReportCsvColumns();
    return static_cast<size_t>(std::find(c.begin(), c.end(), name) - c.begin());
  };
  EXPECT_EQ(records[7].fields[column("elo_result")], "");  // 2/4: no result yet
  EXPECT_EQ(records[7].fields[column("risked")], "30");    // its $30 bet at 0 %
  EXPECT_EQ(first["risked"], "110");                       // $100 at 10 %
  // Anchored on the line: week 1 at 50 % (-$5.00 at 10 %); week 2 from week
  // 1, where Points/Yard stood 4, -1.5 and 0 beyond the line and the home
  // team came out 4, 1.5 and 0 beyond it: P = 1/0.35^2 + 18.25/13.86^2 =
  // 8.258268, weight (13.75/13.86^2)/P = 0.0086674. At 2/2 (e = -4) the home
  // team covers with Phi(-0.0346695 / sqrt(13.86^2 + 16/P)) = 0.4990071.
  for (const char* name : {"py_weight", "sa_weight", "elo_weight"})
    EXPECT_EQ(first[name], "0.0000");
  EXPECT_EQ(first["py_home_cover_fit"], "0.5000");
  EXPECT_EQ(first["py_ev"], "-5.00");
  EXPECT_EQ(records[3].fields[column("py_ev")], "");           // 1/3: on the line, no pick
  const std::vector<std::string>& pickEm = records[5].fields;  // 2/2
  EXPECT_EQ(pickEm[column("py_weight")], "0.0087");
  EXPECT_EQ(pickEm[column("py_home_cover_fit")], "0.4990");
  EXPECT_EQ(pickEm[column("py_ev")], "0.20");  // on the visitor at 0 %
  EXPECT_EQ(records[0].fields.back(), "elo_ev");
  // A game the engine never ran has no Points/Yard chance of either kind.
  std::vector<LedgerGame> unrun = l.games;
  unrun[4].pyVisitor.reset();
  ASSERT_TRUE(
      ParseCsv(ReportCsv(unrun, l.weeks, o.elo, ComputeChances(unrun, o.elo)), records, error));
  for (const char* name : {"py_home_cover", "py_weight", "py_home_cover_fit", "py_ev"})
    EXPECT_EQ(records[5].fields[column(name)], "") << name;
  EXPECT_NE(records[5].fields[column("sa_home_cover_fit")], "");

  ASSERT_EQ(o.cardWeek, 2);
  ASSERT_EQ(o.card.size(), 4u);
  const CardOpinion& py = o.card[1].opinions[0];  // 2/2 at a pick 'em: 20 - 24
  EXPECT_EQ(py.pick, Pick::Visitor);
  EXPECT_NEAR(*py.cover, 1 - NormalCdf(-4 / 13.86), 1e-12);
  // The EV from the chance anchored on the line, which week 1's games weigh.
  ASSERT_TRUE(py.fit);
  EXPECT_TRUE(py.weighed);
  EXPECT_NEAR(*py.fit, *o.chances.opinions[0].games[4].pickCover, 1e-12);
  EXPECT_NEAR(*py.value, 100 * *py.fit - 100 * (1 - *py.fit), 1e-9);  // at 0 %
  const std::string card = WeekCardText(o, o.card, 2, "1993-09-12");
  EXPECT_NE(card.find("THE CARD OF WEEK 2 (1993-09-12), at 0 % vigorish"), std::string::npos);
  EXPECT_NE(card.find("Final: NY Jts 13, Cincinnati 10, NY Jts covered; the bet W, +$80.00"),
            std::string::npos);

  std::string verdict = VerdictText(o);
  std::replace(verdict.begin(), verdict.end(), '\n', ' ');  // the words are wrapped
  for (const char* words :
       {"QUENTARO's picks: 50.0 % (95 %: 15.0 to 85.0 %): 4 picks cannot tell.",
        "Points/Yard: taken at its word, its chances scored better than a coin's (Brier 0.226 "
        "against 0.250)",
        "anchored on the line, Brier 0.250 and log loss 0.693 over the same 4 games; the season "
        "so far gives it a weight of +0.01 (95 %: -0.67 to +0.69) against the line: no evidence "
        "that it knows more than the line.",
        "Opinion       Weight  95 % interval   Brier Log loss Fit Brier Fit log loss "
        "Points/Yard    +0.01  -0.67 to +0.69 0.2261   0.6438    0.2499       0.6929"})
    EXPECT_NE(verdict.find(words), std::string::npos) << words << "\n" << verdict;
  std::vector<CsvRecord> rows;
  ASSERT_TRUE(ParseCsv(VerdictCsv(o), rows, error)) << error;
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_EQ(rows[3].fields[0], "quentaro");
  EXPECT_EQ(rows[3].fields[2] + "-" + rows[3].fields[3] + "-" + rows[3].fields[4], "2-2-1");
  EXPECT_EQ(rows[8].fields[0], "line");
  EXPECT_EQ(rows[8].fields[2], "");  // the line takes no side
  const std::vector<std::string> chances = {"weight",      "weight_low95",   "weight_high95",
                                            "brier_cover", "log_loss_cover", "brier_fit",
                                            "log_loss_fit"};
  ASSERT_TRUE(std::equal(chances.begin(), chances.end(), rows[0].fields.end() - 7));
  for (size_t i = 1; i < rows.size(); ++i) {
    const std::vector<std::string>& r = rows[i].fields;
    const bool margin = r[0] == "points_per_yard" || r[0] == "sum_of_averages" || r[0] == "elo";
    for (size_t c = r.size() - 7; c < r.size(); ++c) EXPECT_EQ(r[c].empty(), !margin) << r[0];
  }
  EXPECT_EQ(rows[1].fields[rows[1].fields.size() - 7], Format("%.4f", *o.verdict[0].weight));
  EXPECT_EQ(rows[1].fields.back(), "0.6929");  // Points/Yard's log loss on the line

  const std::string ratings = RatingsText(o.elo);
  EXPECT_NE(ratings.find("   1  Dallas           1664.85    +0.00"), std::string::npos) << ratings;
  ASSERT_TRUE(ParseCsv(RatingsCsv(o.elo), rows, error)) << error;
  EXPECT_EQ(rows[1].fields, (std::vector<std::string>{"17", "Dallas", "1664.85", "1664.85"}));

  // Without the previous season: the Elo parts say what they need.
  const OpinionFigures none = ComputeOpinions(dir.File("1992STAT.DAT"), l.games);
  EXPECT_FALSE(none.elo.available);
  EXPECT_NE(none.elo.need.find("need the previous season's games from " + dir.File("1992STAT.DAT")),
            std::string::npos);
  EXPECT_TRUE(none.anyReviewed);
  const ReportFigures f = ComputeReport(l.games, l.weeks);
  EXPECT_NE(ReportText(f, none, "SEASON.DB", false).find(none.elo.need), std::string::npos);
  ASSERT_TRUE(ParseCsv(ReportCsv(l.games, l.weeks, none.elo, none.chances), records, error))
      << error;
  EXPECT_EQ(records[1].fields[GamesColumns().size()], "");      // elo_visitor
  EXPECT_NE(records[1].fields[GamesColumns().size() + 6], "");  // py_home_cover still there
  const std::string html = ReportHtml(f, none, "SEASON.DB");
  EXPECT_NE(html.find("<p class=\"need\">"), std::string::npos);

  // No reviewed game: the cards, and no verdict yet.
  for (LedgerGame& g : l.games) ClearReview(g);
  const OpinionFigures early = Opinions(l);
  EXPECT_NE(VerdictText(early).find("no reviewed game yet"), std::string::npos);
  EXPECT_EQ(early.card.size(), 4u);
  // Every chance at 50 %, every EV at 10 % -$5.00, and the card says why.
  for (const CardGame& c : WeekCard(l.games, early.elo, early.chances, 1))
    for (const CardOpinion& op : c.opinions) {
      if (!op.fit) continue;
      EXPECT_DOUBLE_EQ(*op.fit, 0.5);
      EXPECT_NEAR(*op.value, -5, 1e-9);
    }
  const std::string earlyCard = WeekCardText(early, early.card, 2, "1993-09-12");
  EXPECT_NE(earlyCard.find("Elo: no game yet weighs this opinion against the line"),
            std::string::npos)
      << earlyCard;
  EXPECT_NE(ReliabilityText(early.chances, early.anyReviewed).find("no reviewed game yet"),
            std::string::npos);
  const std::string earlyForms = VerdictCsv(early) + earlyCard +
                                 ReportText(ComputeReport(l.games, l.weeks), early, "S", false) +
                                 ReportCsv(l.games, l.weeks, early.elo, early.chances);
  for (const char* bad : {"nan", "inf"}) EXPECT_EQ(earlyForms.find(bad), std::string::npos) << bad;
  const std::string page = ReportHtml(ComputeReport(l.games, l.weeks), early, "SEASON.DB");
  EXPECT_NE(page.find("<p>The season so far: no bet settled yet.</p>\n<p id=\"headline-picks\">"
                      "QUENTARO's picks: no reviewed game yet.</p>"),
            std::string::npos);
}

}  // namespace
}  // namespace q
