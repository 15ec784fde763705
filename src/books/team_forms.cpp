#include "books/team_forms.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

#include "season/calendar.h"

namespace q {

namespace {

// By team number (entry 0 unused); the program's own name comes first and is
// not repeated here.
const std::array<std::vector<const char*>, kTeams + 1> kForms = {{
    {},
    {"San Francisco 49ers", "49ers", "Niners", "SF", "SFO"},
    {"Chicago Bears", "Bears", "CHI"},
    {"Indianapolis Colts", "Colts", "IND"},
    {"Denver Broncos", "Broncos", "DEN"},
    {"Philadelphia Eagles", "Eagles", "PHI"},
    {"Atlanta Falcons", "Falcons", "ATL"},
    {"New York Giants", "NY Giants", "Giants", "NYG"},
    {"Phoenix Cardinals", "Cardinals", "PHO", "PHX"},
    {"Cincinnati Bengals", "Bengals", "CIN"},
    {"New York Jets", "NY Jets", "Jets", "NYJ"},
    {"Los Angeles Rams", "LA Rams", "Rams", "RAM"},
    {"Detroit Lions", "Lions", "DET"},
    {"Miami Dolphins", "Dolphins", "MIA"},
    {"New England Patriots", "Patriots", "NE", "NWE"},
    {"Houston Oilers", "Oilers", "HOU"},
    {"Green Bay Packers", "Packers", "GB", "GNB"},
    {"Dallas Cowboys", "Cowboys", "DAL"},
    {"Los Angeles Raiders", "LA Raiders", "Raiders", "RAI"},
    {"Seattle Seahawks", "Seahawks", "SEA"},
    {"Tampa Bay Buccaneers", "Buccaneers", "Bucs", "TB", "TAM"},
    {"Cleveland Browns", "Browns", "CLE"},
    {"Minnesota Vikings", "Vikings", "MIN"},
    {"Washington Redskins", "Redskins", "WAS", "WSH"},
    {"Buffalo Bills", "Bills", "BUF"},
    {"Pittsburgh Steelers", "Steelers", "PIT"},
    {"San Diego Chargers", "Chargers", "SD", "SDG"},
    {"New Orleans Saints", "Saints", "NO", "NOR"},
    {"Kansas City Chiefs", "Chiefs", "KC", "KAN"},
}};

// Names that two teams share: refused, with both teams named.
struct Shared {
  std::vector<const char*> names;
  int first, second;
};
const Shared kShared[] = {{{"New York", "NY"}, 7, 10}, {{"Los Angeles", "LA", "LAR"}, 11, 18}};

// Lower case, no blanks at either end, each run of blanks one blank.
std::string Folded(const std::string& s) {
  std::string out;
  bool blank = false;
  for (char c : s) {
    if (c == ' ' || c == '\t') {
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

// Each form of each team, folded, with its team.
// (Made once: it never changes.)
const std::vector<std::pair<std::string, int>>& AllForms() {
  static const std::vector<std::pair<std::string, int>> kAll = [] {
    std::vector<std::pair<std::string, int>> all;
    for (int t = 1; t <= kTeams; ++t) {
      all.emplace_back(Folded(TeamName(t)), t);
      for (const char* f : kForms[static_cast<size_t>(t)]) all.emplace_back(Folded(f), t);
    }
    return all;
  }();
  return kAll;
}

// The number of single-character edits from a to b (a form, short), or
// some number above `limit` once it is sure to be more.
size_t Distance(const std::string& a, const std::string& b, size_t limit) {
  std::array<size_t, 64> row{};
  if (b.size() >= row.size()) return SIZE_MAX;
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
    const size_t least = *std::min_element(row.begin(), row.begin() + b.size() + 1);
    if (least > limit) return least;
  }
  return row[b.size()];
}

// A name is near a form when at most a third of it (two characters for a
// short one) would have to change, or when it is the form's start; longer
// text is never near.
constexpr size_t kLongestNear = 40;
constexpr size_t kSuggested = 3;

std::vector<int> Nearest(const std::string& folded) {
  if (folded.empty() || folded.size() > kLongestNear) return {};
  std::array<size_t, kTeams + 1> best;
  best.fill(SIZE_MAX);
  const size_t limit = std::max<size_t>(2, folded.size() / 3);
  for (const auto& [form, team] : AllForms()) {
    // The start of a name ("San Fran", "Kansas") is as near as one slip; a
    // form whose length is too far off is never near.
    const bool start = folded.size() >= 3 && form.compare(0, folded.size(), folded) == 0;
    const size_t apart =
        std::max(form.size(), folded.size()) - std::min(form.size(), folded.size());
    const size_t d = start ? 1 : apart > limit ? apart : Distance(folded, form, limit);
    best[static_cast<size_t>(team)] = std::min(best[static_cast<size_t>(team)], d);
  }
  std::vector<int> teams;
  for (int t = 1; t <= kTeams; ++t)
    if (best[static_cast<size_t>(t)] <= limit) teams.push_back(t);
  std::stable_sort(teams.begin(), teams.end(), [&](int a, int b) {
    return best[static_cast<size_t>(a)] < best[static_cast<size_t>(b)];
  });
  if (teams.empty()) return teams;
  const size_t nearest = best[static_cast<size_t>(teams.front())];
  teams.erase(std::remove_if(teams.begin(), teams.end(),
                             [&](int t) { return best[static_cast<size_t>(t)] > nearest; }),
              teams.end());
  if (teams.size() > kSuggested) teams.resize(kSuggested);
  return teams;
}

}  // namespace

TeamMatch MatchTeam(const std::string& name) {
  TeamMatch m;
  const std::string folded = Folded(name);
  if (!folded.empty() && folded.size() <= 2 &&
      std::all_of(folded.begin(), folded.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    const int n = std::stoi(folded);
    if (n >= 1 && n <= kTeams) m.team = n;
    return m;
  }
  for (const auto& [form, team] : AllForms())
    if (form == folded) {
      m.team = team;
      return m;
    }
  for (const Shared& s : kShared)
    for (const char* shared : s.names)
      if (Folded(shared) == folded) {
        m.shared = {s.first, s.second};
        return m;
      }
  return m;
}

std::vector<int> NearestTeams(const std::string& name) { return Nearest(Folded(name)); }

std::string TeamFormsText() {
  std::string out =
      "A team is its number, its name as QUENTARO spells it (second column) or any\n"
      "name after it, in any case:\n";
  char head[64];
  for (int t = 1; t <= kTeams; ++t) {
    std::snprintf(head, sizeof head, "%2d  %-15s", t, TeamName(t).c_str());
    out += head;
    const std::vector<const char*>& forms = kForms[static_cast<size_t>(t)];
    for (size_t i = 0; i < forms.size(); ++i) out += std::string(i ? ", " : "") + forms[i];
    out += "\n";
  }
  out += "Names two teams share are refused:\n";
  for (const Shared& s : kShared) {
    out += "    ";
    for (size_t i = 0; i < s.names.size(); ++i) out += std::string(i ? ", " : "") + s.names[i];
    out += ": " + TeamName(s.first) + " or " + TeamName(s.second) + "\n";
  }
  return out;
}

}  // namespace q
