// The monkey: random keys and clicks across every section, run after run on
// one season's files, checking after every write that FOOTBALL.DAT is whole.
//
// The short run is part of the test suite. A long run:
//   QUENTARO_MONKEY_SEEDS=500 QUENTARO_MONKEY_KEYS=5000 build-asan/screens_tests
//   --gtest_filter='Monkey*'
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "screen/screen.h"
#include "season/football_file.h"
#include "season/football_layout.h"
#include "shell/run.h"
#include "support/paths.h"

namespace q {
namespace {

int EnvInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v ? std::atoi(v) : fallback;
}

namespace L = football_layout;

// Every number field of FOOTBALL.DAT, as (record, byte offset) pairs.
std::vector<std::pair<int, size_t>> NumberFields() {
  std::vector<std::pair<int, size_t>> fields;
  auto add = [&](int record, const auto& table) {
    for (const RecordField& f : table)
      if (f.kind == FieldKind::kMbf) fields.push_back({record, f.offset});
  };
  for (int team = 1; team <= L::kTeamRecords; ++team)
    add(L::TeamRecordNumber(team), L::kTeamFields);
  add(L::kWeekRecord, L::kWeekFields);
  for (int k = 1; k <= L::kSlateRecords; ++k) add(L::SlateRecordNumber(k), L::kSlateFields);
  add(L::kSeasonRecord, L::kSeasonFields);
  return fields;
}

// Checks the file after each write: at least 45 records, every number field
// round-trips through the codec byte for byte, every review mark is one of
// the five letters.
std::string CheckFootballFile(const std::string& bytes) {
  if (bytes.size() < L::kFileBytes)
    return "FOOTBALL.DAT is " + std::to_string(bytes.size()) + " bytes";
  for (auto [rec, off] : NumberFields()) {
    const auto* b = reinterpret_cast<const uint8_t*>(bytes.data()) + L::RecordStart(rec) + off;
    uint8_t again[4];
    SingleToMbf(MbfToSingle(b), again);
    if (std::memcmp(b, again, 4) != 0)
      return "record " + std::to_string(rec) + " byte " + std::to_string(off) +
             " does not round-trip";
  }
  for (int k = 1; k <= L::kSlateRecords; ++k) {
    int rec = L::SlateRecordNumber(k);
    char mark = bytes[L::RecordStart(rec) + L::kSlateFields[L::kReviewMark].offset];
    if (std::string("NYWLT").find(mark) == std::string::npos)
      return "record " + std::to_string(rec) + " has review mark '" + std::string(1, mark) + "'";
  }
  return "";
}

// A headless console that looks at FOOTBALL.DAT whenever the program asks for
// a key and the file has changed since it last looked.
class MonkeyConsole : public HeadlessConsole {
 public:
  explicit MonkeyConsole(std::string path) : path_(std::move(path)) { Stamp(); }
  std::string ReadKey() override {
    struct stat st {};
    if (stat(path_.c_str(), &st) == 0 &&
        (st.st_ino != ino_ || st.st_mtim.tv_nsec != mtime_.tv_nsec ||
         st.st_mtim.tv_sec != mtime_.tv_sec || st.st_size != size_)) {
      Stamp();
      ++writes;
      std::string problem = CheckFootballFile(test::ReadWholeFile(path_));
      if (!problem.empty() && failure.empty()) failure = problem + "\n" + Dump();
    }
    return HeadlessConsole::ReadKey();
  }
  int writes = 0;
  std::string failure;

 private:
  void Stamp() {
    struct stat st {};
    if (stat(path_.c_str(), &st) == 0) {
      ino_ = st.st_ino;
      mtime_ = st.st_mtim;
      size_ = st.st_size;
    }
  }
  std::string path_;
  ino_t ino_ = 0;
  timespec mtime_{};
  off_t size_ = 0;
};

// Keys weighted towards what the screens answer; F10 rare.
void Script(MonkeyConsole& c, std::mt19937& rng, int keys) {
  static const std::string kPlain = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcnpvy-.12";
  std::uniform_int_distribution<int> pick(0, 999);
  for (int i = 0; i < keys; ++i) {
    int r = pick(rng);
    if (r < 2) {
      c.Key(kF10);
    } else if (r < 240) {
      c.Key(std::string(1, kPlain[static_cast<size_t>(pick(rng)) % kPlain.size()]));
    } else if (r < 420) {
      c.Key(kEnter);
    } else if (r < 470) {
      c.Key(kEsc);
    } else if (r < 520) {
      c.Key(kTab);
    } else if (r < 580) {
      c.Key(kBackspace);
    } else if (r < 680) {
      c.Key(pick(rng) % 2 ? kUp : kDown);
    } else if (r < 800) {
      const Key fkeys[] = {kF1, kF2, kF3, kF4};
      c.Key(fkeys[pick(rng) % 4]);
    } else if (r < 830) {
      c.Key(Key(static_cast<Scan>(59 + pick(rng) % 30)));  // other function and cursor keys
    } else {
      c.Click(1 + pick(rng) % 25, 1 + pick(rng) % 80, pick(rng) % 10 == 0 ? 2 : 1);
    }
  }
}

TEST(Monkey, RandomKeysKeepTheSeasonFileWhole) {
  const int seeds = EnvInt("QUENTARO_MONKEY_SEEDS", 12);
  const int keysPerRun = EnvInt("QUENTARO_MONKEY_KEYS", 1500);
  const int runsPerSeed = 4;
  // Dates across the season: regular weeks, the playoffs, after the season.
  const char* dates[] = {"09-05-1993", "09-13-1993", "10-04-1993", "11-01-1993", "12-26-1993",
                         "01-09-1994", "01-17-1994", "01-30-1994", "12-20-2026"};
  int totalWrites = 0;
  for (int seed = 1; seed <= seeds; ++seed) {
    test::PlayFolder folder;
    std::mt19937 rng(static_cast<unsigned>(seed));
    for (int run = 0; run < runsPerSeed; ++run) {
      MonkeyConsole console(folder.File("FOOTBALL.DAT"));
      console.SetDate(
          dates[(static_cast<size_t>(seed) * 7 + static_cast<size_t>(run)) % std::size(dates)]);
      console.SetMousePresent(rng() % 4 != 0);
      console.SetPrinterReady(rng() % 2 == 0);
      Script(console, rng, keysPerRun);
      RunSettings settings;
      settings.folder = folder.path();
      settings.commandTail = "/S";
      int code = -1;
      try {
        code = RunProgram(console, settings).status;
      } catch (const HeadlessExhausted&) {
        code = 0;  // the monkey ran out of keys: an ordinary end of the run
      }
      ASSERT_TRUE(code == 0 || code == 1) << "seed " << seed << " run " << run << " exit " << code;
      ASSERT_EQ(console.failure, "") << "seed " << seed << " run " << run;
      std::string problem = CheckFootballFile(test::ReadWholeFile(folder.File("FOOTBALL.DAT")));
      ASSERT_EQ(problem, "") << "seed " << seed << " run " << run << " at the end";
      totalWrites += console.writes;
    }
  }
  RecordProperty("writes", totalWrites);
}

}  // namespace
}  // namespace q
