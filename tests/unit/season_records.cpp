// Whole records of the three files at their byte offsets, short and damaged
// images, bytes that no write touches, and the all-or-nothing commit.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "season/calendar.h"
#include "season/file_image.h"
#include "season/football_file.h"
#include "season/football_layout.h"
#include "season/schedule.h"
#include "support/paths.h"

namespace q {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

Bytes ToBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }
std::string ToString(const Bytes& b) { return std::string(b.begin(), b.end()); }

// A FOOTBALL.DAT with a distinctive byte everywhere (value depends on the
// offset), its 45 records plus `extra` bytes past record 45.
Bytes Fixture(size_t extra = 0) {
  Bytes b(football_layout::kFileBytes + extra);
  // The low byte of i * 7 differs for 256 offsets in a row, because 7 is odd, and then repeats.
  // Offset 0 gives A5 and offset 1 gives A2. A byte that moved by a few places, or was overwritten
  // with zero or a space, is very likely to show.
  for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>(0xA5 ^ (i * 7));
  return b;
}

// The image has no path, so it serves the record readers and writers; a test that commits it must
// set the path first.
FootballFile InMemory(Bytes bytes) {
  FootballFile f;
  f.bytes = std::move(bytes);
  f.open = true;
  return f;
}

// Decodes the four bytes from `at` on without a bounds check, so the caller must know that they
// exist.
float Mbf(const Bytes& b, size_t at) { return MbfToSingle(b.data() + at); }

// Every byte outside [from, to) of a and b is equal.
void ExpectSameOutside(const Bytes& a, const Bytes& b, size_t from, size_t to) {
  // The sizes are compared first, because the loop indexes both images by the length of the first.
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i)
    if (i < from || i >= to) {
      ASSERT_EQ(a[i], b[i]) << "byte " << i;
    }
}

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  // The order of a directory listing is not defined, so the names are sorted before they are
  // compared.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(SeasonFootball, RecordsAtTheirOffsets) {
  FootballFile f = InMemory(Bytes(1440, 0));
  TeamRecord t;
  // Six characters go into an eight-byte field, so the write must add two spaces.
  t.atsText = "10-5-1";
  t.stats = {101, 102, 103, 104, 105, 106};
  // Record 28 starts at 27 * 32 = 864. Its text fills 864 to 871 and the six singles follow from
  // 872, four bytes each, up to 895.
  WriteTeamRecord(f, 28, t);
  EXPECT_EQ(ToString(Bytes(f.bytes.begin() + 864, f.bytes.begin() + 872)), "10-5-1  ");
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(Mbf(f.bytes, 872 + 4 * i), 101.0f + float(i));
  // Nine characters are one too many: the last is cut and must not run into the first statistic.
  t.atsText = "123456789";
  WriteTeamRecord(f, 1, t);
  EXPECT_EQ(ReadTeamRecord(f, 1).atsText, "12345678");

  WeekRecord w;
  w.weekTally = " 1 2 3 4";
  w.plWeek = -110;
  w.plBefore = 250;
  w.betTiesWeek = 1;
  w.settingsText = "1 51";
  w.pickTiesWeek = 2;
  w.betsWonBefore = 3;
  // Record 30 starts at 29 * 32 = 928. The tally takes 8 bytes and three singles fill 936 to 947,
  // the settings text sits at 948, and two more singles end at 959.
  WriteWeekRecord(f, w);
  EXPECT_EQ(ToString(Bytes(f.bytes.begin() + 928, f.bytes.begin() + 936)), " 1 2 3 4");
  EXPECT_EQ(Mbf(f.bytes, 936), -110.0f);
  EXPECT_EQ(ToString(Bytes(f.bytes.begin() + 948, f.bytes.begin() + 952)), "1 51");
  EXPECT_EQ(Mbf(f.bytes, 956), 3.0f);

  SlateRecord s;
  s.homeTeam = 2;
  s.visitorTeam = 7;
  s.pickSpread = -3;
  s.homeFieldAdvantage = 3;
  s.betAmount = 50;
  s.pickBetCode = 5;
  s.reviewMark = "N";
  // Slate 1 is record 31, at 30 * 32 = 960. Four blank bytes follow the home team's single, so the
  // visitor is at 968 and not 964.
  WriteSlateRecord(f, 1, s);
  s.homeTeam = 9;
  // Slate 14 is record 44, at 43 * 32 = 1376. Only the home team differs from slate 1, which is
  // enough to tell the two apart.
  WriteSlateRecord(f, 14, s);
  EXPECT_EQ(Mbf(f.bytes, 960), 2.0f);
  EXPECT_EQ(ToString(Bytes(f.bytes.begin() + 964, f.bytes.begin() + 968)), "    ");
  EXPECT_EQ(Mbf(f.bytes, 968), 7.0f);
  EXPECT_EQ(Mbf(f.bytes, 984), 5.0f);
  EXPECT_EQ(ToString(Bytes(f.bytes.begin() + 988, f.bytes.begin() + 992)), "N   ");
  EXPECT_EQ(Mbf(f.bytes, 1376), 9.0f);

  SeasonRecord season;
  season.seasonTextA = "abc";
  season.playsYtd = 12;
  season.seasonTextB = "wxyz";
  // The last record starts at 1408: eight bytes of text, five singles of which the fifth is at
  // 1432, and four bytes of text that end the file at 1440.
  WriteSeasonRecord(f, season);
  EXPECT_EQ(ToString(Bytes(f.bytes.begin() + 1408, f.bytes.begin() + 1416)), "abc     ");
  EXPECT_EQ(Mbf(f.bytes, 1432), 12.0f);
  EXPECT_EQ(ToString(Bytes(f.bytes.begin() + 1436, f.bytes.begin() + 1440)), "wxyz");
  ASSERT_EQ(f.bytes.size(), 1440u);

  // Everything reads back as written.
  EXPECT_EQ(ReadTeamRecord(f, 28).stats, t.stats);
  WeekRecord w2 = ReadWeekRecord(f);
  EXPECT_EQ(w2.weekTally, w.weekTally);
  EXPECT_EQ(w2.settingsText, w.settingsText);
  EXPECT_EQ(w2.plBefore, 250.0f);
  SlateRecord s2 = ReadSlateRecord(f, 1);
  EXPECT_EQ(s2.homeTeam, 2.0f);
  EXPECT_EQ(s2.reviewMark, "N   ");
  EXPECT_EQ(ReadSeasonRecord(f).seasonTextB, "wxyz");
}

TEST(SeasonFootball, HomeTeamIgnoresTheBytesBehindIt) {
  Bytes b = Fixture();
  // The fixture leaves bytes other than spaces at 964 to 967, right behind the number. The team
  // must come from the first four bytes alone.
  SingleToMbf(17, b.data() + 960);
  FootballFile f = InMemory(b);
  EXPECT_EQ(TeamNumberOf(ReadSlateRecord(f, 1).homeTeam), 17);
}

TEST(SeasonFootball, ShortImageReadsZerosAndGrowsByTheRecordsWritten) {
  Bytes start = Fixture();
  // 100 bytes are three whole records and the first four bytes of record 4.
  start.resize(100);
  FootballFile f = InMemory(start);
  TeamRecord far = ReadTeamRecord(f, 10);
  // Text that lies past the end reads as zero bytes, not spaces; spaces are what a record number
  // out of range gives.
  EXPECT_EQ(far.atsText, std::string(8, '\0'));
  EXPECT_EQ(far.stats, (std::array<float, 6>{}));
  TeamRecord partial = ReadTeamRecord(f, 4);  // bytes 96-99 exist, the rest does not
  EXPECT_EQ(partial.atsText.substr(0, 4), ToString(Bytes(start.begin() + 96, start.end())));
  EXPECT_EQ(partial.atsText.substr(4), std::string(4, '\0'));
  EXPECT_EQ(ReadWeekRecord(f).weekTally, std::string(8, '\0'));
  // The missing bet code reads as 0, which is no valid code, so it becomes 1.
  EXPECT_EQ(PickBetCodeOf(ReadSlateRecord(f, 3).pickBetCode), 1);

  // Record 30 ends at 30 * 32 = 960, so the image grows to there and not to the full 1440. The gap
  // from 100 to 927 is filled with zeros, and the old bytes stay.
  WriteWeekRecord(f, WeekRecord{});
  ASSERT_EQ(f.bytes.size(), 960u);
  for (size_t i = 0; i < 100; ++i) EXPECT_EQ(f.bytes[i], start[i]);
  for (size_t i = 100; i < 928; ++i) ASSERT_EQ(f.bytes[i], 0) << i;
  EXPECT_EQ(ReadWeekRecord(f).settingsText, "0 00");
  // Slate 2 is record 32, which ends at 1024.
  WriteSlateRecord(f, 2, SlateRecord{});
  EXPECT_EQ(f.bytes.size(), 1024u);
}

TEST(SeasonFootball, NumbersOutsideTheirRangesWriteNothing) {
  const Bytes start = Fixture(40);
  FootballFile f = InMemory(start);
  TeamRecord t;
  t.stats = {1, 2, 3, 4, 5, 6};
  // A team 30 read from a slate must never land on the week record.
  for (int team : {0, -1, 29, 30, 44, 45, 1000}) {
    WriteTeamRecord(f, team, t);
    EXPECT_EQ(ReadTeamRecord(f, team).stats, (std::array<float, 6>{})) << team;
    EXPECT_EQ(ReadTeamRecord(f, team).atsText, "        ") << team;
  }
  // Slate k is record 30 + k, so unchecked, 0 would be the week record, -3 a team record and 15
  // the season record; 30 lies past the end.
  for (int k : {0, -3, 15, 30}) {
    WriteSlateRecord(f, k, SlateRecord{});
    // What comes back is a default record, whose bet code is 1, and not the bytes found at some
    // other place.
    EXPECT_EQ(ReadSlateRecord(f, k).pickBetCode, 1.0f) << k;
  }
  // Compares length and content together, so a write that only made the image longer would fail
  // too.
  EXPECT_EQ(f.bytes, start);

  // A slate holding team 30 and code 2.5: the team reads as no team, the code as 1.
  SlateRecord odd;
  // The write stores 30 as it is; it turns into "no team" only when TeamNumberOf is applied to
  // what was read.
  odd.homeTeam = 30;
  odd.visitorTeam = 0;
  // 2.5 lies between two codes and is not rounded to either of them.
  odd.pickBetCode = 2.5f;
  WriteSlateRecord(f, 1, odd);
  SlateRecord back = ReadSlateRecord(f, 1);
  EXPECT_EQ(TeamNumberOf(back.homeTeam), 0);
  EXPECT_EQ(TeamName(TeamNumberOf(back.homeTeam)), "");
  EXPECT_EQ(PickBetCodeOf(back.pickBetCode), 1);
  EXPECT_EQ(PickBetCodeOf(ReadSlateRecord(InMemory(Bytes(1440, 0)), 1).pickBetCode), 1);
}

// The three kinds of confirmed change, each committed to disk and read back:
// only the records written change; record 29, the season texts and the bytes
// past record 45 are carried.
TEST(SeasonFootball, CommitsCarryEveryByteNoWriteChanged) {
  namespace L = football_layout;
  // `start` and `end` give the half-open byte range of a record, so record 5 is 128 up to but not
  // including 160.
  auto start = [](int record) { return L::RecordStart(record); };
  auto end = [](int record) { return L::RecordStart(record) + L::kRecordBytes; };
  test::TempFolder folder;
  const std::string path = folder.File("FOOTBALL.DAT");
  const Bytes original = Fixture(77);
  test::WriteWholeFile(path, ToString(original));

  auto open = [&] {
    FootballFile f;
    std::string error;
    EXPECT_TRUE(OpenFootballFile(f, path, &error)) << error;
    return f;
  };
  // Returns what is on disk and not the image in memory, so the checks below cover the commit as
  // well as the writes. The image is closed, and each step opens the file again.
  auto commit = [&](FootballFile& f) {
    std::string error;
    EXPECT_TRUE(CommitFootballFile(f, error)) << error;
    CloseFootballFile(f);
    return ToBytes(test::ReadWholeFile(path));
  };

  // A team's statistics.
  FootballFile f = open();
  // The record is read first so that its ats text goes back unchanged. In the fixture that text is
  // arbitrary bytes, and they must come through without being trimmed or padded.
  TeamRecord t = ReadTeamRecord(f, 5);
  t.stats = {120, 230, 90, 180, 21, 14};
  WriteTeamRecord(f, 5, t);
  Bytes after = commit(f);
  ExpectSameOutside(original, after, start(5), end(5));
  const size_t ats = start(5) + L::kTeamFields[L::kAtsText].offset;
  const size_t atsEnd = ats + L::kTeamFields[L::kAtsText].width;
  EXPECT_EQ(ToString(Bytes(after.begin() + ats, after.begin() + atsEnd)),
            ToString(Bytes(original.begin() + ats, original.begin() + atsEnd)));
  // The file as it now stands is the baseline for the next step, so each step is checked only for
  // its own changes.
  Bytes expected = after;

  // A saved slate and the week record.
  f = open();
  for (int k = 1; k <= 14; ++k) {
    // Game k is team k against team k + 14, so the 14 games use each of the 28 teams once.
    SlateRecord s;
    s.homeTeam = static_cast<float>(k);
    s.visitorTeam = static_cast<float>(k + 14);
    s.pickBetCode = 4;
    WriteSlateRecord(f, k, s);
  }
  WeekRecord w = ReadWeekRecord(f);
  w.weekTally = "00000000";
  w.plWeek = 0;
  w.settingsText = MakeSettings(0.1f, 7, 0);
  WriteWeekRecord(f, w);
  after = commit(f);
  // The week is record 30 and the slate records 31 to 44, so one unbroken range covers all that
  // was written.
  ExpectSameOutside(expected, after, start(L::kWeekRecord), end(L::SlateRecordNumber(14)));
  // The settings pack into four characters: 0.1 gives the "1", week 7 the "7" and mode 0 the last
  // "0".
  EXPECT_EQ(ReadWeekRecord(InMemory(after)).settingsText, "1 70");
  expected = after;

  // One reviewed game: two team records, its slate record, week and season.
  f = open();
  // Teams 1 and 15 are the two sides of slate game 1 as saved above.
  for (int team : {1, 15}) {
    TeamRecord r = ReadTeamRecord(f, team);
    r.atsText = " -  -";
    r.stats[4] += 20;
    r.stats[5] += 17;
    WriteTeamRecord(f, team, r);
  }
  SlateRecord s = ReadSlateRecord(f, 1);
  s.reviewMark = "W";
  WriteSlateRecord(f, 1, s);
  // Written back just as it was read, and still counted among the five records that may change.
  WriteWeekRecord(f, ReadWeekRecord(f));
  SeasonRecord season = ReadSeasonRecord(f);
  season.betsYtd += 1;
  WriteSeasonRecord(f, season);
  after = commit(f);
  ASSERT_EQ(after.size(), original.size());
  // The five records are not next to each other, so each byte is tested for lying in one of them,
  // and all others must equal the file before this step.
  for (size_t i = 0; i < after.size(); ++i) {
    bool written = false;
    for (int record : {L::TeamRecordNumber(1), L::TeamRecordNumber(15), L::SlateRecordNumber(1),
                       L::kWeekRecord, L::kSeasonRecord})
      written = written || (i >= start(record) && i < end(record));
    if (!written) {
      ASSERT_EQ(after[i], expected[i]) << "byte " << i;
    }
  }
  // Record 29, the season texts and the tail are the fixture's own bytes.
  const RecordField& textA = L::kSeasonFields[L::kSeasonTextA];
  const RecordField& textB = L::kSeasonFields[L::kSeasonTextB];
  // From here on the comparison is with the very first file, so these bytes must have come through
  // all three commits.
  for (size_t i = start(L::kUnusedRecord); i < end(L::kUnusedRecord); ++i)
    EXPECT_EQ(after[i], original[i]);
  for (size_t i = start(L::kSeasonRecord) + textA.offset;
       i < start(L::kSeasonRecord) + textA.offset + textA.width; ++i)
    EXPECT_EQ(after[i], original[i]);
  // The second season text is the last field of the last record, so running on from it to the end
  // of the file also covers the 77 extra bytes.
  for (size_t i = start(L::kSeasonRecord) + textB.offset; i < original.size(); ++i)
    EXPECT_EQ(after[i], original[i]);
  EXPECT_EQ(ReadSlateRecord(InMemory(after), 1).reviewMark.substr(0, 1), "W");
  // A commit must not leave its temporary file behind.
  EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"FOOTBALL.DAT"});
}

TEST(SeasonFootball, CommitOfAShortFileExtendsIt) {
  test::TempFolder folder;
  const std::string path = folder.File("FOOTBALL.DAT");
  // Five bytes, less than one record. Opening such a file must succeed, since missing bytes read
  // as zeros.
  test::WriteWholeFile(path, "short");
  FootballFile f;
  ASSERT_TRUE(OpenFootballFile(f, path));
  WriteSeasonRecord(f, SeasonRecord{});
  std::string error;
  ASSERT_TRUE(CommitFootballFile(f, error)) << error;
  std::string disk = test::ReadWholeFile(path);
  ASSERT_EQ(disk.size(), 1440u);
  EXPECT_EQ(disk.substr(0, 5), "short");
  // 5 + 1403 = 1408, the start of the season record: everything between the old end and that
  // record is filled with zeros.
  EXPECT_EQ(disk.substr(5, 1403), std::string(1403, '\0'));
}

TEST(SeasonFootball, CommitThroughALinkUpdatesItsTargetAndKeepsThePermissions) {
  test::TempFolder folder;
  fs::create_directory(folder.File("store"));
  const std::string target = folder.File("store/real.dat");
  const std::string link = folder.File("FOOTBALL.DAT");
  test::WriteWholeFile(target, ToString(Fixture()));
  // Mode 0640. A file newly created with default permissions would usually differ from it, so a
  // commit that lost the old mode would show below.
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // The link's text is relative, so it has to be resolved from the folder the link is in and not
  // from the working directory.
  fs::create_symlink("store/real.dat", link);

  FootballFile f;
  ASSERT_TRUE(OpenFootballFile(f, link));
  WriteWeekRecord(f, WeekRecord{});
  std::string error;
  ASSERT_TRUE(CommitFootballFile(f, error)) << error;

  // Replacing the link itself with a new file would leave the target old, and FOOTBALL.DAT would
  // no longer lead to it.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::read_symlink(link), "store/real.dat");
  EXPECT_EQ(ReadWeekRecord(InMemory(ToBytes(test::ReadWholeFile(target)))).weekTally, "00000000");
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // The folder that holds the target must be left without temporary files as well.
  EXPECT_EQ(FolderEntries(folder.File("store")), std::vector<std::string>{"real.dat"});
}

TEST(SeasonFootball, CommitNeverCreatesTheFile) {
  test::TempFolder folder;
  FootballFile f;
  std::string error;
  EXPECT_FALSE(OpenFootballFile(f, folder.File("FOOTBALL.DAT"), &error));
  // The system's own text for the error is looked up, so the check holds in whatever language
  // strerror answers.
  EXPECT_NE(error.find(std::strerror(ENOENT)), std::string::npos) << error;

  // Stands for a file that went away after it was read: the image is complete and open, but
  // nothing exists at its path.
  f = InMemory(Fixture());
  f.path = folder.File("FOOTBALL.DAT");
  EXPECT_FALSE(CommitFootballFile(f, error));
  EXPECT_NE(error.find(std::strerror(ENOENT)), std::string::npos) << error;
  // A failed commit must not leave a new data file or a temporary one.
  EXPECT_TRUE(FolderEntries(folder.path()).empty());

  // Here the image was not opened at all, which is refused with an error text of its own.
  FootballFile closed;
  closed.path = f.path;
  EXPECT_FALSE(CommitFootballFile(closed, error));
  EXPECT_FALSE(error.empty());
}

TEST(SeasonFootball, OpenRefusesWhatIsNotAFile) {
  test::TempFolder folder;
  FootballFile f;
  std::string error;
  EXPECT_FALSE(OpenFootballFile(f, folder.path(), &error));
  EXPECT_FALSE(error.empty());
  // Opening a FIFO to read normally blocks until something opens it to write, so a plain open
  // would stop the test here.
  ASSERT_EQ(mkfifo(folder.File("FOOTBALL.DAT").c_str(), 0644), 0);
  EXPECT_FALSE(OpenFootballFile(f, folder.File("FOOTBALL.DAT"), &error));  // and does not hang
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

// Opens `path`, changes the week record and commits, as an unprivileged user:
// when the tests run as root, in a child process that has given up root.
struct Outcome {
  // False until the commit has succeeded, so a failure to open also comes back as not ok, with its
  // reason in `error`.
  bool ok = false;
  std::string error;
};

Outcome ChangeAndCommit(const std::string& path) {
  FootballFile f;
  Outcome out;
  if (!OpenFootballFile(f, path, &out.error)) return out;
  WeekRecord w = ReadWeekRecord(f);
  w.plBefore += 1;
  WriteWeekRecord(f, w);
  // The commit's result and its reason are passed on as they are, so the caller sees the first
  // step that failed.
  out.ok = CommitFootballFile(f, out.error);
  return out;
}

// Serves as both user and group id. It must be an id without rights over the test's files, so that
// "others" permissions apply.
constexpr uid_t kNobody = 65534;

// Root passes the permission checks that these tests rely on, so the change must run as another
// user. Giving up root can't be undone, hence the child process; its answer comes back through a
// pipe.
Outcome ChangeAndCommitUnprivileged(const std::string& path) {
  if (geteuid() != 0) return ChangeAndCommit(path);
  int fds[2];
  if (pipe(fds) != 0) return {false, "pipe failed"};
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    Outcome o;
    // The order matters: once the user id is changed, the process may no longer change its groups.
    // With the groups kept, the child could still have access through one of them.
    if (setgroups(0, nullptr) != 0 || setresgid(kNobody, kNobody, kNobody) != 0 ||
        setresuid(kNobody, kNobody, kNobody) != 0) {
      o.error = "cannot give up root";
    } else {
      o = ChangeAndCommit(path);
    }
    // The first character says whether it worked and the rest is the error text, so a refusal
    // arrives as "0" followed by the reason.
    std::string msg = (o.ok ? "1" : "0") + o.error;
    ssize_t n = write(fds[1], msg.data(), msg.size());
    (void)n;
    // _exit ends the child at once. A normal return would run the rest of the test a second time
    // in the child, along with its clean-up.
    _exit(0);
  }
  // As long as the parent holds the writing end, read would wait for more and not report the end
  // of the data.
  close(fds[1]);
  std::string msg;
  char buf[256];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) msg.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  // Comes after the pipe is read to its end, so the child can't be stuck on a full pipe while the
  // parent waits for it. It also clears the finished child from the process table.
  waitpid(pid, &status, 0);
  // An answer has at least its first character, so an empty one means that the child ended before
  // it could write.
  if (msg.empty()) return {false, "child gave no answer"};
  return {msg[0] == '1', msg.substr(1)};
}

TEST(SeasonFootball, AnUnwritableFileIsAFailureWithItsReason) {
  test::TempFolder folder;
  const std::string path = folder.File("FOOTBALL.DAT");
  const std::string original = ToString(Fixture());
  test::WriteWholeFile(path, original);
  if (geteuid() == 0) {
    // The folder is open to everyone, so only the file's own mode can refuse.
    fs::permissions(folder.path(), fs::perms::all);
    // Mode 0644. Root owns the file, so the child falls under "others" and may read but not write.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
  } else {
    // Mode 0444, because here the same user owns the file and makes the change, so the owner's
    // write bit has to go too.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  }
  Outcome o = ChangeAndCommitUnprivileged(path);
  EXPECT_FALSE(o.ok);
  EXPECT_NE(o.error.find(std::strerror(EACCES)), std::string::npos) << o.error;
  // Compared inside EXPECT_TRUE so that a failure prints the short message and not two strings of
  // 1440 raw bytes.
  EXPECT_TRUE(test::ReadWholeFile(path) == original) << "the file changed";
  EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"FOOTBALL.DAT"});
}

TEST(SeasonFootball, AnUnwritableFolderIsAFailureWithItsReason) {
  test::TempFolder folder;
  const std::string path = folder.File("FOOTBALL.DAT");
  const std::string original = ToString(Fixture());
  test::WriteWholeFile(path, original);
  // Mode 0666: everyone may write the file, so a refusal can only come from the folder.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                            fs::perms::group_write | fs::perms::others_read |
                            fs::perms::others_write);
  // Mode 0555 allows listing and opening but no new or renamed entries, and a save needs to create
  // its temporary file.
  fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec |
                                     fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
  Outcome o = ChangeAndCommitUnprivileged(path);
  EXPECT_FALSE(o.ok);
  EXPECT_NE(o.error.find(std::strerror(EACCES)), std::string::npos) << o.error;
  EXPECT_TRUE(test::ReadWholeFile(path) == original) << "the file changed";
  EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"FOOTBALL.DAT"});
  // Writable again, the same change goes through.
  fs::permissions(folder.path(), fs::perms::owner_all, fs::perm_options::add);
  EXPECT_TRUE(ChangeAndCommit(path).ok);
}

// ---- SCHEDULE.93 ------------------------------------------------------------

TEST(SeasonSchedule, RecordsAtTheirOffsets) {
  ScheduleFile f;
  f.open = true;
  // Filled with EE so that a field the test did not set is easy to recognise: it reads as 0xEEEE.
  f.bytes.assign(2820, 0xEE);
  for (int k = 1; k <= 22; ++k)
    SingleToMbf(static_cast<float>(930900 + k), f.bytes.data() + 6 * (k - 1));
  // Game 1 of week 1 starts at byte 132; the last game of week 18 ends at 2819.
  PutInt16(f.bytes, 132, 7);
  PutInt16(f.bytes, 134, 2);
  PutInt16(f.bytes, 136, 0);
  PutInt16(f.bytes, 138, 0);
  // The last game is record 235, at 234 * 12 = 2808. Four integers follow, and the four reserved
  // bytes of the record end at 2819.
  PutInt16(f.bytes, 2808, 26);
  PutInt16(f.bytes, 2810, 18);
  PutInt16(f.bytes, 2812, 15);
  PutInt16(f.bytes, 2814, 15);
  // Week 3's games are records 40-49, bytes 468-587.
  PutInt16(f.bytes, 468 + 2, 12);
  PutInt16(f.bytes, 576 + 2, 12);
  // Team 3 visits in record 49, the tenth game of the week.
  PutInt16(f.bytes, 576, 3);

  auto dates = ReadWeekDates(f);
  for (int k = 1; k <= 22; ++k) EXPECT_EQ(dates[static_cast<size_t>(k - 1)], 930900.0f + float(k));

  ScheduleGame first = ReadScheduleGame(f, 1, 1);
  EXPECT_EQ(first.visitor, 7);
  EXPECT_EQ(first.home, 2);
  EXPECT_EQ(first.visitorPlayed, 0);
  ScheduleGame last = ReadScheduleGame(f, 18, 14);
  EXPECT_EQ(last.visitor, 26);
  EXPECT_EQ(last.home, 18);
  EXPECT_EQ(last.homePlayed, 15);

  auto home = FindHomeGame(f, 3, 12);
  ASSERT_TRUE(home.has_value());
  // The visitor of game 1 was left unset, while that of game 10 is 3, so this value tells which of
  // the two was found.
  EXPECT_EQ(home->visitor, static_cast<int16_t>(0xEEEE));  // the first of the two
  auto game = FindTeamGame(f, 3, 3);
  ASSERT_TRUE(game.has_value());
  EXPECT_EQ(game->game, 10);
  // No record of week 3 holds 28; the filler bytes must not pass for a team.
  EXPECT_FALSE(FindTeamGame(f, 3, 28).has_value());
  EXPECT_FALSE(FindHomeGame(f, 19, 12).has_value());
  // No week or game outside the season reads another week's record.
  for (auto [w, g] : {std::pair{0, 1}, {19, 1}, {3, 11}, {1, 0}, {18, 15}}) {
    ScheduleGame none = ReadScheduleGame(f, w, g);
    EXPECT_EQ(none.visitor, 0);
    EXPECT_EQ(none.home, 0);
  }
}

TEST(SeasonSchedule, ShortFileReadsZeros) {
  test::TempFolder folder;
  // 140 bytes reach just to the end of the four integers of game 1, which start at 132. The
  // reserved bytes of that record and all later games are missing.
  Bytes b(140, 0);
  SingleToMbf(930905, b.data());
  PutInt16(b, 132, 7);
  PutInt16(b, 138, 5);
  test::WriteWholeFile(folder.File("SCHEDULE.93"), ToString(b));
  ScheduleFile f;
  ASSERT_TRUE(OpenScheduleFile(f, folder.File("SCHEDULE.93")));
  EXPECT_EQ(ReadWeekDates(f)[0], 930905.0f);
  EXPECT_EQ(ReadWeekDates(f)[21], 0.0f);
  EXPECT_EQ(ReadScheduleGame(f, 1, 1).homePlayed, 5);
  // Game 2 starts at byte 144, past the end.
  EXPECT_EQ(ReadScheduleGame(f, 1, 2).visitor, 0);
  // Week 18 reads as zeros throughout, and a zero must not match team 1.
  EXPECT_FALSE(FindTeamGame(f, 18, 1).has_value());
  EXPECT_FALSE(OpenScheduleFile(f, folder.File("none")));
}

// ---- 1992STAT.DAT -----------------------------------------------------------

TEST(SeasonPrevious, RecordsAtTheirOffsets) {
  test::TempFolder folder;
  const std::string path = folder.File("1992STAT.DAT");
  Bytes b(2830, 0x11);
  for (size_t i = 0; i < 6; ++i) {
    PutInt16(b, 2 * i, static_cast<int16_t>(100 + i));         // team 1: bytes 0-11
    PutInt16(b, 324 + 2 * i, static_cast<int16_t>(2800 + i));  // team 28: bytes 324-335
  }
  SingleToMbf(920906, b.data() + 336);  // week 1
  SingleToMbf(930131, b.data() + 456);  // week 21
  for (size_t i = 0; i < 5; ++i) {
    PutInt16(b, 480 + 2 * i, static_cast<int16_t>(i + 1));    // game 1 from byte 480
    PutInt16(b, 2820 + 2 * i, static_cast<int16_t>(i + 50));  // game 235 ends at 2829
  }
  // Replaces the 54 that the loop put in the last field, so a negative spread is read as well.
  PutInt16(b, 2828, -65);
  test::WriteWholeFile(path, ToString(b));

  EXPECT_EQ(ReadTeamTotals(path, 1), (std::array<int16_t, 6>{100, 101, 102, 103, 104, 105}));
  EXPECT_EQ(ReadTeamTotals(path, 28), (std::array<int16_t, 6>{2800, 2801, 2802, 2803, 2804, 2805}));
  // Unchecked, team 29 would start at byte 336 and read the date of week 1 as yards.
  EXPECT_EQ(ReadTeamTotals(path, 29), (std::array<int16_t, 6>{}));
  EXPECT_EQ(ReadTeamTotals(path, 0), (std::array<int16_t, 6>{}));

  PreviousSeason s = ReadPreviousSeason(path);
  EXPECT_EQ(s.weekDate[1], 920906);
  EXPECT_EQ(s.weekDate[21], 930131);
  EXPECT_EQ(s.games[1].visitor, 1);
  EXPECT_EQ(s.games[1].homeSpreadTenths, 5);
  EXPECT_EQ(s.games[235].visitor, 50);
  EXPECT_EQ(s.games[235].homeScore, 53);
  EXPECT_EQ(s.games[235].homeSpreadTenths, -65);

  // Cut short, inside game 235: the missing bytes read as zeros.
  b.resize(2829);
  test::WriteWholeFile(path, ToString(b));
  s = ReadPreviousSeason(path);
  EXPECT_EQ(s.games[235].homeScore, 53);
  EXPECT_EQ(s.games[235].homeSpreadTenths, static_cast<int16_t>(0x00BF));  // low byte only
  // A file that doesn't exist gives a season of zeros and no error, the same as missing bytes do.
  s = ReadPreviousSeason(folder.File("missing"));
  EXPECT_EQ(s.games[1].visitor, 0);
  EXPECT_EQ(s.weekDate[1], 0);
}

TEST(SeasonPrevious, WeekOfGame) {
  // Mostly the last game of each week, and some first games where a week turns: 52 ends week 4 and
  // 53 opens week 5. From 225 on come the playoff rounds of 4, 4, 2 and 1 games. Games 0 and 236
  // lie outside the season and give week 0.
  const std::pair<int, int> cases[] = {
      {1, 1},    {13, 1},   {14, 2},   {27, 2},   {28, 3},   {52, 4},   {53, 5},   {75, 6},
      {76, 7},   {88, 7},   {100, 8},  {112, 9},  {126, 10}, {140, 11}, {154, 12}, {168, 13},
      {182, 14}, {196, 15}, {210, 16}, {224, 17}, {225, 18}, {228, 18}, {229, 19}, {232, 19},
      {233, 20}, {234, 20}, {235, 21}, {0, 0},    {236, 0}};
  for (auto [game, week] : cases) EXPECT_EQ(WeekOfGame(game), week) << game;
}

}  // namespace
}  // namespace q
