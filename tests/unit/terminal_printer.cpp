#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <chrono>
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
  Printer p(dir.File("no/such/folder/out.txt"));
  EXPECT_FALSE(p.Ready());
  EXPECT_FALSE(p.Write("text\f"));
}

TEST(TerminalPrinter, CharacterDeviceGetsCodePage437AsItIs) {
  Printer p("/dev/null");
  EXPECT_TRUE(p.Ready());
  EXPECT_TRUE(p.Write("\xC9\xCD\xBB\f"));
}

TEST(TerminalPrinter, FullDeviceIsAPrinterError) {
  struct stat st {};
  if (stat("/dev/full", &st) != 0) GTEST_SKIP() << "no /dev/full here";
  Printer p("/dev/full");
  EXPECT_TRUE(p.Ready());
  EXPECT_FALSE(p.Write("text\f"));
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
