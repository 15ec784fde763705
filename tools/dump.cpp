// quentaro-dump: prints one of the season's data files record by record.
//
//   quentaro-dump [--kind football|schedule|previous] FILE
//
// The kind follows from the file's name (FOOTBALL.DAT, SCHEDULE.*, *STAT.DAT,
// in any case) unless --kind names it. Exit status 0, or 2 for bad usage or a
// file that cannot be read. Reads past the end of a short file give zeros,
// as in the program.
//
// Output, one line per record; numbers as printf's %g; texts in double
// quotes at their full width, with \" \\ and \xNN for a quote, a backslash
// and any byte outside printable ASCII; team names in parentheses, "(none)"
// for a number that is no team. Hex lists are two-digit lower-case bytes
// separated by one blank.
//
// Every kind starts with
//   file NAME kind KIND size BYTES
//
// football (FOOTBALL.DAT):
//   team T NAME: ats "XXXXXXXX" rushing_yards_offense N passing_yards_offense N
//       rushing_yards_defense N passing_yards_defense N points_for N points_against N
//   record 29: hex B B ... (32 bytes)
//   week: week_tally "XXXXXXXX" pl_week N pl_before N bet_ties_week N
//       settings_text "XXXX" pick_ties_week N bets_won_before N
//   slate K: home_team N (NAME) visitor_team N (NAME) pick_spread N
//       home_field_advantage N bet_amount N pick_bet_code N review_mark "XXXX"
//   season: season_text_a "XXXXXXXX" bets_ytd N bet_ties_ytd N pick_ties_ytd N
//       picks_won_ytd N plays_ytd N season_text_b "XXXX"
//   extra OFFSET: hex B B ...      (bytes past record 45, 32 to a line)
// (each record is one line; the wrapped lines above are continuations.)
// Team lines are T = 1..28, slate lines K = 1..14; pick_bet_code is printed as
// stored (readers take anything but a whole 1-9 as 1).
//
// schedule (SCHEDULE.93):
//   date W: sunday_date N (MM/DD/YY) reserved B B          W = 1..22
//   week W game G: record R visitor_team N (NAME) home_team N (NAME)
//       visitor_games_played N home_games_played N reserved N N [monday N (MM/DD/YY)]
//   extra OFFSET: hex B B ...      (bytes past 2820)
// The "monday" tail marks each week's last game, the Monday-night game, with
// its date.
//
// previous (1992STAT.DAT):
//   totals T NAME: RYF N PYF N RYA N PYA N PTF N PTA N      T = 1..28
//   week W: date N                                          W = 1..21
//   spare S: hex B B B B B B                                S = 22..24
//   game G: week W visitor N (NAME) home N (NAME) visitor_score N
//       home_score N home_spread_tenths N                   G = 1..235
//   extra OFFSET: hex B B ...      (bytes past 2830)
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "common/basic.h"
#include "season/calendar.h"
#include "season/file_image.h"
#include "season/football_file.h"
#include "season/schedule.h"

namespace {

using Bytes = std::vector<uint8_t>;

uint8_t At(const Bytes& b, size_t i) { return i < b.size() ? b[i] : 0; }

std::string Number(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

std::string Quoted(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c > 0x7E) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string Hex(const Bytes& b, size_t from, size_t count) {
  std::string out;
  for (size_t i = 0; i < count; ++i) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02x", At(b, from + i));
    if (i) out += ' ';
    out += hex;
  }
  return out;
}

std::string Named(int team) {
  const std::string& name = q::TeamName(team);
  return std::to_string(team) + " (" + (name.empty() ? "none" : name) + ")";
}

std::string NamedNumber(float v) {
  int t = q::TeamNumberOf(v);
  std::string name = t ? q::TeamName(t) : "none";
  return Number(v) + " (" + name + ")";
}

void Extra(const Bytes& b, size_t from) {
  for (size_t at = from; at < b.size(); at += 32) {
    size_t n = b.size() - at < 32 ? b.size() - at : 32;
    std::printf("extra %zu: hex %s\n", at, Hex(b, at, n).c_str());
  }
}

void DumpFootball(const Bytes& bytes) {
  q::FootballFile f;
  f.bytes = bytes;
  f.open = true;
  for (int t = 1; t <= q::kTeams; ++t) {
    q::TeamRecord r = q::ReadTeamRecord(f, t);
    std::printf(
        "team %d %s: ats %s rushing_yards_offense %s passing_yards_offense %s "
        "rushing_yards_defense %s passing_yards_defense %s points_for %s points_against %s\n",
        t, q::TeamName(t).c_str(), Quoted(r.atsText).c_str(), Number(r.stats[0]).c_str(),
        Number(r.stats[1]).c_str(), Number(r.stats[2]).c_str(), Number(r.stats[3]).c_str(),
        Number(r.stats[4]).c_str(), Number(r.stats[5]).c_str());
  }
  std::printf("record 29: hex %s\n", Hex(bytes, 28 * 32, 32).c_str());
  q::WeekRecord w = q::ReadWeekRecord(f);
  std::printf(
      "week: week_tally %s pl_week %s pl_before %s bet_ties_week %s settings_text %s "
      "pick_ties_week %s bets_won_before %s\n",
      Quoted(w.weekTally).c_str(), Number(w.plWeek).c_str(), Number(w.plBefore).c_str(),
      Number(w.betTiesWeek).c_str(), Quoted(w.settingsText).c_str(),
      Number(w.pickTiesWeek).c_str(), Number(w.betsWonBefore).c_str());
  for (int k = 1; k <= 14; ++k) {
    q::SlateRecord s = q::ReadSlateRecord(f, k);
    std::printf(
        "slate %d: home_team %s visitor_team %s pick_spread %s home_field_advantage %s "
        "bet_amount %s pick_bet_code %s review_mark %s\n",
        k, NamedNumber(s.homeTeam).c_str(), NamedNumber(s.visitorTeam).c_str(),
        Number(s.pickSpread).c_str(), Number(s.homeFieldAdvantage).c_str(),
        Number(s.betAmount).c_str(), Number(s.pickBetCode).c_str(),
        Quoted(s.reviewMark).c_str());
  }
  q::SeasonRecord s = q::ReadSeasonRecord(f);
  std::printf(
      "season: season_text_a %s bets_ytd %s bet_ties_ytd %s pick_ties_ytd %s picks_won_ytd %s "
      "plays_ytd %s season_text_b %s\n",
      Quoted(s.seasonTextA).c_str(), Number(s.betsYtd).c_str(), Number(s.betTiesYtd).c_str(),
      Number(s.pickTiesYtd).c_str(), Number(s.picksWonYtd).c_str(), Number(s.playsYtd).c_str(),
      Quoted(s.seasonTextB).c_str());
  Extra(bytes, 45 * 32);
}

void DumpSchedule(const Bytes& bytes) {
  q::ScheduleFile f;
  f.bytes = bytes;
  f.open = true;
  std::array<float, 22> dates = q::ReadWeekDates(f);
  for (size_t k = 0; k < 22; ++k)
    std::printf("date %zu: sunday_date %s (%s) reserved %s\n", k + 1, Number(dates[k]).c_str(),
                q::DateText(dates[k]).c_str(), Hex(bytes, 6 * k + 4, 2).c_str());
  int record = 12;
  for (int w = 1; w <= 18; ++w) {
    for (int g = 1; g <= q::GamesInWeek(w); ++g, ++record) {
      q::ScheduleGame game = q::ReadScheduleGame(f, w, g);
      size_t at = 12 * static_cast<size_t>(record - 1);
      std::string tail;
      if (g == q::GamesInWeek(w)) {
        float monday = q::MondayDate(dates[static_cast<size_t>(w - 1)]);
        tail = " monday " + Number(monday) + " (" + q::DateText(monday) + ")";
      }
      std::printf(
          "week %d game %d: record %d visitor_team %s home_team %s visitor_games_played %d "
          "home_games_played %d reserved %d %d%s\n",
          w, g, record, Named(game.visitor).c_str(), Named(game.home).c_str(),
          game.visitorPlayed, game.homePlayed, q::ReadInt16(bytes, at + 8),
          q::ReadInt16(bytes, at + 10), tail.c_str());
    }
  }
  Extra(bytes, 2820);
}

void DumpPrevious(const Bytes& bytes, const std::string& path) {
  for (int t = 1; t <= q::kTeams; ++t) {
    auto v = q::ReadTeamTotals(path, t);
    std::printf("totals %d %s: RYF %d PYF %d RYA %d PYA %d PTF %d PTA %d\n", t,
                q::TeamName(t).c_str(), v[0], v[1], v[2], v[3], v[4], v[5]);
  }
  q::PreviousSeason s = q::ReadPreviousSeason(path);
  for (size_t w = 1; w <= 21; ++w) std::printf("week %zu: date %d\n", w, s.weekDate[w]);
  for (size_t k = 22; k <= 24; ++k)
    std::printf("spare %zu: hex %s\n", k, Hex(bytes, 336 + 6 * (k - 1), 6).c_str());
  for (int g = 1; g <= 235; ++g) {
    const q::PreviousGame& p = s.games[static_cast<size_t>(g)];
    std::printf(
        "game %d: week %d visitor %s home %s visitor_score %d home_score %d "
        "home_spread_tenths %d\n",
        g, q::WeekOfGame(g), Named(p.visitor).c_str(), Named(p.home).c_str(), p.visitorScore,
        p.homeScore, p.homeSpreadTenths);
  }
  Extra(bytes, 2830);
}

std::string KindOfName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string name = q::UCase(slash == std::string::npos ? path : path.substr(slash + 1));
  if (name == "FOOTBALL.DAT") return "football";
  if (name.rfind("SCHEDULE.", 0) == 0) return "schedule";
  if (name.size() >= 8 && name.compare(name.size() - 8, 8, "STAT.DAT") == 0) return "previous";
  return "";
}

int Usage() {
  std::fprintf(stderr, "usage: quentaro-dump [--kind football|schedule|previous] FILE\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string kind, path;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--kind" && i + 1 < argc) {
      kind = argv[++i];
    } else if (arg.rfind("--kind=", 0) == 0) {
      kind = arg.substr(7);
    } else if (path.empty() && (arg.empty() || arg[0] != '-' || arg == "-")) {
      path = arg;
    } else {
      return Usage();
    }
  }
  if (path.empty()) return Usage();
  if (kind.empty()) kind = KindOfName(path);
  if (kind != "football" && kind != "schedule" && kind != "previous") {
    std::fprintf(stderr, "quentaro-dump: cannot tell the kind of %s; give --kind\n",
                 path.c_str());
    return 2;
  }
  Bytes bytes;
  std::string error;
  if (!q::ReadFileImage(path, bytes, &error)) {
    std::fprintf(stderr, "quentaro-dump: %s\n", error.c_str());
    return 2;
  }
  std::printf("file %s kind %s size %zu\n", path.c_str(), kind.c_str(), bytes.size());
  if (kind == "football") DumpFootball(bytes);
  if (kind == "schedule") DumpSchedule(bytes);
  if (kind == "previous") DumpPrevious(bytes, path);
  return std::fflush(stdout) == 0 ? 0 : 2;
}
