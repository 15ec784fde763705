#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "platform/printer.h"
#include "support/paths.h"

namespace q {
namespace {

TEST(TerminalPrinter, NoPrinterIsNeverReady) {
  Printer p("");
  EXPECT_FALSE(p.Ready());
  EXPECT_FALSE(p.Write("x"));
}

TEST(TerminalPrinter, FileGetsUtf8AppendedJobByJob) {
  test::TempFolder dir;
  std::string file = dir.File("printout.txt");
  test::WriteWholeFile(file, "before\n");
  Printer p(file);
  EXPECT_TRUE(p.Ready());
  EXPECT_EQ(test::ReadWholeFile(file), "before\n");  // the ready test sends nothing
  EXPECT_TRUE(p.Write("\xC9\xCD\xBB \x82\r\n"));
  EXPECT_TRUE(p.Write("\f"));
  EXPECT_TRUE(p.Write("next\f"));
  EXPECT_EQ(test::ReadWholeFile(file), "before\n╔═╗ é\r\n\fnext\f");
}

TEST(TerminalPrinter, UnwritablePlaceIsNotReadyAndFailsCleanly) {
  test::TempFolder dir;
  const std::string file = dir.File("no/such/folder/out.txt");
  Printer p(file);
  EXPECT_FALSE(p.Ready());
  EXPECT_EQ(p.TakeFault(), "the printer " + file + " cannot be opened: No such file or directory");
  EXPECT_FALSE(p.Write("text\f"));
}

TEST(TerminalPrinter, CharacterDeviceGetsCodePage437AsItIs) {
  Printer p("/dev/null");
  EXPECT_TRUE(p.Ready());
  EXPECT_TRUE(p.Write("\xC9\xCD\xBB\f"));
}

// A device that takes nothing fails the ready test (a blank and a
// backspace, as a printer's own check sends them) and every write, each
// with the system's reason.
TEST(TerminalPrinter, FullDeviceIsNotReadyAndAPrinterError) {
  struct stat st {};
  ASSERT_EQ(stat("/dev/full", &st), 0) << "no /dev/full here";
  Printer p("/dev/full");
  EXPECT_FALSE(p.Ready());
  EXPECT_EQ(p.TakeFault(),
            "the printer /dev/full did not take its ready test: No space left on device");
  EXPECT_EQ(p.TakeFault(), "") << "given once";
  EXPECT_FALSE(p.Write("text\f"));
  EXPECT_EQ(p.TakeFault(),
            "a printout to /dev/full was not written whole: No space left on device");
  EXPECT_FALSE(p.WriteRow("row"));
}

// A pseudo-terminal stands for a printer's port: the ready test's two
// characters reach it one by one, and a copy of the screen arrives as the
// raw bytes, blanks for the symbols below 32, trailing blanks kept.
TEST(TerminalPrinter, CharacterDeviceGetsTheReadyTestAndTheRawRows) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const std::string device = ptsname(master);
  {
    // The line discipline passes the bytes through as they are.
    const int slave = open(device.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    termios t{};
    ASSERT_EQ(tcgetattr(slave, &t), 0);
    cfmakeraw(&t);
    ASSERT_EQ(tcsetattr(slave, TCSANOW, &t), 0);
    Printer p(device);
    EXPECT_TRUE(p.Ready());
    EXPECT_TRUE(p.WriteRow("\x04 Week \xC9  "));
    EXPECT_TRUE(p.Write("\f"));
    close(slave);
  }
  std::string got;
  char buf[256];
  for (ssize_t n; got.size() < 19 && (n = read(master, buf, sizeof buf)) > 0;)
    got.append(buf, static_cast<size_t>(n));
  close(master);
  EXPECT_EQ(got, " \b  Week \xC9  \r\n\f");
}

// A printout to a file is UTF-8 text: the screen's symbols as their Unicode
// characters, no blanks at the end of a line (whether the line end comes in
// the same write or a later one).
TEST(TerminalPrinter, FileGetsTheScreensSymbolsAndNoTrailingBlanks) {
  test::TempFolder dir;
  const std::string file = dir.File("printout.txt");
  Printer p(file);
  EXPECT_TRUE(p.WriteRow("\x04 For Sunday \x10\x1E\x7F\xFF  "));
  EXPECT_TRUE(p.WriteRow(std::string(80, ' ')));
  EXPECT_TRUE(p.Write("Plays   \r\n  two  "));
  EXPECT_TRUE(p.Write("  \r\nthree \x04  x\f"));
  EXPECT_EQ(test::ReadWholeFile(file), "♦ For Sunday ►▲⌂\r\n\r\nPlays\r\n  two\r\nthree \x04  x\f");
}

// A page the file cannot take whole (here the file-size limit; a full disk
// alike) is a printer error with the system's reason, and what the file got
// of the page is cut off again: the file keeps whole printouts only.
TEST(TerminalPrinter, APageAFileCannotTakeIsCutOffAgain) {
  test::TempFolder dir;
  const std::string file = dir.File("printout.txt");
  test::WriteWholeFile(file, "earlier page\f");
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  void (*oldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  Printer p(file);
  EXPECT_TRUE(p.Ready());
  bool whole = p.Write("\r\n\r\n");
  for (int r = 0; r < 25 && whole; ++r) whole = p.WriteRow("row of the chart");
  const std::string fault = p.TakeFault();
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(whole);
  EXPECT_EQ(fault, "a printout to " + file + " was not written whole: File too large");
  EXPECT_EQ(test::ReadWholeFile(file), "earlier page\f");
  EXPECT_TRUE(p.Write("next page\f"));
  EXPECT_EQ(test::ReadWholeFile(file), "earlier page\fnext page\f");
}

// A stand-in lp on the PATH records what the spooler got.
class TerminalSpooler : public ::testing::Test {
 protected:
  void SetUp() override {
    oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    bin_ = dir_.path() + "/bin";
    mkdir(bin_.c_str(), 0755);
  }
  void TearDown() override { setenv("PATH", oldPath_.c_str(), 1); }
  void MakeLp(const std::string& body) {
    std::string lp = bin_ + "/lp";
    test::WriteWholeFile(lp, "#!/bin/sh\n" + body + "\n");
    chmod(lp.c_str(), 0755);
    setenv("PATH", (bin_ + ":/usr/bin:/bin").c_str(), 1);
  }
  test::TempFolder dir_;
  std::string bin_;
  std::string oldPath_;
};

TEST_F(TerminalSpooler, EachPrintoutIsOneJobOnLpsInput) {
  // Spoolers run side by side: each job goes to a file of its own.
  std::string jobs = dir_.path() + "/jobs";
  mkdir(jobs.c_str(), 0755);
  MakeLp("cat > \"$(mktemp " + jobs + "/job.XXXXXX)\"; echo request id is x");
  Printer p("lp");
  EXPECT_TRUE(p.Ready());
  EXPECT_TRUE(p.Write("one \xB3"));
  EXPECT_TRUE(p.Write(" line\r\n\f"));
  EXPECT_TRUE(p.Write("\r\n"));  // the line end after a page: no job of its own
  EXPECT_TRUE(p.Write("two\f"));
  EXPECT_TRUE(p.Write("\r\n"));
  EXPECT_TRUE(p.Finish());
  std::multiset<std::string> printed;
  for (int i = 0; i < 500; ++i) {
    printed.clear();
    for (const auto& f : std::filesystem::directory_iterator(jobs)) {
      printed.insert(test::ReadWholeFile(f.path().string()));
    }
    if (printed == std::multiset<std::string>{"one │ line\r\n\f", "\r\ntwo\f"}) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(printed, (std::multiset<std::string>{"one │ line\r\n\f", "\r\ntwo\f"}));
}

TEST_F(TerminalSpooler, SpoolerFailureIsAPrinterError) {
  MakeLp("exit 3");
  Printer p("lp");
  EXPECT_TRUE(p.Ready());
  // Either the page cannot be handed on, or the spooler's end says so at the
  // next print.
  if (p.Write("page\f")) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(p.Write("page\f"));
  }
}

TEST_F(TerminalSpooler, SlowSpoolerIsNotWaitedFor) {
  std::string job = dir_.File("job");
  MakeLp("sleep 3; cat > " + job);
  Printer p("lp");
  auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(p.Write("page\f"));
  EXPECT_TRUE(p.Write("page two\f"));
  EXPECT_TRUE(p.Finish());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST_F(TerminalSpooler, JobThatFailsLaterIsAPrinterErrorAtTheNextPrint) {
  std::string flag = dir_.File("fail");
  // lp takes the text, then fails while a flag file is there
  MakeLp("cat > /dev/null; sleep 0.2; [ -e " + flag + " ] && exit 4; exit 0");
  test::WriteWholeFile(flag, "");
  Printer p("lp");
  EXPECT_TRUE(p.Write("first\f"));  // handed on; the spooler has not failed yet
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  unlink(flag.c_str());
  EXPECT_TRUE(p.Ready());
  EXPECT_FALSE(p.Write("second\f"));  // the first job's failure, reported once
  EXPECT_TRUE(p.Write("third\f"));
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  EXPECT_TRUE(p.Write("fourth\f"));  // the third job went well
}

TEST_F(TerminalSpooler, NoLpOnThePathIsNotReady) {
  setenv("PATH", bin_.c_str(), 1);
  Printer p("lp");
  EXPECT_FALSE(p.Ready());
}

}  // namespace
}  // namespace q
