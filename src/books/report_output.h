// The three forms of the season report: every game as CSV, the tables as
// plain text for the terminal, and one self-contained HTML page. They lay
// out what ComputeReport worked out and compute nothing of their own.
#pragma once

#include <string>
#include <vector>

#include "books/ledger_game.h"
#include "books/report_figures.h"

namespace q {

// The games table as CSV: a header line with the columns' names, then one
// line per game, NULL as an empty field (RFC 4180, CRLF line ends). The
// ledger's columns come first, in its order, then the week's Sunday. Every
// cell passes SpreadsheetCell.
std::string ReportCsv(const std::vector<LedgerGame>& games, const std::vector<LedgerWeek>& weeks);
// The CSV's columns: the ledger's, then the report's own.
const std::vector<std::string>& ReportCsvColumns();

// A CSV cell as a spreadsheet may open it: a text that begins with =, +, -,
// @, a tab or a carriage return and is not a number gets a leading
// apostrophe, so that it is read as text, never as a formula; "-110" stays.
std::string SpreadsheetCell(const std::string& cell);

// The report as text lines of at most 80 columns; the weekly profit's bars
// in block characters when `utf8`, in '#' otherwise.
std::string ReportText(const ReportFigures& f, const std::string& source, bool utf8);

// The report as one HTML page: inline CSS and SVG, no script, nothing
// loaded from elsewhere. Every figure also stands in a data- attribute.
std::string ReportHtml(const ReportFigures& f, const std::string& source);

// A number as the report's CSV and data attributes write it: whole numbers
// without a point, others with up to two decimals ("-3.5", "16.5", "0.1").
std::string PlainNumber(double v);

// printf's formatting into a string of whatever length it takes.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace q
