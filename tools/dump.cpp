// quentaro-dump: prints one of the season's data files record by record.
//
//   quentaro-dump [--kind football|schedule|previous] FILE
//   quentaro-dump -h|--help, -V|--version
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
#include <getopt.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "common/basic.h"
#include "common/option_refusal.h"
#include "season/calendar.h"
#include "season/file_image.h"
#include "season/football_file.h"
#include "season/football_layout.h"
#include "season/previous_layout.h"
#include "season/record_layout.h"
#include "season/schedule.h"
#include "season/schedule_layout.h"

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

// A field that holds a team number is printed with the team's name.
bool HoldsTeam(const q::RecordField& field) {
  return field.name == "home_team" || field.name == "visitor_team" || field.name == "home" ||
         field.name == "visitor";
}

// The fields of the record at `start`, walked in the layout's order, each as
// " name value"; reserved bytes are left out.
template <size_t N>
std::string Fields(const Bytes& b, size_t start, const std::array<q::RecordField, N>& fields) {
  std::string out;
  for (const q::RecordField& field : fields) {
    size_t at = start + field.offset;
    std::string value;
    switch (field.kind) {
      case q::FieldKind::kText: {
        std::string text;
        for (size_t i = 0; i < field.width; ++i) text += static_cast<char>(At(b, at + i));
        value = Quoted(text);
        break;
      }
      case q::FieldKind::kMbf: {
        uint8_t mbf[4] = {At(b, at), At(b, at + 1), At(b, at + 2), At(b, at + 3)};
        float v = q::MbfToSingle(mbf);
        value = HoldsTeam(field) ? NamedNumber(v) : Number(v);
        break;
      }
      case q::FieldKind::kInt16: {
        int v = q::ReadInt16(b, at);
        value = HoldsTeam(field) ? Named(v) : std::to_string(v);
        break;
      }
      case q::FieldKind::kReserved: continue;
    }
    out += " " + std::string(field.name) + " " + value;
  }
  return out;
}

void DumpFootball(const Bytes& bytes) {
  namespace L = q::football_layout;
  for (int t = 1; t <= L::kTeamRecords; ++t)
    std::printf("team %d %s:%s\n", t, q::TeamName(t).c_str(),
                Fields(bytes, L::RecordStart(L::TeamRecordNumber(t)), L::kTeamFields).c_str());
  std::printf("record %d: hex %s\n", L::kUnusedRecord,
              Hex(bytes, L::RecordStart(L::kUnusedRecord), L::kRecordBytes).c_str());
  std::printf("week:%s\n", Fields(bytes, L::RecordStart(L::kWeekRecord), L::kWeekFields).c_str());
  for (int k = 1; k <= L::kSlateRecords; ++k)
    std::printf("slate %d:%s\n", k,
                Fields(bytes, L::RecordStart(L::SlateRecordNumber(k)), L::kSlateFields).c_str());
  std::printf("season:%s\n",
              Fields(bytes, L::RecordStart(L::kSeasonRecord), L::kSeasonFields).c_str());
  Extra(bytes, L::kFileBytes);
}

void DumpSchedule(const Bytes& bytes) {
  namespace L = q::schedule_layout;
  q::ScheduleFile f;
  f.bytes = bytes;
  f.open = true;
  std::array<float, L::kDateSlots> dates = q::ReadWeekDates(f);
  const q::RecordField& dateReserved = L::kDateFields[L::kDateReserved];
  for (int k = 1; k <= L::kDateSlots; ++k) {
    float date = dates[static_cast<size_t>(k - 1)];
    std::printf("date %d: sunday_date %s (%s) reserved %s\n", k, Number(date).c_str(),
                q::DateText(date).c_str(),
                Hex(bytes, L::DateSlotStart(k) + dateReserved.offset, dateReserved.width).c_str());
  }
  int n = 0;
  for (int w = 1; w <= q::kLastRegularWeek; ++w) {
    for (int g = 1; g <= q::GamesInWeek(w); ++g) {
      int record = L::GameRecord(++n);
      q::ScheduleGame game = q::ReadScheduleGame(f, w, g);
      size_t at = L::GameRecordStart(record);
      std::string tail;
      if (g == q::GamesInWeek(w)) {
        float monday = q::MondayDate(dates[static_cast<size_t>(w - 1)]);
        tail = " monday " + Number(monday) + " (" + q::DateText(monday) + ")";
      }
      std::printf(
          "week %d game %d: record %d visitor_team %s home_team %s visitor_games_played %d "
          "home_games_played %d reserved %d %d%s\n",
          w, g, record, Named(game.visitor).c_str(), Named(game.home).c_str(), game.visitorPlayed,
          game.homePlayed, q::ReadInt16(bytes, at + L::kGameFields[L::kGameReservedA].offset),
          q::ReadInt16(bytes, at + L::kGameFields[L::kGameReservedB].offset), tail.c_str());
    }
  }
  Extra(bytes, L::kFileBytes);
}

void DumpPrevious(const Bytes& bytes, const std::string& path) {
  namespace L = q::previous_layout;
  for (int t = 1; t <= L::kTotalsRecords; ++t)
    std::printf("totals %d %s:%s\n", t, q::TeamName(t).c_str(),
                Fields(bytes, L::TotalsStart(t), L::kTotalsFields).c_str());
  q::PreviousSeason s = q::ReadPreviousSeason(path);
  for (size_t w = 1; w <= L::kWeeks; ++w) std::printf("week %zu: date %d\n", w, s.weekDate[w]);
  for (int k = L::kWeeks + 1; k <= L::kWeeks + L::kSpareWeekSlots; ++k)
    std::printf("spare %d: hex %s\n", k, Hex(bytes, L::WeekStart(k), L::kWeekBytes).c_str());
  for (int g = 1; g <= L::kGames; ++g)
    std::printf("game %d: week %d%s\n", g, q::WeekOfGame(g),
                Fields(bytes, L::GameStart(g), L::kGameFields).c_str());
  Extra(bytes, L::kFileBytes);
}

std::string KindOfName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string name = q::UCase(slash == std::string::npos ? path : path.substr(slash + 1));
  if (name == "FOOTBALL.DAT") return "football";
  if (name.rfind("SCHEDULE.", 0) == 0) return "schedule";
  if (name.size() >= 8 && name.compare(name.size() - 8, 8, "STAT.DAT") == 0) return "previous";
  return "";
}

const char* kUsage =
    "usage: quentaro-dump [--kind football|schedule|previous] FILE\n"
    "  --kind KIND    the file's kind, when its name does not tell it\n"
    "  -h, --help     print this usage and end\n"
    "  -V, --version  print the version and end\n"
    "Prints FOOTBALL.DAT, SCHEDULE.93 or 1992STAT.DAT record by record.\n";

// A wrong command line: why, and the usage's first line.
int Usage(const std::string& why) {
  const std::string usage = kUsage;
  std::fprintf(stderr, "quentaro-dump: %s\n%s", why.c_str(),
               usage.substr(0, usage.find('\n') + 1).c_str());
  return 2;
}

// The command line into kind and path; -1 to go on, else the exit status.
int ParseCommandLine(int argc, char** argv, std::string& kind, std::string& path) {
  enum { kKind = 256 };
  static const option kLong[] = {{"kind", required_argument, nullptr, kKind},
                                 {"help", no_argument, nullptr, 'h'},
                                 {"version", no_argument, nullptr, 'V'},
                                 {nullptr, 0, nullptr, 0}};
  opterr = 0;
  for (int c; (c = getopt_long(argc, argv, ":hV", kLong, nullptr)) != -1;) {
    const std::string word = argv[optind - 1];
    switch (c) {
      case kKind: kind = optarg; break;
      case 'h': return std::fputs(kUsage, stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 2;
      case 'V': return std::printf("quentaro-dump %s\n", QUENTARO_VERSION) > 0 ? 0 : 2;
      case ':': return Usage(word + " needs a value");
      default: return Usage(q::RefusedOption(word, optopt, kKind));
    }
  }
  if (optind >= argc) return Usage("FILE is missing");
  if (optind + 1 < argc) return Usage("one FILE only");
  path = argv[optind];
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string kind, path;
  if (const int status = ParseCommandLine(argc, argv, kind, path); status >= 0) return status;
  if (kind.empty()) kind = KindOfName(path);
  if (kind != "football" && kind != "schedule" && kind != "previous") {
    std::fprintf(stderr, "quentaro-dump: cannot tell the kind of %s; give --kind\n", path.c_str());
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
