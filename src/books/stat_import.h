// The week's team statistics from a CSV file instead of the Data Entry's
// forms: the file checked whole (each refusal names its line and column),
// then the new season totals worked out and put in the file's image.
//
// Weekly figures (columns team, rush_for, pass_for, rush_against,
// pass_against) are added to the season totals as the Data Entry adds them;
// the points stay as the week in review left them. Season totals (--totals:
// the four and points_for, points_against) replace the six totals. A team is
// its number 1-28, its name as the program spells it or another of its
// usual names (books/team_forms.h), in any case. A figure is what the Data
// Entry takes: a whole number of up to four digits. A row of empty fields is
// a blank line, as a spreadsheet writes one. The fields are separated by
// commas, semicolons or tabs, as the header shows or Excel's first line
// "sep=;" names.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "season/football_file.h"

namespace q {

enum class ImportKind { Weekly, Totals };

struct ImportRefusal {
  int line = 0;
  int column = 0;          // 1-based; 0 for the record as a whole
  std::string columnName;  // as the header names it
  std::string reason;
};
std::string RefusalText(const ImportRefusal& r);

struct ImportRow {
  int line = 0;
  int team = 0;
  std::array<int, 6> figures{};  // in team-record order; weekly: the first four
};

// The columns of an import, in the order of the team record.
const std::vector<std::string>& ImportColumns(ImportKind kind);

// Checks the whole text; every refusal found is listed, in line order.
bool ParseImport(const std::string& text, ImportKind kind, std::vector<ImportRow>& rows,
                 std::vector<ImportRefusal>& refusals);

struct TeamChange {
  int line = 0;
  int team = 0;
  std::array<float, 6> before{};  // as the file holds them
  std::array<float, 6> after{};
};

// The new totals of each row's team; a weekly total beyond the file's
// 32767 is refused.
bool PlanImport(const FootballFile& f, ImportKind kind, const std::vector<ImportRow>& rows,
                std::vector<TeamChange>& changes, std::vector<ImportRefusal>& refusals);
// Writes the new totals into the image (each team's ats text as it was).
void ApplyImport(FootballFile& f, const std::vector<TeamChange>& changes);

// The table of old and new totals, one line per team.
std::string ChangeTable(ImportKind kind, const std::vector<TeamChange>& changes);

}  // namespace q
