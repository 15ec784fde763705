// Start-up: the title, the three error ends, the date check and the week
// state read back from FOOTBALL.DAT.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "screen/colours.h"
#include "season/file_image.h"

#include "screen/screen.h"
#include "shell/stored_week.h"
#include "shell/title.h"
#include "shell_fixture.h"

namespace q::test {
namespace {

TEST(ShellTitle, LineIsThirtyOneCharacters) { EXPECT_EQ(std::string(kTitleLine).size(), 31u); }

TEST(ShellTitle, DrawsTitlePanelAndLoadingThenStopsAtAMissingFile) {
  ShellRun r;
  // With this file gone the run ends by itself after the title, so no keys need to be scripted.
  std::filesystem::remove(r.folder.File("1992STAT.DAT"));
  EXPECT_EQ(r.Run(), 1);
  ExpectScreen(r, "title_missing_file");
}

TEST(ShellTitle, TuneUnlessTheTailEndsInSlashS) {
  // The switch counts only as the very last two characters, in either case: a single space after
  // it lets the tune play.
  struct Case {
    const char* tail;
    bool tune;
  } cases[] = {{"", true}, {"/S", false}, {"/s", false}, {"/S ", true}};
  for (const Case& c : cases) {
    ShellRun r;
    std::filesystem::remove(r.folder.File("FOOTBALL.DAT"));
    r.Run(c.tail);
    std::vector<int> hz;
    for (const auto& t : r.con.Tones()) hz.push_back(t.hz);
    std::vector<int> tune = {400, 470, 600, 700, 600, 700};
    // Only the first six tones are compared, as others may follow the tune. The size test must
    // come first, or begin() + 6 could run past the end of a shorter list.
    bool played = hz.size() >= 6 && std::vector<int>(hz.begin(), hz.begin() + 6) == tune;
    EXPECT_EQ(played, c.tune) << "tail '" << c.tail << "'";
    // Title and panel are drawn either way.
    EXPECT_EQ(r.Text(18, 13, 16), "SUPER BOWL XXVII");
  }
}

TEST(ShellStartUp, OnlyTheFirstMissingFileIsNamed) {
  // With FOOTBALL.DAT and SCHEDULE.93 both gone, only FOOTBALL.DAT is reported, so the order of
  // the checks is part of what is tested.
  struct Case {
    std::vector<const char*> removed;
    const char* named;
  } cases[] = {{{"SCHEDULE.93"}, "SCHEDULE.93"},
               {{"FOOTBALL.DAT", "SCHEDULE.93"}, "FOOTBALL.DAT"},
               {{"1992STAT.DAT"}, "1992STAT.DAT"}};
  for (const Case& c : cases) {
    ShellRun r;
    for (const char* name : c.removed) std::filesystem::remove(r.folder.File(name));
    EXPECT_EQ(r.Run(), 1);
    std::string message = std::string(" File `") + c.named + "' Is Not Found.";
    EXPECT_EQ(r.Text(20, 38, 6), "ERROR:");
    EXPECT_EQ(r.Attr(20, 38), kHeading + kBlinkAttr);  // blinking bright white on blue
    EXPECT_EQ(r.Text(20, 44, static_cast<int>(message.size())), message);
    EXPECT_EQ(r.Attr(20, 45), kFrame);
    // The cursor is left at the start of row 24, below the error text on row 20.
    EXPECT_EQ(r.con.LastFrame().cursorRow, 24);
    EXPECT_EQ(r.con.LastFrame().cursorCol, 1);
    // Once on standard error, with the folder and what to do.
    const std::string folder = std::filesystem::canonical(r.folder.path()).string();
    ASSERT_EQ(r.stderrLines.size(), 1u);
    // A missing FOOTBALL.DAT is answered with a command naming this very folder, the other files
    // with advice to copy them from a new one, where NEWDIR is literal text.
    const std::string advice =
        std::string(c.named) == "FOOTBALL.DAT"
            ? " (make a season folder with: quentaro-newseason " + folder + ")"
            : " (copy it from a fresh season folder made with: quentaro-newseason NEWDIR)";
    EXPECT_EQ(r.stderrLines[0], std::string(c.named) + " not found in " + folder + advice);
  }
}

TEST(ShellStartUp, ADataFileThatIsNotAFileIsNamedSo) {
  // Each name exists but is a directory or, with fifo set, a named pipe. Testing for existence
  // alone would let both through.
  struct Case {
    const char* name;
    bool fifo;
  } cases[] = {{"FOOTBALL.DAT", false},
               {"FOOTBALL.DAT", true},
               {"SCHEDULE.93", false},
               {"1992STAT.DAT", true}};
  for (const Case& c : cases) {
    ShellRun r;
    const std::string path = r.folder.File(c.name);
    std::filesystem::remove(path);
    if (c.fifo) {
      ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);  // a pipe nobody writes: no read may wait on it
    } else {
      std::filesystem::create_directory(path);
    }
    EXPECT_EQ(r.Run(), 1) << c.name;
    std::string first = std::string("ERROR: File `") + c.name + "'";
    // Padding to 28 columns also checks that nothing follows a shorter name: the text with
    // SCHEDULE.93 is 25 characters long, with FOOTBALL.DAT 26.
    first.resize(28, ' ');
    EXPECT_EQ(r.Text(20, 38, 28), first) << r.Dump();
    EXPECT_EQ(r.Attr(20, 38), kHeading + kBlinkAttr);
    EXPECT_EQ(r.Attr(20, 45), kFrame);
    EXPECT_EQ(r.Text(21, 45, 22), "Is Not A Regular File.");
    EXPECT_EQ(r.Attr(21, 45), kFrame);
    ASSERT_EQ(r.stderrLines.size(), 1u);
    EXPECT_EQ(r.stderrLines[0],
              std::string(c.name) + " in " + std::filesystem::canonical(r.folder.path()).string() +
                  " is not a regular file (put the season's file there in its place)");
  }
}

TEST(ShellStartUp, AFootballFileTooLargeToReadEndsTheStart) {
  ShellRun r;
  // One byte over the limit is the smallest size that must be refused.
  std::filesystem::resize_file(r.folder.File("FOOTBALL.DAT"), kMaxImageBytes + 1);  // sparse
  // A valid date keeps the date check from being the reason the start ends.
  r.con.SetDate("09-05-1993");
  EXPECT_EQ(r.Run(), 1);
  EXPECT_EQ(r.Text(20, 38, 31), "ERROR: Cannot Read FOOTBALL.DAT") << r.Dump();
  EXPECT_EQ(r.Attr(20, 45), kFrame);
  EXPECT_EQ(r.Text(22, 51, 18), "Please Correct... ");
  EXPECT_TRUE(r.Text(5, 20, 13) != "Please Enter ");  // no week was proposed
  ASSERT_EQ(r.stderrLines.size(), 1u);
  // The resolved folder path is absolute, so matching up to its leading slash is enough.
  EXPECT_NE(r.stderrLines[0].find("cannot read FOOTBALL.DAT in /"), std::string::npos);
  EXPECT_NE(r.stderrLines[0].find("file too large"), std::string::npos) << r.stderrLines[0];
  EXPECT_EQ(std::filesystem::file_size(r.folder.File("FOOTBALL.DAT")), kMaxImageBytes + 1);
}

// Runs the program with the folder write protected and reports the row-20
// and row-22 texts and the exit status. As root, write permission does not
// stop a write, so the run happens in a child that gave up root first.
struct ProtectedResult {
  // Stays -1 when the child did not exit normally, for example when a signal ended it.
  int status = -1;
  bool messageSeen = false;
};

ProtectedResult RunWriteProtected() {
  ShellRun r;
  // Read and search permission stay, so the data files can still be found and only writing in the
  // folder fails. The bits for others matter because the child below runs as a different user.
  std::filesystem::permissions(
      r.folder.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                           std::filesystem::perms::others_read |
                           std::filesystem::perms::others_exec |
                           std::filesystem::perms::group_read | std::filesystem::perms::group_exec);
  auto check = [&r]() {
    int status = r.Run();
    // Gathered into one bool instead of test assertions, because a failure recorded in a forked
    // child stays in the child's memory and never reaches the parent. The text starts with a space
    // at column 38, so the blinking label begins at column 39.
    bool seen = r.Text(20, 38, 34) == " ERROR:   Disk Is Write Protected." &&
                r.Text(22, 51, 18) == "Please Correct... " &&
                r.Attr(20, 39) == kHeading + kBlinkAttr && r.Attr(20, 46) == kFrame &&
                r.Attr(22, 51) == kFrame && r.stderrLines.size() == 1 &&
                r.stderrLines[0].rfind("cannot write in /", 0) == 0;
    // In the child this dump is the only detail that gets out; the parent sees nothing but an exit
    // code.
    if (!seen) std::fprintf(stderr, "%s\n", r.Dump().c_str());
    return ProtectedResult{status, seen};
  };
  if (geteuid() != 0) return check();
  pid_t child = fork();
  if (child == 0) {
    // The group has to be changed first: once setuid has given up root, setgid is no longer
    // permitted.
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(90);
    ProtectedResult res = check();
    // Uses _exit so that the child runs none of the destructors or exit handlers it inherited from
    // the parent. Code 91 reports a wrong screen and 90 a failed change of user; otherwise the
    // code is the status of the run.
    _exit(res.messageSeen ? res.status : 91);
  }
  int wstatus = 0;
  waitpid(child, &wstatus, 0);
  ProtectedResult res;
  // WEXITSTATUS has a meaning only when WIFEXITED holds.
  res.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  // The child passes on 0 or 1 only after it saw the message, so these codes prove it: 1 means
  // seen, 91 means not seen.
  res.messageSeen = res.status == 0 || res.status == 1;
  return res;
}

TEST(ShellStartUp, WriteProtectedFolderEndsWithStatusOne) {
  ProtectedResult res = RunWriteProtected();
  EXPECT_TRUE(res.messageSeen) << "status " << res.status;
  EXPECT_EQ(res.status, 1);
}

TEST(ShellStartUp, SystemDateCheck) {
  // The limit is tested from both sides, 8 May 1993 refused and 9 May accepted. Year-first order,
  // month 13 and an empty date are refused like a date that is too early.
  struct Case {
    const char* date;
    bool accepted;
  } cases[] = {
      {"05-08-1993", false}, {"05-09-1993", true},  {"12-20-2026", true},  {"01-01-2000", true},
      {"12-31-1992", false}, {"1993-05-09", false}, {"13-01-1993", false}, {"", false}};
  for (const Case& c : cases) {
    ShellRun r;
    r.con.SetDate(c.date);
    // An accepted date leads to the week question, where F10 ends the run with 0. A refused one
    // ends the start with 1 and never needs the key.
    r.con.Key(kF10);
    int status = r.Run();
    if (c.accepted) {
      EXPECT_EQ(status, 0) << c.date;
      EXPECT_EQ(r.Text(5, 20, 13), "Please Enter ") << c.date << "\n" << r.Dump();
    } else {
      EXPECT_EQ(status, 1) << c.date;
      EXPECT_EQ(r.Text(20, 38, 37), "ERROR: Please Correct DOS System Date") << c.date;
      EXPECT_EQ(r.Attr(20, 44), kFrame);
      ASSERT_EQ(r.stderrLines.size(), 1u);
      EXPECT_EQ(r.stderrLines[0], "the date " + std::string(*c.date ? c.date : "(none)") +
                                      " is before 9 May 1993 (set the system clock, or give "
                                      "--date MM-DD-YYYY)");
    }
    if (c.accepted) {
      EXPECT_TRUE(r.stderrLines.empty());
    }
  }
}

TEST(ShellRules, TodayNumber) {
  // The number is (year - 1900) * 10000 + month * 100 + day, so it keeps growing past 1999 and
  // dates compare as plain integers: 12-20-2026 gives 126 * 10000 + 1220 = 1261220.
  EXPECT_EQ(TodayNumber("09-12-1993"), 930912);
  EXPECT_EQ(TodayNumber("12-20-2026"), 1261220);
  EXPECT_EQ(TodayNumber("03-07-2005"), 1050307);
  // Anything not in MM-DD-YYYY form, or with a month or day out of range, gives no number at all.
  EXPECT_FALSE(TodayNumber("09/12/93").has_value());
  EXPECT_FALSE(TodayNumber("00-12-1993").has_value());
  EXPECT_FALSE(TodayNumber("09-32-1993").has_value());
}

// A FOOTBALL.DAT image in memory: 45 records of zeros.
FootballFile Image(const std::string& settings, const std::vector<SlateRecord>& slate) {
  FootballFile f;
  // 45 * 32 = 1440 bytes, the size of a complete FOOTBALL.DAT.
  f.bytes.assign(45 * 32, 0);
  // Set by hand, since no file was opened to fill this image.
  f.open = true;
  WeekRecord w;
  w.settingsText = settings;
  WriteWeekRecord(f, w);
  // Slate records are numbered from 1, the vector from 0.
  for (size_t k = 0; k < slate.size(); ++k) WriteSlateRecord(f, static_cast<int>(k + 1), slate[k]);
  return f;
}

TEST(ShellRules, SettingsOfTheWeekRecord) {
  WeekState w;
  Calendar c;
  // The four characters are one digit of vigorish in tenths, two for the week and one for the
  // results mode: "1", " 5" and "1" give 0.1, week 5 and mode 1.
  ReadStoredWeekState(Image("1 51", {}), w, c);
  EXPECT_FLOAT_EQ(w.storedVigorish, 0.1f);
  EXPECT_EQ(c.lastWeekRun, 5);
  EXPECT_EQ(w.resultsMode, 1);
  // The number of games follows from the stored week: 11 for week 5, 4 for week 19 and 14 for week
  // 0 in the tests below.
  EXPECT_EQ(w.slateGames, 11);
}

TEST(ShellRules, CountsOfTheSavedSlate) {
  // Week 19 has four games.
  WeekState w;
  Calendar c;
  ReadStoredWeekState(
      Image("0190", {Slate(1, 0, "N"), Slate(2, 20, "W"), Slate(5, 10, "N"), Slate(7, 0, "Y")}), w,
      c);
  EXPECT_EQ(w.slateGames, 4);
  EXPECT_EQ(w.playsCount, 2);
  // Only records with an amount count as bet, here the second and third, and their 20 and 10 make
  // the stake of 30.
  EXPECT_EQ(w.gamesBet, 2);
  EXPECT_EQ(w.stakeTotal, 30);
  // The marks W and Y count as reviewed. The two records still marked N are what makes the slate
  // state 1.
  EXPECT_EQ(w.gamesReviewed, 2);
  EXPECT_EQ(w.slateState, 1);
}

TEST(ShellRules, UnreadableFileReadsAsZeros) {
  WeekState w;
  Calendar c;
  FootballFile empty;
  ReadStoredWeekState(empty, w, c);
  EXPECT_EQ(c.lastWeekRun, 0);
  EXPECT_EQ(w.storedVigorish, 0);
  EXPECT_EQ(w.slateGames, 14);
  EXPECT_EQ(w.playsCount, 0);
  EXPECT_EQ(w.gamesBet, 0);
  EXPECT_EQ(w.slateState, 0);  // zero bytes are no "N": nothing to review
}

TEST(ShellRules, SlateStateOnceTheWeekIsKnown) {
  // A waiting slate (1) becomes 2 once the current week has moved on, as from 5 to 6, and stays 1
  // within the same week. A current week lower than the last one run, 18 then 1, clears it to 0,
  // and a 0 stays 0.
  struct Case {
    int last, current, before, after;
  } cases[] = {{5, 6, 1, 2},  {5, 5, 1, 1}, {18, 1, 1, 0},
               {18, 1, 2, 0}, {1, 1, 1, 1}, {5, 7, 0, 0}};
  for (const Case& k : cases) {
    WeekState w;
    w.slateState = k.before;
    Calendar c;
    c.lastWeekRun = k.last;
    c.currentWeek = k.current;
    SettleSlateState(w, c);
    EXPECT_EQ(w.slateState, k.after) << k.last << " " << k.current << " " << k.before;
  }
}

// A FOOTBALL.DAT or SCHEDULE.93 cut short ends the start, untouched, with
// one line for the shell; a longer file is read as it is, and a short
// 1992STAT.DAT only gets its line.
TEST(ShellStartUp, ShortDataFiles) {
  struct Case {
    const char* name;
    long change;  // bytes added (cut when negative); -100000: an empty file
    bool refused;
    const char* line;
  } cases[] = {
      {"FOOTBALL.DAT", -100000, true, "FOOTBALL.DAT in DIR is 0 bytes, a complete one is 1440"},
      {"FOOTBALL.DAT", -1439, true, "FOOTBALL.DAT in DIR is 1 byte, a complete one is 1440"},
      {"FOOTBALL.DAT", -1, true, "FOOTBALL.DAT in DIR is 1439 bytes, a complete one is 1440"},
      {"SCHEDULE.93", -1, true, "SCHEDULE.93 in DIR is 2819 bytes, a complete one is 2820"},
      {"FOOTBALL.DAT", 3, false, nullptr},
      {"SCHEDULE.93", 3, false, nullptr},
      {"1992STAT.DAT", -830, false,
       "1992STAT.DAT in DIR is 2000 bytes, a complete one is 2830; the previous season's figures "
       "past its end read as zeros"},
  };
  const std::string restore =
      " (restore it from a copy, or make a new season folder with: quentaro-newseason DIR)";
  for (const Case& c : cases) {
    ShellRun r;
    const std::string path = r.folder.File(c.name);
    std::string bytes = ReadWholeFile(path);
    // The special value is tested first, because adding -100000 to the size of a small file would
    // wrap round to a huge unsigned length.
    if (c.change < 0) bytes.resize(c.change == -100000 ? 0 : bytes.size() + c.change);
    else bytes += std::string(static_cast<size_t>(c.change), 'x');
    WriteWholeFile(path, bytes);
    r.con.SetDate("09-05-1993");
    // Used only by the files that are accepted, where it ends the run at the week question.
    r.con.Key(kF10);
    EXPECT_EQ(r.Run(), c.refused ? 1 : 0) << c.name << " " << c.change;
    EXPECT_EQ(ReadWholeFile(path), bytes);
    std::string line = c.line ? std::string(c.line) + restore : "";
    const std::string folder = std::filesystem::canonical(r.folder.path()).string();
    // Replaces only the first DIR; the one at the end of the restore advice is literal text in the
    // message. Without an expected line the search would find nothing and replace would throw,
    // hence the condition.
    if (c.line) line.replace(line.find("DIR"), 3, folder);
    EXPECT_EQ(r.stderrLines, c.line ? std::vector<std::string>{line} : std::vector<std::string>{});
    if (c.refused) {
      const std::string error = std::string("ERROR: Cannot Read ") + c.name;
      EXPECT_EQ(r.Text(20, 38, static_cast<int>(error.size())), error) << r.Dump();
      EXPECT_EQ(r.Text(22, 51, 18), "Please Correct... ");
    } else {
      EXPECT_EQ(r.Text(22, 56, 22), " Last Week Run Was  0 ") << r.Dump();
    }
  }
}

// The start-up questions' help line does not stay under the main menu.
TEST(ShellStartUp, MainMenuRowTwentyFiveIsBlank) {
  ShellRun r;
  r.con.SetDate("10-10-1993");
  r.con.Type("\r\r\r\r").Key(kF10);
  EXPECT_EQ(r.Run(), 0) << r.Dump();
  // Stops the test here if the four Enters did not lead to the main menu, since a blank row 25 on
  // another screen would prove nothing.
  ASSERT_EQ(r.Text(4, 31, 25), "      Data Section       ") << r.Dump();
  EXPECT_EQ(r.Text(25, 1, 80), std::string(80, ' ')) << r.Dump();
}

TEST(ShellStartUp, StoredStateReachesTheProgram) {
  ShellRun r;
  r.Store("1 51", {Slate(5, 10, "N")});
  r.con.SetDate("10-10-1993");  // week 6
  // Read after Store, so the comparison at the end covers only what the program itself might
  // write.
  std::string before = ReadWholeFile(r.folder.File("FOOTBALL.DAT"));
  // Week 6 confirmed, the stuffed Tab shows 10 %, the question, then F10 in the menu.
  r.con.Type("\r\r\r\r").Key(kF10);
  EXPECT_EQ(r.Run(), 0) << r.Dump();
  EXPECT_EQ(r.Text(4, 31, 25), "      Data Section       ") << r.Dump();
  // Slate of week 5 waiting while this is week 6: Run This Weeks Games is dimmed.
  EXPECT_EQ(r.Attr(14, 33), kUnavailable);
  // F4 stays open because the slate state is 2 here; state 0 would have dimmed this row as well.
  EXPECT_EQ(r.Attr(19, 34), kFrame);
  // Nothing was written.
  EXPECT_EQ(ReadWholeFile(r.folder.File("FOOTBALL.DAT")), before);
}

}  // namespace
}  // namespace q::test
