/*
 * Turns the ledger's games into one CSV text, and defines the number formatting and cell quoting
 * that the other report tables also use. ReportCsv wraps each game in a GameLine and hands it with
 * CsvColumns to the header's row template, which asks every column for its cell and passes the
 * result to AppendCsvCell. A figure that is absent travels as an empty optional and ends as an
 * empty field. A game's position in the vector is also its index into the ratings and the chances,
 * so all three must follow the same order.
 */
#include <algorithm>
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
#include "books/report_columns.h"
#include "books/report_figures.h"
#include "books/report_opinions.h"
#include "books/report_output.h"
#include "common/shown_text.h"
#include "season/calendar.h"

namespace q {

// Formats twice: the first pass only measures, the second writes into a string of just that
// length, so no result is cut. A format that fails or yields nothing gives an empty string.
std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  // The first vsnprintf uses up its argument list, so the second pass needs a copy taken
  // beforehand.
  va_copy(again, args);
  const int n = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text(n > 0 ? static_cast<size_t>(n) : 0, '\0');
  // The extra one is for the terminating null, which lands on the null the string already keeps
  // after its last character.
  if (n > 0) std::vsnprintf(text.data(), text.size() + 1, format, again);
  va_end(again);
  return text;
}

std::string PlainNumber(double v) {
  // To the cent in whole numbers: what %.2f of the rounded value writes.
  if (std::isfinite(v) && std::fabs(v) < 1e12) {
    // -3.5 becomes -350 cents, which splits into whole 3 and frac 50, written as "-3.5". The bound
    // of 1e12 above keeps the cents well within a long long.
    const long long cents = std::llround(v * 100.0);
    const long long whole = std::llabs(cents) / 100, frac = std::llabs(cents) % 100;
    char text[32];
    char* end = text;
    // The sign comes from the rounded cents and not from v, so -0.001 reads "0" and not "-0".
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
  // Infinity and NaN come this way too and have no point, so they are left as printf wrote them.
  // With a point, the zeros go first and then the point itself if nothing follows it.
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s == "-0" ? std::string(1, '0') : s;
}

namespace {

// The overload follows the field's type, so the columns below can call Opt alike for counts, for
// amounts (written by PlainNumber) and for single result letters.
ReportCell Opt(const std::optional<int>& v) {
  return v ? ReportCell(std::to_string(*v)) : std::nullopt;
}
ReportCell Opt(const std::optional<double>& v) {
  return v ? ReportCell(PlainNumber(*v)) : std::nullopt;
}
ReportCell Opt(const std::optional<char>& v) {
  return v ? ReportCell(std::string(1, *v)) : std::nullopt;
}

// A plain decimal number: an optional sign, digits with an optional point,
// an optional exponent.
bool IsNumber(const std::string& s) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  // Counts digits on both sides of the point, so ".5" and "5." pass while "." and "-" alone do
  // not.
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
  // The whole cell must be used up: "-2+3" stops at the second sign and is no number, so it gets
  // the apostrophe.
  return i == s.size();
}

}  // namespace

// A spreadsheet may run a cell that begins with one of these characters as a formula; an
// apostrophe in front makes it text. Numbers are spared, so "-3.5" stays a number while "=1+1"
// becomes "'=1+1".
std::string SpreadsheetCell(const std::string& cell) {
  if (cell.empty() || std::string_view("=+-@\t\r").find(cell[0]) == std::string_view::npos)
    return cell;
  return IsNumber(cell) ? cell : "'" + cell;
}

void AppendCsvCell(std::string& out, const std::string& cell, bool first) {
  if (!first) out += ',';
  // The same test as in SpreadsheetCell, made here so the cell can be appended without building
  // another string. A change to one must be made to both.
  const bool mark = !cell.empty() &&
                    std::string_view("=+-@\t\r").find(cell[0]) != std::string_view::npos &&
                    !IsNumber(cell);
  if (cell.find_first_of(",\"\r\n") == std::string::npos) {
    if (mark) out += '\'';
    out += cell;
    return;
  }
  out += '"';
  // The apostrophe goes inside the quotes, so that it is the first character of the field once the
  // CSV is read back. A quote within the cell is doubled by the loop below.
  if (mark) out += '\'';
  for (char c : cell) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

namespace {

// A number with a fixed count of decimals, as %.*f writes it (rounded half
// away from zero at the last decimal), without printf's cost.
std::string FixedText(double v, int decimals) {
  double scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  // Values that are not finite or too large for exact integer work go to printf, as llround can't
  // represent them reliably.
  if (!std::isfinite(v) || std::fabs(v) * scale > 1e15) return Format("%.*f", decimals, v);
  const long long units = std::llround(v * scale);
  const long long whole = std::llabs(units) / static_cast<long long>(scale);
  long long frac = std::llabs(units) % static_cast<long long>(scale);
  char text[48];
  char* end = text;
  // As the sign is taken after rounding, -0.001 to two decimals is "0.00", where printf would
  // write "-0.00".
  if (units < 0) *end++ = '-';
  end = std::to_chars(end, text + sizeof text, whole).ptr;
  if (decimals > 0) {
    *end++ = '.';
    // Fills the decimals from the last to the first, which keeps leading zeros: 0.0005 to four
    // decimals has frac 5 and gives ".0005".
    for (int i = decimals - 1; i >= 0; --i, frac /= 10) end[i] = static_cast<char>('0' + frac % 10);
    end += decimals;
  }
  return std::string(text, end);
}

ReportCell Fixed(const std::optional<double>& v, int decimals) {
  return v ? ReportCell(FixedText(*v, decimals)) : std::nullopt;
}

// A game of the CSV with what the report adds to it.
struct GameLine {
  // Holds references and pointers only, so a line is good just as long as the games, chances and
  // Sundays it was built from.
  const LedgerGame& g;
  const EloPrediction* elo;   // none without the ratings
  const std::string* sunday;  // none without the week's row
  const ChanceFigures& chances;
  size_t index;  // the game's place in the ledger's order
  // The line-anchored chance of opinion k (kMarginOpinions); none where it
  // has no margin.
  const LineChance* Line(size_t k) const {
    const std::vector<LineChance>& all = chances.opinions[k].games;
    // Both an index past the end and a game that was not weighed give null, so Weight, HomeFit and
    // Value need a single test.
    return index < all.size() && all[index].weighed ? &all[index] : nullptr;
  }
  std::optional<double> EloMargin() const {
    return elo ? std::optional<double>(elo->margin) : std::nullopt;
  }
  // A margin's chance that the home team covers.
  std::optional<double> Cover(const std::optional<double>& margin) const {
    return margin ? std::optional<double>(CoverChance(*margin, g.spread)) : std::nullopt;
  }
};

ReportCell Some(const std::string& text) { return text.empty() ? ReportCell() : text; }

// Needs a prediction and both scores. PickResult's zero character means there is no result, and it
// becomes a missing cell and not a null byte in the CSV.
ReportCell EloResult(const GameLine& r) {
  if (!r.elo || !r.g.visitorScore || !r.g.homeScore) return std::nullopt;
  const char result = PickResult(r.elo->pick, *r.g.visitorScore, *r.g.homeScore, r.g.spread);
  return result ? ReportCell(std::string(1, result)) : std::nullopt;
}

ReportCell Rating(const GameLine& r, double EloPrediction::*figure, int decimals) {
  return r.elo ? ReportCell(FixedText(r.elo->*figure, decimals)) : std::nullopt;
}

using G = GameLine;
ReportCell Week(const G& r) { return std::to_string(r.g.week); }
ReportCell Game(const G& r) { return std::to_string(r.g.game); }
ReportCell Visitor(const G& r) { return std::to_string(r.g.visitor); }
ReportCell Home(const G& r) { return std::to_string(r.g.home); }
ReportCell VisitorName(const G& r) { return TeamName(r.g.visitor); }
ReportCell HomeName(const G& r) { return TeamName(r.g.home); }
ReportCell Spread(const G& r) { return PlainNumber(r.g.spread); }
ReportCell Hfa(const G& r) { return std::to_string(r.g.hfa); }
// The side decides whether there was a bet; without one the amount is left empty, and so is the
// risk below, even if the ledger holds a figure.
ReportCell BetAmount(const G& r) {
  return r.g.betSide != Side::None ? ReportCell(PlainNumber(r.g.betAmount)) : std::nullopt;
}
ReportCell Ats(const G& r) { return r.g.ats ? ReportCell(CoverText(*r.g.ats)) : std::nullopt; }
ReportCell EloPick(const G& r) {
  return r.elo ? ReportCell(SideText(SideOfPick(r.elo->pick))) : std::nullopt;
}
ReportCell Sunday(const G& r) { return r.sunday ? ReportCell(*r.sunday) : std::nullopt; }
ReportCell Risk(const G& r) {
  if (r.g.betSide == Side::None) return std::nullopt;
  return PlainNumber(Risked(r.g.betAmount, r.g.vigorish));
}
// Opinion k's weight against the line, its home chance anchored on it and
// the EV of $100 on its pick.
ReportCell Weight(const G& r, size_t k) {
  const LineChance* c = r.Line(k);
  return c ? ReportCell(FixedText(c->weight, 4)) : std::nullopt;
}
ReportCell HomeFit(const G& r, size_t k) {
  const LineChance* c = r.Line(k);
  return c ? ReportCell(FixedText(c->homeCover, 4)) : std::nullopt;
}
ReportCell Value(const G& r, size_t k) {
  const LineChance* c = r.Line(k);
  // A weighed game can still lack an EV, so the value is tested apart from the chance.
  return c && c->value ? ReportCell(FixedText(*c->value, 2)) : std::nullopt;
}

// The ledger's columns, in its order (a NULL as an empty field), then the
// ratings before the game and what they make of it, each opinion's chance
// that the home team covers taken at its word, the week's Sunday, what a bet
// risks, and each opinion's line-anchored weight, chance and EV. The table is the CSV's
// alone: a column is its name, its class and its cell.
// A column of the ledger's own (by its name) that held text where a number
// belongs is missing in the CSV, as a NULL is.
ReportColumns<GameLine> MissingWhereText(ReportColumns<GameLine> columns) {
  const std::vector<std::string>& stored = GamesColumns();
  for (ReportColumn<GameLine>& column : columns) {
    const auto at = std::find(stored.begin(), stored.end(), column.heading);
    // Columns the report adds, such as visitor_name or the Elo figures, are not among the ledger's
    // and keep their cell function.
    if (at == stored.end()) continue;
    const size_t c = static_cast<size_t>(at - stored.begin());
    // The old cell function is copied into the new one before being replaced. Capturing the column
    // by reference would make the cell call itself, and would dangle once the list is returned.
    column.cell = [cell = column.cell, c](const GameLine& r) {
      return HeldNotANumber(r.g, c) ? ReportCell() : cell(r);
    };
  }
  return columns;
}

// The order of these lines is the order of the CSV's fields. The numbers 0, 1 and 2 in the last
// nine columns index chances.opinions and must match its order: Points/Yard, Sum/Averages, Elo.
const ReportColumns<GameLine>& CsvColumns() {
  static const ReportColumns<GameLine> kColumns = MissingWhereText({
      {"week", "n", Week},
      {"game", "n", Game},
      {"visitor", "n", Visitor},
      {"home", "n", Home},
      {"visitor_name", "", VisitorName},
      {"home_name", "", HomeName},
      {"spread", "n", Spread},
      {"hfa", "n", Hfa},
      {"n_games", "n", [](const G& r) { return Opt(r.g.nGames); }},
      {"py_visitor", "n", [](const G& r) { return Opt(r.g.pyVisitor); }},
      {"py_home", "n", [](const G& r) { return Opt(r.g.pyHome); }},
      {"sa_visitor", "n", [](const G& r) { return Opt(r.g.saVisitor); }},
      {"sa_home", "n", [](const G& r) { return Opt(r.g.saHome); }},
      {"under_over", "n", [](const G& r) { return Opt(r.g.underOver); }},
      {"pick", "", [](const G& r) { return Some(SideText(r.g.pick)); }},
      {"bet_side", "", [](const G& r) { return Some(SideText(r.g.betSide)); }},
      {"bet_amount", "n", BetAmount},
      {"vigorish", "n", [](const G& r) { return PlainNumber(r.g.vigorish); }},
      {"visitor_score", "n", [](const G& r) { return Opt(r.g.visitorScore); }},
      {"home_score", "n", [](const G& r) { return Opt(r.g.homeScore); }},
      {"ats", "", Ats},
      {"pick_result", "", [](const G& r) { return Opt(r.g.pickResult); }},
      {"bet_result", "", [](const G& r) { return Opt(r.g.betResult); }},
      {"bet_pl", "n", [](const G& r) { return Opt(r.g.betPl); }},
      {"saved_at", "", [](const G& r) { return r.g.savedAt; }},
      {"reviewed_at", "", [](const G& r) { return r.g.reviewedAt; }},
      {"elo_visitor", "n", [](const G& r) { return Rating(r, &EloPrediction::visitorRating, 2); }},
      {"elo_home", "n", [](const G& r) { return Rating(r, &EloPrediction::homeRating, 2); }},
      {"elo_margin", "n", [](const G& r) { return Fixed(r.EloMargin(), 2); }},
      {"elo_home_win", "n", [](const G& r) { return Rating(r, &EloPrediction::homeWin, 4); }},
      {"elo_pick", "", EloPick},
      {"elo_result", "", EloResult},
      {"py_home_cover", "n", [](const G& r) { return Fixed(r.Cover(PointsYardMargin(r.g)), 4); }},
      {"sa_home_cover", "n", [](const G& r) { return Fixed(r.Cover(SumAveragesMargin(r.g)), 4); }},
      {"elo_home_cover", "n", [](const G& r) { return Fixed(r.Cover(r.EloMargin()), 4); }},
      {"sunday", "", Sunday},
      {"risked", "n", Risk},
      {"py_weight", "n", [](const G& r) { return Weight(r, 0); }},
      {"sa_weight", "n", [](const G& r) { return Weight(r, 1); }},
      {"elo_weight", "n", [](const G& r) { return Weight(r, 2); }},
      {"py_home_cover_fit", "n", [](const G& r) { return HomeFit(r, 0); }},
      {"sa_home_cover_fit", "n", [](const G& r) { return HomeFit(r, 1); }},
      {"elo_home_cover_fit", "n", [](const G& r) { return HomeFit(r, 2); }},
      {"py_ev", "n", [](const G& r) { return Value(r, 0); }},
      {"sa_ev", "n", [](const G& r) { return Value(r, 1); }},
      {"elo_ev", "n", [](const G& r) { return Value(r, 2); }},
  });
  return kColumns;
}

}  // namespace

const std::vector<std::string>& ReportCsvColumns() {
  static const std::vector<std::string> kNames = [] {
    std::vector<std::string> names;
    // Takes the heading as the CSV's name, which agrees with CsvHeader only while no column of
    // this table sets csvName.
    for (const ReportColumn<GameLine>& c : CsvColumns()) names.push_back(c.heading);
    return names;
  }();
  return kNames;
}

std::string ReportCsv(const std::vector<LedgerGame>& games, const std::vector<LedgerWeek>& weeks,
                      const EloFigures& elo, const ChanceFigures& chances, bool forTerminal) {
  std::map<int, std::string> sundays;
  // If a week has more than one row, the last one's Sunday stands.
  for (const LedgerWeek& w : weeks) sundays[w.week] = w.sunday;
  std::string out = CsvHeader(CsvColumns());
  // A rough guess at the size to save regrowth; longer rows still fit.
  out.reserve(games.size() * 300);
  const auto shown = [](const std::string& cell) { return ShownText(cell); };
  for (size_t i = 0; i < games.size(); ++i) {
    const LedgerGame& g = games[i];
    const auto sunday = sundays.find(g.week);
    // The line points at the Sunday stored in the map, which is not changed during the loop. A
    // week without a row gives null and so an empty field.
    const GameLine line{g, RatedPrediction(elo, i),
                        sunday == sundays.end() ? nullptr : &sunday->second, chances, i};
    // The unary plus turns the lambda into a plain function pointer, which the conditional needs
    // to pair it with nullptr.
    AppendCsvRow(out, CsvColumns(), line, forTerminal ? +shown : nullptr);
  }
  return out;
}

}  // namespace q
