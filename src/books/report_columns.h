// The report's tables as lists of columns. Each column is one line: its
// heading, the page's class of its cells, how a row's cell reads, where it
// shows (the CSV, the text, the page) and its place in the text table. The
// CSV's header and rows, the text's heading and lines and the page's
// headings and cells are all drawn from the one list, so a column added to
// the list shows in every form it names.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "books/report_figures.h"
#include "books/report_opinions.h"
#include "books/report_output.h"

namespace q {

// A cell of a row; none where the figure is missing (an empty CSV field,
// "-" in the text and on the page).
using ReportCell = std::optional<std::string>;

// Where a column shows (bits).
enum ReportForm : unsigned {
  kInCsv = 1,
  kInText = 2,        // the text table
  kInTextSecond = 4,  // the text's second table of the same rows
  kInPage = 8,
  kInTextThird = 16,   // the text's third table: the weights and the chances' scores
  kInPageSecond = 32,  // the page's second table of the same rows
};
inline constexpr unsigned kShown = kInText | kInPage;
inline constexpr unsigned kInEvery = kInCsv | kInText | kInPage;

// A column's place in the text table: the blanks before it and its width,
// as printf pads (negative: aligned left; 0: as wide as its cell).
struct TextPlace {
  int gap = 1;
  int width = 0;
};

template <class Row>
struct ReportColumn {
  const char* heading;  // over the column in the text and on the page; the CSV's name
  const char* cls;      // the page's class of its cells: "n" numbers, "date" dates, "" words
  std::function<ReportCell(const Row&)> cell;
  unsigned forms = kInEvery;
  TextPlace text{};
  // The page's whole <td> where it marks more than the class (a tone, data-).
  std::string (*pageCell)(const Row&) = nullptr;
  const char* csvName = nullptr;      // the CSV's name, where it is not the heading
  const char* textHeading = nullptr;  // the text's heading, where it is not the page's
};

template <class Row>
using ReportColumns = std::vector<ReportColumn<Row>>;

// One cell onto a CSV line: safe for a spreadsheet (SpreadsheetCell),
// quoted when it must be.
void AppendCsvCell(std::string& out, const std::string& cell, bool first);
// Blanks, then the text padded to its width (never cut).
std::string PlacedText(const std::string& text, TextPlace place);
// A cell as the text and the page show it.
inline std::string ShownCell(const ReportCell& cell) { return cell ? *cell : "-"; }

template <class Row>
std::string CsvHeader(const ReportColumns<Row>& columns) {
  std::string out;
  bool first = true;
  for (const ReportColumn<Row>& c : columns) {
    if (!(c.forms & kInCsv)) continue;
    AppendCsvCell(out, c.csvName ? c.csvName : c.heading, first);
    first = false;
  }
  return out + "\r\n";
}

// One row as a CSV record; `shown` (for a terminal) passes each cell
// through ShownText.
template <class Row>
void AppendCsvRow(std::string& out, const ReportColumns<Row>& columns, const Row& row,
                  std::string (*shown)(const std::string&) = nullptr) {
  bool first = true;
  for (const ReportColumn<Row>& c : columns) {
    if (!(c.forms & kInCsv)) continue;
    const ReportCell cell = c.cell(row);
    const std::string none;
    const std::string& text = cell ? *cell : none;
    AppendCsvCell(out, shown ? shown(text) : text, first);
    first = false;
  }
  out += "\r\n";
}

// The text table's heading line or a row's line, of the columns in `form`.
template <class Row>
std::string TextHeading(const ReportColumns<Row>& columns, unsigned form = kInText) {
  std::string out;
  for (const ReportColumn<Row>& c : columns)
    if (c.forms & form) out += PlacedText(c.textHeading ? c.textHeading : c.heading, c.text);
  return out + "\n";
}

template <class Row>
std::string TextLine(const ReportColumns<Row>& columns, const Row& row, unsigned form = kInText) {
  std::string out;
  for (const ReportColumn<Row>& c : columns)
    if (c.forms & form) out += PlacedText(ShownCell(c.cell(row)), c.text);
  return out + "\n";
}

// The page's headings (<th>s) and a row's cells (<td>s); how many columns
// the page's table has, for a cell that spans them all.
template <class Row>
std::string PageHeadings(const ReportColumns<Row>& columns, unsigned form = kInPage) {
  std::string out;
  for (const ReportColumn<Row>& c : columns) {
    if (!(c.forms & form)) continue;
    out += *c.cls ? Format("<th class=\"%s\">", c.cls) : std::string("<th>");
    out += HtmlEscape(c.heading) + "</th>";
  }
  return out;
}

template <class Row>
std::string PageCells(const ReportColumns<Row>& columns, const Row& row, unsigned form = kInPage) {
  std::string out;
  for (const ReportColumn<Row>& c : columns) {
    if (!(c.forms & form)) continue;
    if (c.pageCell) {
      out += c.pageCell(row);
      continue;
    }
    out += *c.cls ? Format("<td class=\"%s\">", c.cls) : std::string("<td>");
    out += HtmlEscape(ShownCell(c.cell(row))) + "</td>";
  }
  return out;
}

template <class Row>
int PageWidth(const ReportColumns<Row>& columns) {
  int n = 0;
  for (const ReportColumn<Row>& c : columns) n += (c.forms & kInPage) != 0;
  return n;
}

// The tables more than one form draws, and the rows they take.

// One opinion on one game of the week's card.
struct CardLine {
  const LedgerGame& game;
  const CardOpinion& opinion;
};
const ReportColumns<CardLine>& CardColumns();

// The verdict: the text shows the opinions with picks in its first table,
// those with margins or chances in its second, and the weights against the
// line with the chances' scores in its third (the page's second table).
const ReportColumns<VerdictRow>& VerdictColumns();

// The weeks, each with its money and picks.
const ReportColumns<WeekLine>& WeekColumns();

// One way of picking sides over the season.
struct SidesLine {
  const char* key;   // the page's data-line
  const char* name;  // "QUENTARO's picks", "Always the home team", ...
  const Record& record;
};
std::vector<SidesLine> SidesLines(const Baselines& b);
const ReportColumns<SidesLine>& SidesColumns();

// The money on one set of bets (a side, a team).
struct MoneyLine {
  std::string key;  // the page's data- value
  std::string name;
  const Money& money;
};
// The first column's heading is the table's own, on the page and in the text.
ReportColumns<MoneyLine> MoneyColumns(const char* pageFirst, const char* textFirst);

// One conference's teams against the spread, under its name.
ReportColumns<TeamLine> TeamColumns(const char* conference);

struct RatingLine {
  int rank;
  int team;
  const EloFigures& elo;
};
const ReportColumns<RatingLine>& RatingColumns();

// The page's money cell (its tone and data-amount) and return cell (data-roi).
std::string MoneyTd(double dollars);
std::string RoiTd(const std::optional<double>& roi);

}  // namespace q
