#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string_view>

#include "books/csv.h"
#include "books/ledger.h"
#include "books/report_opinions.h"
#include "books/report_output.h"
#include "common/shown_text.h"
#include "season/calendar.h"

namespace q {

std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int n = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text(n > 0 ? static_cast<size_t>(n) : 0, '\0');
  if (n > 0) std::vsnprintf(text.data(), text.size() + 1, format, again);
  va_end(again);
  return text;
}

std::string PlainNumber(double v) {
  // To the cent in whole numbers: what %.2f of the rounded value writes.
  if (std::isfinite(v) && std::fabs(v) < 1e12) {
    const long long cents = std::llround(v * 100.0);
    const long long whole = std::llabs(cents) / 100, frac = std::llabs(cents) % 100;
    char text[32];
    char* end = text;
    if (cents < 0) *end++ = '-';
    end = std::to_chars(end, text + sizeof text, whole).ptr;
    if (frac != 0) {
      *end++ = '.';
      *end++ = static_cast<char>('0' + frac / 10);
      if (frac % 10 != 0) *end++ = static_cast<char>('0' + frac % 10);
    }
    return std::string(text, end);
  }
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", std::round(v * 100.0) / 100.0);
  std::string s = text;
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s == "-0" ? std::string(1, '0') : s;
}

namespace {

std::string Opt(const std::optional<int>& v) { return v ? std::to_string(*v) : ""; }
std::string Opt(const std::optional<double>& v) { return v ? PlainNumber(*v) : ""; }
std::string Opt(const std::optional<char>& v) { return v ? std::string(1, *v) : ""; }

// A plain decimal number: an optional sign, digits with an optional point,
// an optional exponent.
bool IsNumber(const std::string& s) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  if (i < s.size() && s[i] == '.') ++i;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t exponent = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++exponent;
    if (exponent == 0) return false;
  }
  return i == s.size();
}

}  // namespace

std::string SpreadsheetCell(const std::string& cell) {
  if (cell.empty() || std::string_view("=+-@\t\r").find(cell[0]) == std::string_view::npos)
    return cell;
  return IsNumber(cell) ? cell : "'" + cell;
}

const std::vector<std::string>& ReportCsvColumns() {
  static const std::vector<std::string> kColumns = [] {
    std::vector<std::string> c = GamesColumns();
    for (const char* own :
         {"elo_visitor", "elo_home", "elo_margin", "elo_home_win", "elo_pick", "elo_result",
          "py_home_cover", "sa_home_cover", "elo_home_cover", "sunday"})
      c.push_back(own);
    return c;
  }();
  return kColumns;
}

namespace {

// The ledger's own columns of a game, as it holds them.
void LedgerCells(std::vector<std::string>& cells, const LedgerGame& g) {
  const bool bet = g.betSide != Side::None;
  cells = {std::to_string(g.week),
           std::to_string(g.game),
           std::to_string(g.visitor),
           std::to_string(g.home),
           TeamName(g.visitor),
           TeamName(g.home),
           PlainNumber(g.spread),
           std::to_string(g.hfa),
           Opt(g.nGames),
           Opt(g.pyVisitor),
           Opt(g.pyHome),
           Opt(g.saVisitor),
           Opt(g.saHome),
           Opt(g.underOver),
           SideText(g.pick),
           SideText(g.betSide),
           bet ? PlainNumber(g.betAmount) : "",
           PlainNumber(g.vigorish),
           Opt(g.visitorScore),
           Opt(g.homeScore),
           g.ats ? CoverText(*g.ats) : "",
           Opt(g.pickResult),
           Opt(g.betResult),
           Opt(g.betPl),
           g.savedAt,
           g.reviewedAt.value_or("")};
}

// One cell onto a CSV line: safe for a spreadsheet, quoted when it must be
// (what CsvField and SpreadsheetCell make, without copies).
void AppendCell(std::string& out, const std::string& cell, bool first) {
  if (!first) out += ',';
  const bool mark = !cell.empty() &&
                    std::string_view("=+-@\t\r").find(cell[0]) != std::string_view::npos &&
                    !IsNumber(cell);
  if (cell.find_first_of(",\"\r\n") == std::string::npos) {
    if (mark) out += '\'';
    out += cell;
    return;
  }
  out += '"';
  if (mark) out += '\'';
  for (char c : cell) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

// A number with a fixed count of decimals, as %.*f writes it (rounded half
// away from zero at the last decimal), without printf's cost.
std::string FixedText(double v, int decimals) {
  double scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  if (!std::isfinite(v) || std::fabs(v) * scale > 1e15) return Format("%.*f", decimals, v);
  const long long units = std::llround(v * scale);
  const long long whole = std::llabs(units) / static_cast<long long>(scale);
  long long frac = std::llabs(units) % static_cast<long long>(scale);
  char text[48];
  char* end = text;
  if (units < 0) *end++ = '-';
  end = std::to_chars(end, text + sizeof text, whole).ptr;
  if (decimals > 0) {
    *end++ = '.';
    for (int i = decimals - 1; i >= 0; --i, frac /= 10) end[i] = static_cast<char>('0' + frac % 10);
    end += decimals;
  }
  return std::string(text, end);
}

std::string Fixed(const std::optional<double>& v, int decimals) {
  return v ? FixedText(*v, decimals) : "";
}

// The opinions' columns of a game: the ratings before it and what they
// make of it, and each margin's chance that the home team covers.
void OpinionCells(std::vector<std::string>& cells, const LedgerGame& g, const EloPrediction* e) {
  const auto cover = [&](const std::optional<double>& margin) -> std::optional<double> {
    if (!margin) return std::nullopt;
    return CoverChance(*margin, g.spread);
  };
  std::optional<double> eloMargin;
  if (e) eloMargin = e->margin;
  cells.push_back(e ? FixedText(e->visitorRating, 2) : "");
  cells.push_back(e ? FixedText(e->homeRating, 2) : "");
  cells.push_back(Fixed(eloMargin, 2));
  cells.push_back(e ? FixedText(e->homeWin, 4) : "");
  cells.push_back(e ? SideText(SideOfPick(e->pick)) : "");
  const char result = e && g.visitorScore && g.homeScore
                          ? PickResult(e->pick, *g.visitorScore, *g.homeScore, g.spread)
                          : 0;
  cells.push_back(result ? std::string(1, result) : "");
  cells.push_back(Fixed(cover(PointsYardMargin(g)), 4));
  cells.push_back(Fixed(cover(SumAveragesMargin(g)), 4));
  cells.push_back(Fixed(cover(eloMargin), 4));
}

}  // namespace

std::string ReportCsv(const std::vector<LedgerGame>& games, const std::vector<LedgerWeek>& weeks,
                      const EloFigures& elo, bool forTerminal) {
  std::map<int, std::string> sundays;
  for (const LedgerWeek& w : weeks) sundays[w.week] = w.sunday;
  std::string out = CsvLine(ReportCsvColumns());
  out.reserve(games.size() * 300);
  std::vector<std::string> cells;
  cells.reserve(ReportCsvColumns().size());
  for (size_t i = 0; i < games.size(); ++i) {
    const LedgerGame& g = games[i];
    LedgerCells(cells, g);
    for (size_t c = 0; c < cells.size(); ++c)
      if (HeldNotANumber(g, c)) cells[c].clear();  // missing, as a NULL is
    const bool rated = elo.available && i < elo.games.size() && elo.games[i].rated;
    OpinionCells(cells, g, rated ? &elo.games[i] : nullptr);
    const auto sunday = sundays.find(g.week);
    cells.push_back(sunday == sundays.end() ? "" : sunday->second);
    for (size_t c = 0; c < cells.size(); ++c)
      AppendCell(out, forTerminal ? ShownText(cells[c]) : cells[c], c == 0);
    out += "\r\n";
  }
  return out;
}

}  // namespace q
