#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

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
  std::string jobs = dir_.File("jobs");
  MakeLp("n=$(ls " + jobs + "* 2>/dev/null | wc -l); cat > " + jobs + "$n; echo request id is x");
  Printer p("lp");
  EXPECT_TRUE(p.Ready());
  EXPECT_TRUE(p.Write("one \xB3"));
  EXPECT_TRUE(p.Write(" line\r\n\f"));
  EXPECT_TRUE(p.Write("\r\n"));  // the line end after a page: no job of its own
  EXPECT_TRUE(p.Write("two\f"));
  EXPECT_TRUE(p.Write("\r\n"));
  EXPECT_TRUE(p.Finish());
  EXPECT_EQ(test::ReadWholeFile(jobs + "0"), "one │ line\r\n\f");
  EXPECT_EQ(test::ReadWholeFile(jobs + "1"), "\r\ntwo\f");
  struct stat st {};
  EXPECT_NE(stat((jobs + "2").c_str(), &st), 0);
}

TEST_F(TerminalSpooler, SpoolerFailureIsAPrinterError) {
  MakeLp("exit 3");
  Printer p("lp");
  EXPECT_TRUE(p.Ready());
  EXPECT_FALSE(p.Write("page\f"));
}

TEST_F(TerminalSpooler, NoLpOnThePathIsNotReady) {
  setenv("PATH", bin_.c_str(), 1);
  Printer p("lp");
  EXPECT_FALSE(p.Ready());
}

}  // namespace
}  // namespace q
