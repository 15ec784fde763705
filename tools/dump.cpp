// quentaro-dump: prints one of the season's data files record by record.
//
//   quentaro-dump [--kind football|schedule|previous] FILE
//   quentaro-dump -h|--help, -V|--version
//
// The kind follows from the file's name (FOOTBALL.DAT, SCHEDULE.*, *STAT.DAT,
// in any case) unless --kind names it; FILE - is standard input, whose kind
// --kind names. A file is printed only when it has its kind's size (1440,
// 2820 or 2830 bytes): another size is refused with both sizes. Exit status
// 0; 1 for a file that is not there, cannot be read or has another size; 2
// for bad usage (an unknown kind among it) or a kind that cannot be told.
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
// (each record is one line; the wrapped lines above are continuations.)
// Team lines are T = 1..28, slate lines K = 1..14; pick_bet_code is printed as
// stored (readers take anything but a whole 1-9 as 1).
//
// schedule (SCHEDULE.93):
//   date W: sunday_date N (MM/DD/YY) reserved B B          W = 1..22
//   week W game G: record R visitor_team N (NAME) home_team N (NAME)
//       visitor_games_played N home_games_played N reserved N N [monday N (MM/DD/YY)]
// The "monday" tail marks each week's last game, the Monday-night game, with
// its date.
//
// previous (1992STAT.DAT):
//   totals T NAME: RYF N PYF N RYA N PYA N PTF N PTA N      T = 1..28
//   week W: date N                                          W = 1..21
//   spare S: hex B B B B B B                                S = 22..24
//   game G: week W visitor N (NAME) home N (NAME) visitor_score N
//       home_score N home_spread_tenths N                   G = 1..235
#include <getopt.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/basic.h"
#include "common/option_refusal.h"
#include "common/shown_text.h"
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
}

void DumpPrevious(const Bytes& bytes) {
  namespace L = q::previous_layout;
  for (int t = 1; t <= L::kTotalsRecords; ++t)
    std::printf("totals %d %s:%s\n", t, q::TeamName(t).c_str(),
                Fields(bytes, L::TotalsStart(t), L::kTotalsFields).c_str());
  q::PreviousSeason s = q::PreviousSeasonOf(bytes);
  for (size_t w = 1; w <= L::kWeeks; ++w) std::printf("week %zu: date %d\n", w, s.weekDate[w]);
  for (int k = L::kWeeks + 1; k <= L::kWeeks + L::kSpareWeekSlots; ++k)
    std::printf("spare %d: hex %s\n", k, Hex(bytes, L::WeekStart(k), L::kWeekBytes).c_str());
  for (int g = 1; g <= L::kGames; ++g)
    std::printf("game %d: week %d%s\n", g, q::WeekOfGame(g),
                Fields(bytes, L::GameStart(g), L::kGameFields).c_str());
}

std::string KindOfName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string name = q::UCase(slash == std::string::npos ? path : path.substr(slash + 1));
  if (name == "FOOTBALL.DAT") return "football";
  if (name.rfind("SCHEDULE.", 0) == 0) return "schedule";
  if (name.size() >= 8 && name.compare(name.size() - 8, 8, "STAT.DAT") == 0) return "previous";
  return "";
}

// Each kind, the size of a complete file of it and how it is printed.
struct Kind {
  const char* name;
  size_t bytes;
  void (*dump)(const Bytes& bytes);
};
const Kind kKinds[] = {
    {"football", q::football_layout::kFileBytes, DumpFootball},
    {"schedule", q::schedule_layout::kFileBytes, DumpSchedule},
    {"previous", q::previous_layout::kFileBytes, DumpPrevious},
};

const Kind* KindNamed(const std::string& name) {
  for (const Kind& k : kKinds)
    if (name == k.name) return &k;
  return nullptr;
}

const char* kUsage =
    "usage: quentaro-dump [--kind football|schedule|previous] FILE\n"
    "  --kind KIND    the file's kind, when its name does not tell it\n"
    "  -h, --help     print this usage and end\n"
    "  -V, --version  print the version and end\n"
    "  FILE           the file; - for standard input (with --kind)\n"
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
      case kKind:
        kind = optarg;
        if (!KindNamed(kind))
          return Usage("unknown kind \"" + q::QuotedText(kind) +
                       "\" (the kinds are football, schedule and previous)");
        break;
      case 'h': return std::fputs(kUsage, stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 2;
      case 'V': return std::printf("quentaro-dump %s\n", QUENTARO_VERSION) > 0 ? 0 : 2;
      case ':': return Usage(q::QuotedText(word) + " needs a value");
      default: return Usage(q::RefusedOption(word, optopt, kKind));
    }
  }
  if (optind >= argc) return Usage("FILE is missing");
  if (optind + 1 < argc) return Usage("one FILE only");
  path = argv[optind];
  return -1;
}

// Standard input read to its end, at most kMaxImageBytes of it.
bool ReadStandardInput(Bytes& bytes, std::string& error) {
  uint8_t buf[65536];
  for (;;) {
    const ssize_t n = ::read(0, buf, sizeof buf);
    if (n == 0) return true;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::string("cannot read standard input: ") + std::strerror(errno);
      return false;
    }
    bytes.insert(bytes.end(), buf, buf + n);
    if (bytes.size() > q::kMaxImageBytes) {
      error = "cannot read standard input: more than a data file holds";
      return false;
    }
  }
}

// The file's bytes; 0 to go on, else the exit status (with its message).
int ReadInput(const std::string& path, const std::string& shown, Bytes& bytes) {
  std::string error;
  if (path == "-") {
    if (ReadStandardInput(bytes, error)) return 0;
  } else if (struct stat st{}; ::stat(path.c_str(), &st) != 0 && errno == ENOENT) {
    error = shown + ": no such file";
  } else if (q::ReadFileImage(path, bytes, &error)) {
    return 0;
  }
  std::fprintf(stderr, "quentaro-dump: %s\n", error.c_str());
  return 1;
}

// A file of another size than its kind's is not printed: a short one is
// said as QUENTARO says it, a longer one is of another kind or damaged.
bool SizeFits(const Kind& kind, const std::string& shown, size_t size) {
  if (size == kind.bytes) return true;
  if (size < kind.bytes)
    std::fprintf(stderr, "quentaro-dump: %s\n", q::ShortFileText(shown, size, kind.bytes).c_str());
  else
    std::fprintf(stderr,
                 "quentaro-dump: %s is %zu bytes, not the %zu of a %s file (give --kind its "
                 "own kind)\n",
                 shown.c_str(), size, kind.bytes, kind.name);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::string kindName, path;
  if (const int status = ParseCommandLine(argc, argv, kindName, path); status >= 0) return status;
  const std::string shown = path == "-" ? "standard input" : q::QuotedText(path);
  if (kindName.empty()) kindName = path == "-" ? "" : KindOfName(path);
  const Kind* kind = KindNamed(kindName);
  if (!kind) return Usage("cannot tell the kind of " + shown + "; give --kind");
  Bytes bytes;
  if (const int status = ReadInput(path, shown, bytes)) return status;
  if (!SizeFits(*kind, shown, bytes.size())) return 1;
  std::printf("file %s kind %s size %zu\n", q::QuotedText(path).c_str(), kind->name, bytes.size());
  kind->dump(bytes);
  return std::fflush(stdout) == 0 ? 0 : 2;
}
