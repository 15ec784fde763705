// The three forms of the season report: every game as CSV, the tables as
// plain text for the terminal, and one self-contained HTML page. They lay
// out what ComputeReport worked out and compute nothing of their own.
#pragma once

#include <string>
#include <vector>

#include "books/ledger_game.h"
#include "books/report_figures.h"
#include "books/report_opinions.h"

namespace q {

// The games table as CSV: a header line with the columns' names, then one
// line per game, NULL as an empty field (RFC 4180, CRLF line ends). The
// ledger's columns come first, in its order, then the ratings before the
// game and what they make of it, each opinion's chance that the home team
// covers taken at its word, the week's Sunday, what the bet risks, and then
// each opinion's weight against the line, its home chance anchored on the
// line and the EV of $100 on its pick (the Elo columns empty without the
// ratings, a method's chances empty without the engine's figures). The
// columns are one list (report_csv.cpp). Every cell passes
// SpreadsheetCell; `forTerminal` (standard output that is a terminal) shows
// each cell's control characters as ShownText does, so no cell can drive
// the terminal or break a line of its own.
std::string ReportCsv(const std::vector<LedgerGame>& games, const std::vector<LedgerWeek>& weeks,
                      const EloFigures& elo, const ChanceFigures& chances,
                      bool forTerminal = false);
// The CSV's columns: the ledger's, then the report's own.
const std::vector<std::string>& ReportCsvColumns();

// A CSV cell as a spreadsheet may open it: a text that begins with =, +, -,
// @, a tab or a carriage return and is not a number gets a leading
// apostrophe, so that it is read as text, never as a formula; "-110" stays.
std::string SpreadsheetCell(const std::string& cell);

// The report as text lines of at most 80 columns; the weekly profit's bars
// in block characters when `utf8`, in '#' otherwise.
std::string ReportText(const ReportFigures& f, const OpinionFigures& o, const std::string& source,
                       bool utf8);

// The report as one HTML page: inline CSS and SVG, no script, nothing
// loaded from elsewhere. Every figure also stands in a data- attribute.
std::string ReportHtml(const ReportFigures& f, const OpinionFigures& o, const std::string& source);

// The verdict: each opinion's picks with their 95 % interval, its margins'
// error beside the line's and the Brier scores, then what they mean in
// plain words; "no reviewed game yet" without a reviewed game.
std::string VerdictText(const OpinionFigures& o);
std::string VerdictWords(const OpinionFigures& o);
// The plain words one by one, unwrapped.
std::vector<std::string> VerdictSentences(const OpinionFigures& o);
// What one opinion's record says against the break-even (in percent):
// "50.0 % (95 %: 15.0 to 85.0 %): 4 picks cannot tell."; "" without picks.
std::string RecordSentence(const VerdictRow& r, double breakEven);
// The verdict as CSV, one row per opinion.
std::string VerdictCsv(const OpinionFigures& o);
// The teams' ratings, highest first, with the change since the season
// began; what the ratings need when they could not be worked out.
std::string RatingsText(const EloFigures& elo);
// team,name,rating,start_rating (the header alone without the ratings).
std::string RatingsCsv(const EloFigures& elo);
// The teams in rating order, highest first.
std::vector<int> RatingOrder(const EloFigures& elo);
// The card of one week: each game with the three opinions' margins, picks,
// the chance that each pick covers and the expected value of $100 on it,
// the user's bet and the result once reviewed.
std::string WeekCardText(const OpinionFigures& o, const std::vector<CardGame>& card, int week,
                         const std::string& sunday);
// The card as CSV: a row for each opinion on each game (week, game, the
// teams and the spread, then the opinion's margin, pick, chance and value).
std::string WeekCardCsv(const std::vector<CardGame>& card);

// The opinions' parts of the HTML page: the latest week's card, the
// verdict, and the ratings' line chart; every text escaped.
std::string CardHtml(const OpinionFigures& o, const std::string& sunday);
std::string VerdictHtml(const OpinionFigures& o);
std::string RatingsChart(const EloFigures& elo);
// Text as HTML character data or an attribute's value.
std::string HtmlEscape(const std::string& s);

// A number as the report's CSV and data attributes write it: whole numbers
// without a point, others with up to two decimals ("-3.5", "16.5", "0.1").
std::string PlainNumber(double v);

// printf's formatting into a string of whatever length it takes.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace q
