#include <gtest/gtest.h>

#include "shell/options.h"

namespace q {
namespace {

TEST(TerminalOptions, OptionsThenTheCommandTail) {
  Options o = ParseOptions({"--date", "10-04-1993", "--printer", "out.txt", "--no-mouse", "/s"});
  EXPECT_EQ(o.error, "");
  EXPECT_EQ(o.date, "10-04-1993");
  EXPECT_EQ(o.printer, "out.txt");
  EXPECT_TRUE(o.noMouse);
  EXPECT_EQ(o.commandTail, "/s");

  o = ParseOptions({"--date=09-05-1993", "--printer=lp", "a", "--help", "/S"});
  EXPECT_EQ(o.error, "");
  EXPECT_EQ(o.date, "09-05-1993");
  EXPECT_EQ(o.printer, "lp");
  EXPECT_FALSE(o.help);  // after the tail began, words belong to the tail
  EXPECT_EQ(o.commandTail, "a --help /S");

  o = ParseOptions({"--", "--version"});
  EXPECT_FALSE(o.version);
  EXPECT_EQ(o.commandTail, "--version");

  o = ParseOptions({});
  EXPECT_EQ(o.error, "");
  EXPECT_EQ(o.commandTail, "");
  EXPECT_TRUE(ParseOptions({"--help"}).help);
  EXPECT_TRUE(ParseOptions({"--version"}).version);
}

TEST(TerminalOptions, UsageErrors) {
  for (auto args : std::vector<std::vector<std::string>>{
           {"--date"},
           {"--date", "13-01-1993"},
           {"--date", "02-29-1993"},
           {"--date", "9-5-1993"},
           {"--date", "09/05/1993"},
           {"--date", "09-05-93"},
           {"--date", "00-10-1993"},
           {"--printer"},
           {"--printer="},
           {"--colour"},
           {"--no-mouse=yes"},
       }) {
    EXPECT_NE(ParseOptions(args).error, "") << args[0] << " " << (args.size() > 1 ? args[1] : "");
  }
}

TEST(TerminalOptions, RealCalendarDates) {
  EXPECT_TRUE(ValidDate("02-29-1992"));
  EXPECT_FALSE(ValidDate("02-29-1900"));
  EXPECT_TRUE(ValidDate("02-29-2000"));
  EXPECT_TRUE(ValidDate("12-31-1993"));
  EXPECT_FALSE(ValidDate("04-31-1993"));
  EXPECT_FALSE(ValidDate("09-05-199a"));
}

}  // namespace
}  // namespace q
