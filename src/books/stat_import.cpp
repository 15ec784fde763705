#include "books/stat_import.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>

#include "books/csv.h"
#include "books/team_forms.h"
#include "common/basic.h"
#include "common/shown_text.h"
#include "season/calendar.h"

namespace q {

namespace {

constexpr int kLargestFigure = 9999;  // four digits, as the form's fields take
constexpr int kLargestTotal = 32767;

std::string Trimmed(const std::string& s) {
  size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

std::string Lower(std::string s) {
  // The cast matters: tolower is undefined for a negative char, which a byte above 127 can be.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool AllDigits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A number's text as the user may have typed it: a sign, digits, a point
// (or a decimal comma, in a file whose separator is not the comma).
bool LooksNumeric(const std::string& s, bool decimalComma) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
  bool digits = false, point = false;
  for (; i < s.size(); ++i) {
    if (s[i] >= '0' && s[i] <= '9') {
      digits = true;
    } else if ((s[i] == '.' || (s[i] == ',' && decimalComma)) && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits;
}

// A field of the file quoted in a refusal: its control characters shown as
// \xNN and a long one cut, so that a refusal stays one short line that
// cannot drive the terminal.
std::string Quoted(const std::string& field) { return "\"" + QuotedText(field) + "\""; }

}  // namespace

std::string RefusalText(const ImportRefusal& r) {
  std::string where = "line " + std::to_string(r.line);
  if (r.column > 0) where += ", column " + std::to_string(r.column);
  if (!r.columnName.empty()) where += " (" + QuotedText(r.columnName) + ")";
  return ShownText(where + ": " + r.reason);
}

// The weekly list is the start of the totals list, so a figure has the same index in both kinds.
// The lists are static, so the returned reference stays valid.
const std::vector<std::string>& ImportColumns(ImportKind kind) {
  static const std::vector<std::string> kWeekly = {"team", "rush_for", "pass_for", "rush_against",
                                                   "pass_against"};
  static const std::vector<std::string> kTotals = {"team",          "rush_for",     "pass_for",
                                                   "rush_against",  "pass_against", "points_for",
                                                   "points_against"};
  return kind == ImportKind::Weekly ? kWeekly : kTotals;
}

namespace {

// The header names each column once, in any order: the field index of each
// wanted column, -1 where one is missing (then refused).
std::vector<int> HeaderColumns(const CsvRecord& header, ImportKind kind,
                               std::vector<ImportRefusal>& refusals) {
  // Rows are read by wanted column, whatever the file's order: a header starting "pass_for,team"
  // gives columnOf[2] = 0 and columnOf[0] = 1.
  const std::vector<std::string>& wanted = ImportColumns(kind);
  std::vector<int> columnOf(wanted.size(), -1);
  for (size_t c = 0; c < header.fields.size(); ++c) {
    const std::string name = Lower(Trimmed(header.fields[c]));
    auto it = std::find(wanted.begin(), wanted.end(), name);
    const int col = static_cast<int>(c) + 1;
    if (it == wanted.end()) {
      std::string why = Quoted(header.fields[c]) + " is not a column of this import (" +
                        (kind == ImportKind::Weekly ? "weekly figures" : "season totals") + ")";
      if (kind == ImportKind::Weekly && (name == "points_for" || name == "points_against"))
        why += "; points are imported with --totals";
      refusals.push_back({header.line, col, header.fields[c], why});
      continue;
    }
    const size_t w = static_cast<size_t>(it - wanted.begin());
    if (columnOf[w] >= 0) {
      refusals.push_back({header.line, col, name, "the column is named twice"});
      continue;
    }
    columnOf[w] = static_cast<int>(c);
  }
  for (size_t w = 0; w < wanted.size(); ++w)
    if (columnOf[w] < 0)
      refusals.push_back({header.line, 0, "", "the header lacks the column " + wanted[w]});
  return columnOf;
}

// A file with more mistakes than this is no slip of the keyboard: the team
// names after it get no suggestions.
constexpr size_t kRefusalsWithSuggestions = 100;

// Why a team's field names no team: the two teams a shared name stands
// for, or the nearest names (when `suggest`).
std::string NotATeam(const std::string& value, const TeamMatch& m, bool suggest) {
  if (AllDigits(value)) return Quoted(value) + " is not a team: the teams are numbered 1 to 28";
  const bool ambiguous = !m.shared.empty();
  const std::vector<int> teams = ambiguous ? m.shared
                                 : suggest ? NearestTeams(value)
                                           : std::vector<int>{};
  std::string named;
  for (size_t i = 0; i < teams.size(); ++i) {
    const int t = teams[i];
    named += std::string(i == 0                  ? ""
                         : i + 1 == teams.size() ? " or "
                                                 : ", ") +
             TeamName(t) + " (" + std::to_string(t) + ")";
  }
  if (ambiguous) return Quoted(value) + " is two teams: " + named + "; name the one meant";
  std::string why = Quoted(value) + " is not a team";
  if (!named.empty()) why += "; did you mean " + named + "?";
  return why + " (--teams lists every name taken)";
}

// Why a figure's text is refused; "" when it is a figure.
std::string FigureRefusal(const std::string& value, bool decimalComma) {
  if (value.empty()) return "the figure is missing";
  if (!LooksNumeric(value, decimalComma)) return Quoted(value) + " is not a number";
  if (value.find_first_of(".,") != std::string::npos)
    return value + " is not a whole number (the Data Entry takes a whole number 0 to 9999)";
  if (!AllDigits(value) || value.size() > 9 || std::stol(value) > kLargestFigure)
    return value + " is outside what the Data Entry takes: a whole number 0 to 9999";
  return "";
}

// One team's record into row; false when a field of it is refused.
// lineOfTeam holds the line of each team named so far.
bool ReadRow(const CsvRecord& rec, const std::vector<std::string>& wanted,
             const std::vector<int>& columnOf, bool decimalComma, std::map<int, int>& lineOfTeam,
             ImportRow& row, std::vector<ImportRefusal>& refusals) {
  row.line = rec.line;
  bool good = true;
  for (size_t w = 0; w < wanted.size(); ++w) {
    const size_t c = static_cast<size_t>(columnOf[w]);
    const int col = static_cast<int>(c) + 1;
    auto refuse = [&](const std::string& why) {
      refusals.push_back({rec.line, col, wanted[w], why});
      good = false;
    };
    if (c >= rec.fields.size()) {
      refuse(w == 0 ? "the team is missing" : "the figure is missing");
      continue;
    }
    const std::string value = Trimmed(rec.fields[c]);
    if (w == 0) {
      const TeamMatch match = MatchTeam(value);
      const int team = match.team;
      if (value.empty()) {
        refuse("the team is missing");
      } else if (team == 0) {
        refuse(NotATeam(value, match, refusals.size() < kRefusalsWithSuggestions));
      } else if (auto seen = lineOfTeam.find(team); seen != lineOfTeam.end()) {
        refuse(TeamName(team) + " is already on line " + std::to_string(seen->second));
      } else {
        lineOfTeam[team] = rec.line;
        row.team = team;
      }
      continue;
    }
    if (const std::string why = FigureRefusal(value, decimalComma); !why.empty()) {
      refuse(why);
    } else {
      row.figures[w - 1] = std::stoi(value);
    }
  }
  if (rec.fields.size() > wanted.size())
    refusals.push_back(
        {rec.line, static_cast<int>(wanted.size()) + 1, "", "more fields than the header names"});
  return good;
}

// The separators a file may use, as a refusal names them.
struct SeparatorName {
  char separator;
  const char* name;
};
constexpr SeparatorName kSeparators[] = {{',', "commas"}, {';', "semicolons"}, {'\t', "tabs"}};

// What separates the fields, and whether the first line is Excel's "sep=X",
// which names it (and is no record).
struct Layout {
  char separator = ',';
  bool sepLine = false;
};

// From `at` (moved on past empty lines), the first line that holds
// anything; `line` counts the lines passed.
std::string FirstLine(const std::string& text, size_t& at, int& line) {
  for (;;) {
    const size_t end = std::min(text.find_first_of("\r\n", at), text.size());
    if (end > at || end == text.size()) return text.substr(at, end - at);
    at = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    ++line;
  }
}

// Whether every field of the header, split at `separator`, names a column.
bool SplitsIntoColumns(const std::string& header, char separator, ImportKind kind) {
  std::vector<CsvRecord> records;
  std::string error;
  if (!ParseCsv(header, records, error, separator) || records.size() != 1) return false;
  const std::vector<std::string>& wanted = ImportColumns(kind);
  return std::all_of(records[0].fields.begin(), records[0].fields.end(), [&](const auto& f) {
    return std::find(wanted.begin(), wanted.end(), Lower(Trimmed(f))) != wanted.end();
  });
}

// Excel's first line "sep=X": the separator it names; false, refused, when
// the import does not read that one.
bool SeparatorNamed(const std::string& line, Layout& layout, std::vector<ImportRefusal>& refusals) {
  const std::string named = line.substr(4);
  for (const SeparatorName& n : kSeparators)
    if (named == std::string(1, n.separator)) {
      layout = {n.separator, true};
      return true;
    }
  refusals.push_back(
      {1, 0, "",
       Quoted(line) +
           " names a separator the import does not read (a comma, a semicolon or a tab)"});
  return false;
}

// The separator: the one Excel's first line names, else the one the header
// holds; a header that holds several and splits into the import's columns
// at one of them alone is read at that one. Otherwise refused, naming what
// was found.
bool FindLayout(const std::string& text, ImportKind kind, Layout& layout,
                std::vector<ImportRefusal>& refusals) {
  size_t at = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  int line = 1;
  const std::string header = FirstLine(text, at, line);
  if (line == 1 && header.size() == 5 && Lower(header.substr(0, 4)) == "sep=")
    return SeparatorNamed(header, layout, refusals);
  std::vector<const SeparatorName*> found, splitting;
  for (const SeparatorName& n : kSeparators) {
    if (header.find(n.separator) == std::string::npos) continue;
    found.push_back(&n);
    if (SplitsIntoColumns(header, n.separator, kind)) splitting.push_back(&n);
  }
  if (found.size() <= 1 || splitting.size() == 1) {
    const SeparatorName* chosen = found.empty()       ? &kSeparators[0]
                                  : found.size() == 1 ? found[0]
                                                      : splitting[0];
    layout = {chosen->separator, false};
    return true;
  }
  std::string names;
  for (size_t i = 0; i < found.size(); ++i)
    names += std::string(i == 0 ? "" : i + 1 == found.size() ? " and " : ", ") + found[i]->name;
  refusals.push_back({line, 0, "",
                      "the header holds " + names +
                          ", and which of them separates the columns is unclear: save the file "
                          "with one of them, or name it on a first line such as sep=;"});
  return false;
}

}  // namespace

bool ParseImport(const std::string& text, ImportKind kind, std::vector<ImportRow>& rows,
                 std::vector<ImportRefusal>& refusals) {
  rows.clear();
  refusals.clear();
  if (text.compare(0, 2, "\xFF\xFE") == 0 || text.compare(0, 2, "\xFE\xFF") == 0) {
    refusals.push_back({1, 0, "", "the file is UTF-16 text: save it as UTF-8 or plain text CSV"});
    return false;
  }
  Layout layout;
  if (!FindLayout(text, kind, layout, refusals)) return false;
  std::vector<CsvRecord> records;
  std::string error;
  if (!ParseCsv(text, records, error, layout.separator)) {
    // "line N: reason" from the reader.
    ImportRefusal r;
    r.line = std::atoi(error.c_str() + 5);
    r.reason = error.substr(error.find(": ") + 2);
    refusals.push_back(r);
    return false;
  }
  if (layout.sepLine && !records.empty() && records.front().line == 1)
    records.erase(records.begin());
  if (records.empty()) {
    refusals.push_back({1, 0, "", "the file holds no header line and no team"});
    return false;
  }
  const CsvRecord& header = records.front();
  const std::vector<int> columnOf = HeaderColumns(header, kind, refusals);
  if (!refusals.empty()) return false;

  std::map<int, int> lineOfTeam;
  for (size_t i = 1; i < records.size(); ++i) {
    const CsvRecord& rec = records[i];
    // A spreadsheet writes its blank rows as commas alone.
    if (std::all_of(rec.fields.begin(), rec.fields.end(),
                    [](const std::string& f) { return Trimmed(f).empty(); }))
      continue;
    ImportRow row;
    if (ReadRow(rec, ImportColumns(kind), columnOf, layout.separator != ',', lineOfTeam, row,
                refusals))
      rows.push_back(row);
  }
  if (rows.empty() && refusals.empty())
    refusals.push_back({header.line, 0, "", "the file names no team"});
  std::stable_sort(refusals.begin(), refusals.end(),
                   [](const ImportRefusal& a, const ImportRefusal& b) { return a.line < b.line; });
  return refusals.empty();
}

bool PlanImport(const FootballFile& f, ImportKind kind, const std::vector<ImportRow>& rows,
                std::vector<TeamChange>& changes, std::vector<ImportRefusal>& refusals) {
  // Only changes is cleared: a refusal already in the list makes the result false, so pass in an
  // empty one.
  changes.clear();
  const std::vector<std::string>& names = ImportColumns(kind);
  for (const ImportRow& row : rows) {
    TeamChange c;
    c.line = row.line;
    c.team = row.team;
    c.before = ReadTeamRecord(f, row.team).stats;
    // Starting from the old totals keeps the two points figures through a weekly import, whose
    // loop stops after four.
    c.after = c.before;
    const int count = kind == ImportKind::Weekly ? 4 : 6;
    for (int i = 0; i < count; ++i) {
      const size_t s = static_cast<size_t>(i);
      long total = row.figures[s];
      // With 1200 held and 350 in the row, a weekly import gives 1550 and a totals import 350.
      if (kind == ImportKind::Weekly) total += Cint(c.before[s]);
      // Only a weekly sum can get this far, as a parsed figure is at most 9999: 30000 held plus
      // 2800 is refused.
      if (total > kLargestTotal) {
        refusals.push_back({row.line, 0, names[s + 1],
                            "the new " + names[s + 1] + " total " + std::to_string(total) +
                                " is beyond the file's 32767"});
        continue;
      }
      c.after[s] = static_cast<float>(total);
    }
    // Added even when a total was refused, with the old value left in that place, so changes may
    // be applied only after a true return.
    changes.push_back(c);
  }
  return refusals.empty();
}

// The changes hold finished totals, so applying them twice does no harm, but planning the same
// weekly rows again afterwards would add them a second time. The record is read afresh and only
// its stats replaced; any change to those stats since the plan is overwritten.
void ApplyImport(FootballFile& f, const std::vector<TeamChange>& changes) {
  for (const TeamChange& c : changes) {
    TeamRecord r = ReadTeamRecord(f, c.team);
    r.stats = c.after;
    WriteTeamRecord(f, c.team, r);
  }
}

// The widths must agree across the lines: 13 characters for the name, then 12 for each figure,
// split into two cells of six. A total of 32767 takes five, which leaves a blank between numbers.
std::string ChangeTable(ImportKind kind, const std::vector<TeamChange>& changes) {
  static const char* kLabels[6] = {"RYF", "PYF", "RYA", "PYA", "PTF", "PTA"};
  const int count = kind == ImportKind::Weekly ? 4 : 6;
  std::string out = "             ";
  char cell[64];
  for (int i = 0; i < count; ++i) {
    std::snprintf(cell, sizeof cell, "   %-9s", kLabels[i]);
    out += cell;
  }
  out += "\nTeam         ";
  for (int i = 0; i < count; ++i) out += "   old   new";
  out += "\n";
  for (const TeamChange& c : changes) {
    std::snprintf(cell, sizeof cell, "%-13s", TeamName(c.team).c_str());
    out += cell;
    for (int i = 0; i < count; ++i) {
      const size_t s = static_cast<size_t>(i);
      std::snprintf(cell, sizeof cell, "%6d%6d", Cint(c.before[s]), Cint(c.after[s]));
      out += cell;
    }
    out += "\n";
  }
  return out;
}

}  // namespace q
