// The three readers on truncated, damaged and random files: whatever a file
// holds, reading it (and writing back what was read) must not crash, loop or
// touch a record other than the one named.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "common/basic.h"
#include "season/calendar.h"
#include "season/football_file.h"
#include "season/football_layout.h"
#include "season/previous_layout.h"
#include "season/schedule.h"
#include "support/paths.h"

namespace q {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes Load(const std::string& name) {
  std::string s = test::ReadWholeFile(test::SeasonDataDir() + "/" + name);
  return Bytes(s.begin(), s.end());
}

// A random file: pure noise, a real file cut short, or a real file with
// bytes flipped (and sometimes bytes added at the end).
Bytes RandomFile(std::mt19937& rng, const Bytes& real) {
  // The real file must not be empty, because the default case takes a remainder by its size. The
  // noise and cut cases can both give a file of zero bytes, which the readers must also stand.
  Bytes b;
  switch (rng() % 3) {
    case 0:
      b.resize(rng() % (real.size() + 200));
      for (auto& c : b) c = static_cast<uint8_t>(rng());
      break;
    case 1:
      // The remainder is taken by size plus one, so the cut can fall anywhere from the empty file
      // to the whole one.
      b.assign(real.begin(), real.begin() + static_cast<long>(rng() % (real.size() + 1)));
      break;
    default:
      b = real;
      // Between 1 and 64 bytes are replaced. A position can come up twice and a new byte can equal
      // the old one, so fewer bytes may really differ.
      for (unsigned i = 0, n = 1 + rng() % 64; i < n; ++i)
        b[rng() % b.size()] = static_cast<uint8_t>(rng());
      // About one damaged file in four grows by 0 to 99 bytes, all with the same value.
      if (rng() % 4 == 0) b.resize(b.size() + rng() % 100, static_cast<uint8_t>(rng()));
      break;
  }
  return b;
}

// What the program does with the numbers it reads: names, codes, counts.
void Use(float v) {
  (void)TeamName(TeamNumberOf(v));
  // Any number at all, even a damaged one, must give a code from 1 to 9. A failed ASSERT leaves
  // only this function; the caller's loop goes on.
  int code = PickBetCodeOf(v);
  ASSERT_GE(code, 1);
  ASSERT_LE(code, 9);
  (void)Cint(v);
  (void)Clng(v);
  (void)DateText(v);
  (void)DateText(MondayDate(v));
}

TEST(SeasonFuzz, FootballFile) {
  const Bytes real = Load("FOOTBALL.DAT");
  namespace L = football_layout;
  // A fixed seed gives the same files on the next run, so a failing round can be repeated.
  std::mt19937 rng(1440);
  for (int round = 0; round < 3000; ++round) {
    const Bytes start = RandomFile(rng, real);
    FootballFile f;
    f.bytes = start;
    f.open = true;
    // Writes may grow a short file up to record 45 but no further, and must leave a longer one at
    // its length.
    const size_t size = std::max<size_t>(start.size(), L::kFileBytes);
    WeekRecord w = ReadWeekRecord(f);
    Settings s = ParseSettings(w.settingsText);
    (void)GamesOfLastWeekRun(s.lastWeekRun);
    ASSERT_TRUE(std::isfinite(s.vigorish));
    // substr throws when it starts past the end, so the tally must have its eight characters even
    // when the file was too short to hold them.
    for (int i = 0; i < 4; ++i) (void)ReadTwoCharCount(w.weekTally.substr(2 * i, 2));
    for (float v : {w.plWeek, w.plBefore, w.betTiesWeek, w.pickTiesWeek, w.betsWonBefore}) Use(v);
    SeasonRecord season = ReadSeasonRecord(f);
    Use(season.betsYtd);

    // The review writes the team records of the teams a slate names, then the
    // slate, week and season records: nothing outside those records changes.
    const size_t unusedFrom = L::RecordStart(L::kUnusedRecord);
    const size_t unusedTo = unusedFrom + L::kRecordBytes;
    // Offsets past the end are clamped to it. A 910-byte file gives the 14 bytes from 896 on, and
    // an 800-byte file gives an empty range.
    auto cut = [&](size_t at) {
      return start.size() > at ? start.begin() + static_cast<long>(at) : start.end();
    };
    const Bytes week29(cut(unusedFrom), cut(unusedTo));
    for (int k = 1; k <= 14; ++k) {
      SlateRecord r = ReadSlateRecord(f, k);
      for (float v : {r.homeTeam, r.visitorTeam, r.pickSpread, r.homeFieldAdvantage, r.betAmount,
                      r.pickBetCode})
        Use(v);
      for (float team : {r.homeTeam, r.visitorTeam}) {
        int t = TeamNumberOf(team);
        TeamRecord tr = ReadTeamRecord(f, t);
        tr.stats[4] += r.betAmount;
        // A number that reads as no team gives 0, and a write for team 0 must leave the image
        // exactly as it was. The changed statistic above helps a stray write to show.
        Bytes before = f.bytes;
        WriteTeamRecord(f, t, tr);
        if (t == 0) {
          ASSERT_EQ(f.bytes, before);
        }
      }
      r.reviewMark = "Y";
      WriteSlateRecord(f, k, r);
    }
    WriteWeekRecord(f, w);
    WriteSeasonRecord(f, season);
    ASSERT_LE(f.bytes.size(), size);
    // Only the bytes the file had at the start are compared; what growth added to record 29 is
    // left out.
    for (size_t i = 0; i < week29.size(); ++i) ASSERT_EQ(f.bytes[unusedFrom + i], week29[i]);
    for (size_t i = L::kFileBytes; i < start.size(); ++i) ASSERT_EQ(f.bytes[i], start[i]);
  }
}

TEST(SeasonFuzz, ScheduleFile) {
  const Bytes real = Load("SCHEDULE.93");
  std::mt19937 rng(2820);
  for (int round = 0; round < 3000; ++round) {
    ScheduleFile f;
    f.bytes = RandomFile(rng, real);
    f.open = true;
    for (float d : ReadWeekDates(f)) Use(d);
    // Weeks and games run past both ends of the season, so the bounds checks are tried as well as
    // the data.
    for (int w = 0; w <= 23; ++w) {
      for (int g = 0; g <= 15; ++g) {
        ScheduleGame game = ReadScheduleGame(f, w, g);
        (void)TeamName(game.visitor);
        (void)TeamName(game.home);
        // The test for week 18 is needed beside the one for the game count, because GamesInWeek is
        // also above zero for later weeks that have dates but no games in this file.
        if (w < 1 || w > 18 || g < 1 || g > GamesInWeek(w)) {
          ASSERT_EQ(game.visitor, 0);
        }
      }
      // Three real team numbers and three that are not. Noise can hold any of them, so a game may
      // be found for each; it only has to be the one asked for.
      for (int t : {1, 14, 28, 0, -1, 30}) {
        auto home = FindHomeGame(f, w, t);
        if (home) {
          ASSERT_EQ(home->home, t);
        }
        auto team = FindTeamGame(f, w, t);
        if (team) {
          ASSERT_GE(team->game, 1);
          ASSERT_LE(team->game, GamesInWeek(w));
        }
      }
    }
  }
}

TEST(SeasonFuzz, PreviousSeasonFile) {
  const Bytes real = Load("1992STAT.DAT");
  std::mt19937 rng(2830);
  test::TempFolder folder;
  const std::string path = folder.File("1992STAT.DAT");
  for (int round = 0; round < 2000; ++round) {
    Bytes b = RandomFile(rng, real);
    // These readers take a path and not an image, so every round goes through the disk.
    test::WriteWholeFile(path, std::string(b.begin(), b.end()));
    for (int t = 0; t <= 29; ++t) (void)ReadTeamTotals(path, t);
    PreviousSeason s = ReadPreviousSeason(path);
    for (int g = 1; g <= 235; ++g) {
      const PreviousGame& p = s.games[static_cast<size_t>(g)];
      (void)TeamName(p.visitor);
      (void)TeamName(p.home);
      ASSERT_GE(WeekOfGame(g), 1);
    }
    // A file that ends before byte 480 has nothing of game 1, so its visitor must read as zero and
    // not as leftover memory.
    if (b.size() < previous_layout::GameStart(1)) {
      ASSERT_EQ(s.games[1].visitor, 0);
    }
  }
}

}  // namespace
}  // namespace q
