// A writer killed at random moments: FOOTBALL.DAT always holds one whole
// state, the last confirmed one or the one being written.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "season/football_file.h"
#include "season/football_layout.h"
#include "support/paths.h"

namespace q {
namespace {

namespace L = football_layout;

// The bytes no write touches: record 29, the first season text and the
// second (with everything past record 45), as [from, to) ranges; 0 is the end.
struct Span {
  size_t from, to;
};
const Span kCarried[] = {
    {L::RecordStart(L::kUnusedRecord), L::RecordStart(L::kUnusedRecord + 1)},
    {L::RecordStart(L::kSeasonRecord) + L::kSeasonFields[L::kSeasonTextA].offset,
     L::RecordStart(L::kSeasonRecord) + L::kSeasonFields[L::kSeasonTextA].offset +
         L::kSeasonFields[L::kSeasonTextA].width},
    {L::RecordStart(L::kSeasonRecord) + L::kSeasonFields[L::kSeasonTextB].offset, 0},
};

// Every number field of the file becomes `gen`, every text says it too.
void Stamp(FootballFile& f, int gen) {
  // Whole numbers up to 2^24 are exact in a float, so Generation can compare the fields with ==.
  const float g = static_cast<float>(gen);
  const std::string text = std::to_string(gen);
  for (int t = 1; t <= 28; ++t) {
    TeamRecord r;
    r.atsText = text;
    r.stats.fill(g);
    WriteTeamRecord(f, t, r);
  }
  WeekRecord w;
  w.weekTally = text;
  w.plWeek = w.plBefore = w.betTiesWeek = w.pickTiesWeek = w.betsWonBefore = g;
  w.settingsText = text;
  WriteWeekRecord(f, w);
  for (int k = 1; k <= 14; ++k) {
    SlateRecord s;
    s.homeTeam = s.visitorTeam = s.pickSpread = s.homeFieldAdvantage = s.betAmount = s.pickBetCode =
        g;
    s.reviewMark = text;
    WriteSlateRecord(f, k, s);
  }
  // WriteSeasonRecord writes the two texts along with the counts. Starting from an empty
  // SeasonRecord would wipe bytes the test expects to be carried, so the record is read first.
  SeasonRecord season = ReadSeasonRecord(f);  // the texts are carried
  season.betsYtd = season.betTiesYtd = season.pickTiesYtd = season.picksWonYtd = season.playsYtd =
      g;
  WriteSeasonRecord(f, season);
}

// The one generation the whole file holds, or -1 when it holds a mixture.
int Generation(const FootballFile& f) {
  // One field, plBefore, proposes the generation and every other stamped field is held against it.
  // If a write stopped halfway, some field would disagree and the result would be -1.
  const int gen = static_cast<int>(ReadWeekRecord(f).plBefore);
  const float g = static_cast<float>(gen);
  auto pad = [](std::string s, size_t n) {
    // resize both fills with blanks and cuts, the way a fixed-width field does.
    s.resize(n, ' ');
    return s;
  };
  const std::string text = std::to_string(gen);
  bool same = true;
  for (int t = 1; t <= 28; ++t) {
    TeamRecord r = ReadTeamRecord(f, t);
    same = same && r.atsText == pad(text, 8);
    for (float v : r.stats) same = same && v == g;
  }
  WeekRecord w = ReadWeekRecord(f);
  same = same && w.weekTally == pad(text, 8) && w.settingsText == pad(text, 4).substr(0, 4);
  for (float v : {w.plWeek, w.betTiesWeek, w.pickTiesWeek, w.betsWonBefore}) same = same && v == g;
  for (int k = 1; k <= 14; ++k) {
    SlateRecord s = ReadSlateRecord(f, k);
    for (float v : {s.homeTeam, s.visitorTeam, s.pickSpread, s.homeFieldAdvantage, s.betAmount,
                    s.pickBetCode})
      same = same && v == g;
    same = same && s.reviewMark == pad(text, 4).substr(0, 4);
  }
  SeasonRecord season = ReadSeasonRecord(f);
  for (float v :
       {season.betsYtd, season.betTiesYtd, season.pickTiesYtd, season.picksWonYtd, season.playsYtd})
    same = same && v == g;
  return same ? gen : -1;
}

// Each round opens the file afresh, so the next generation is built from what is on disk and not
// from memory. The exit codes 3 to 6 tell which step failed. _exit is used because a forked child
// must not run the parent's exit handlers or flush its copied buffers.
[[noreturn]] void WriterLoop(const std::string& path, int confirmFd) {
  for (;;) {
    FootballFile f;
    std::string error;
    if (!OpenFootballFile(f, path, &error)) _exit(3);
    int gen = Generation(f);
    if (gen < 0) _exit(4);
    Stamp(f, gen + 1);
    if (!CommitFootballFile(f, error)) _exit(5);
    int32_t confirmed = gen + 1;
    // Sent only after the commit has returned, so a number in the pipe means that state was
    // reported as written. Four bytes are far below the size up to which pipe writes are atomic,
    // so the reader never sees half a number.
    if (write(confirmFd, &confirmed, sizeof confirmed) != sizeof confirmed) _exit(6);
  }
}

TEST(SeasonCrash, KilledWriterLeavesAWholeState) {
  test::TempFolder folder;
  const std::string path = folder.File("FOOTBALL.DAT");
  // Distinctive bytes in record 29, the season texts and past record 45.
  std::string start(L::kFileBytes + 50, '\0');
  for (size_t i = 0; i < start.size(); ++i) start[i] = static_cast<char>('a' + i % 26);
  {
    FootballFile f;
    f.bytes.assign(start.begin(), start.end());
    f.open = true;
    Stamp(f, 0);
    // The stamped image becomes the reference, with 50 bytes beyond the last record to show that
    // the tail and the file's length survive.
    start.assign(f.bytes.begin(), f.bytes.end());
  }
  test::WriteWholeFile(path, start);

  std::mt19937 rng(50);
  int lastConfirmed = 0, landedUnconfirmed = 0;
  for (int kill = 0; kill < 50; ++kill) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      WriterLoop(path, fds[1]);
    }
    // The parent must drop its copy of the write end: otherwise the draining read below would
    // never see the end of the pipe and would block once the writer is dead.
    close(fds[1]);
    // Let it confirm at least one write, then kill it at a random moment.
    int32_t gen = 0;
    // This blocks until the first confirmation, so each round moves the file on by at least one
    // generation.
    ASSERT_EQ(read(fds[0], &gen, sizeof gen), static_cast<ssize_t>(sizeof gen));
    lastConfirmed = gen;
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // A writer that left through _exit was not killed, and its status names the step that failed.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << WEXITSTATUS(status);
    while (read(fds[0], &gen, sizeof gen) == static_cast<ssize_t>(sizeof gen)) lastConfirmed = gen;
    close(fds[0]);

    FootballFile f;
    ASSERT_TRUE(OpenFootballFile(f, path));
    ASSERT_EQ(f.bytes.size(), start.size());
    int found = Generation(f);
    // A confirmed state may not be lost, but the kill can fall between the commit and its
    // confirmation. After a confirmed 7 the file may hold 7 or 8, nothing else.
    ASSERT_GE(found, lastConfirmed) << "kill " << kill;
    ASSERT_LE(found, lastConfirmed + 1) << "kill " << kill;
    if (found == lastConfirmed + 1) ++landedUnconfirmed;
    for (Span span : kCarried)
      for (size_t i = span.from; i < (span.to ? span.to : start.size()); ++i)
        ASSERT_EQ(f.bytes[i], static_cast<uint8_t>(start[i])) << "byte " << i;
  }
  RecordProperty("commits", lastConfirmed);
  RecordProperty("landed_unconfirmed", landedUnconfirmed);
  // One confirmed write per round would give exactly 50, so a higher number shows that the writer
  // got beyond its first commit in some round.
  EXPECT_GT(lastConfirmed, 50);
}

}  // namespace
}  // namespace q
