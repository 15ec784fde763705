/*
 * Checks how command-line words become an Options record, which dates count as real, and which
 * date follows the last week run. ParseOptions reports a usage error as text in the error field,
 * empty on success, so a test reads that field first. Options end at "--" or at the first word
 * that is not one, and the words from there on are joined with spaces into commandTail.
 */
#include <gtest/gtest.h>

#include "shell/next_date.h"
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

  // The same options with the value after an equals sign; both spellings must fill the same
  // fields.
  o = ParseOptions({"--date=09-05-1993", "--printer=lp", "a", "--help", "/S"});
  EXPECT_EQ(o.error, "");
  EXPECT_EQ(o.date, "09-05-1993");
  EXPECT_EQ(o.printer, "lp");
  EXPECT_FALSE(o.help);  // after the tail began, words belong to the tail
  EXPECT_EQ(o.commandTail, "a --help /S");

  // The "--" only ends the options and is not kept in the tail.
  o = ParseOptions({"--", "--version"});
  EXPECT_FALSE(o.version);
  EXPECT_EQ(o.commandTail, "--version");

  o = ParseOptions({});
  EXPECT_EQ(o.error, "");
  EXPECT_EQ(o.commandTail, "");
  EXPECT_TRUE(ParseOptions({"--help"}).help);
  EXPECT_TRUE(ParseOptions({"--version"}).version);
}

TEST(TerminalOptions, TheWindowTheFontAndTheSound) {
  Options o = ParseOptions({});
  EXPECT_FALSE(o.window);
  EXPECT_EQ(o.font, "");
  EXPECT_EQ(o.sound, SoundMode::Card);
  // The font is given along with the window because --font without --window is an error.
  o = ParseOptions({"--window", "--font", "my.psf.gz", "--sound", "bell", "/s"});
  EXPECT_EQ(o.error, "");
  EXPECT_TRUE(o.window);
  EXPECT_EQ(o.font, "my.psf.gz");
  EXPECT_EQ(o.sound, SoundMode::Bell);
  EXPECT_EQ(o.commandTail, "/s");
  EXPECT_EQ(ParseOptions({"--sound=off"}).sound, SoundMode::Off);
  EXPECT_EQ(ParseOptions({"--sound", "card"}).sound, SoundMode::Card);
  for (auto args : std::vector<std::vector<std::string>>{{"--sound"},
                                                         {"--sound", "loud"},
                                                         {"--sound="},
                                                         {"--font"},
                                                         {"--font="},
                                                         {"--window=yes"}}) {
    EXPECT_NE(ParseOptions(args).error, "") << args[0];
  }
}

TEST(TerminalOptions, UsageErrors) {
  // A date needs two digits, two digits and four digits with dashes between, and must exist:
  // 02-29-1993 has the right form but 1993 is no leap year.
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
    // Some cases have one word only, so args[1] is read only after the size is checked.
    EXPECT_NE(ParseOptions(args).error, "") << args[0] << " " << (args.size() > 1 ? args[1] : "");
  }
}

TEST(TerminalOptions, RealCalendarDates) {
  // A year divisible by 4 has a February 29, except a century not divisible by 400: 1992 and 2000
  // pass, 1900 does not.
  EXPECT_TRUE(ValidDate("02-29-1992"));
  EXPECT_FALSE(ValidDate("02-29-1900"));
  EXPECT_TRUE(ValidDate("02-29-2000"));
  EXPECT_TRUE(ValidDate("12-31-1993"));
  EXPECT_FALSE(ValidDate("04-31-1993"));
  EXPECT_FALSE(ValidDate("09-05-199a"));
}

TEST(TerminalOptions, ShortNamesFolderAndNextDate) {
  EXPECT_TRUE(ParseOptions({"-h"}).help);
  EXPECT_TRUE(ParseOptions({"-V"}).version);
  Options o = ParseOptions({"--dir", "/tmp/season", "--date", "next", "/S"});
  EXPECT_EQ(o.error, "");
  EXPECT_EQ(o.folder, "/tmp/season");
  // The word "next" is kept as it is; the parser does not turn it into a date.
  EXPECT_EQ(o.date, "next");
  EXPECT_EQ(o.commandTail, "/S");
  EXPECT_EQ(ParseOptions({}).folder, ".");
  EXPECT_EQ(ParseOptions({"--dir=a b"}).folder, "a b");
  // Parsing twice in one process starts afresh.
  EXPECT_EQ(ParseOptions({"-V"}).error, "");
  // On its own -x is an unknown option, but after "--" or a tail word it is plain text.
  EXPECT_EQ(ParseOptions({"--", "-x"}).commandTail, "-x");
  EXPECT_EQ(ParseOptions({"/S", "-x"}).commandTail, "/S -x");
}

TEST(TerminalOptions, UsageErrorsNameTheOption) {
  // The message names the option without its value, so "--colour=red" reports --colour. Bundled
  // letters are read one at a time: in "-hx" the h is known and the x is named.
  struct Case {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"-x"}, "unknown option -x"},
      {{"--colour"}, "unknown option --colour"},
      {{"--colour=red"}, "unknown option --colour"},
      {{"-hx"}, "unknown option -x"},
      {{"--no-mouse=yes"}, "option --no-mouse takes no value"},
      {{"--dir"}, "option --dir needs a value"},
      {{"--dir="}, "--dir wants the season folder"},
      {{"--font", "my.psf"}, "--font is for the window: give --window too"},
      {{"--date", "later"}, "--date wants a real date written MM-DD-YYYY or next, not \"later\""},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseOptions(c.args).error, c.error) << c.args[0];
}

TEST(NextRunDate, FirstSundayOrTheTuesdayAfterTheLastWeekRun) {
  // Dates are numbers in the form YYMMDD, and week n is at index n - 1. A float holds whole
  // numbers exactly up to 16777216, so six digits lose nothing. Weeks not set here stay 0.
  std::array<float, 22> dates{};
  dates[0] = 930905;   // week 1
  dates[4] = 931003;   // week 5
  dates[8] = 931031;   // week 9: Tuesday is in November
  dates[17] = 931226;  // week 18
  dates[18] = 931230;  // week 19: Tuesday is in the new year
  dates[21] = 940130;  // week 22: Tuesday is in February
  struct Case {
    int last;
    const char* date;
  } cases[] = {{0, "09-05-1993"},  {1, "09-07-1993"},  {5, "10-05-1993"},  {9, "11-02-1993"},
               {18, "12-28-1993"}, {22, "02-01-1994"}, {19, "01-01-1994"}, {3, "09-05-1993"},
               {23, "09-05-1993"}, {-1, "09-05-1993"}};
  for (const Case& c : cases) EXPECT_EQ(NextRunDate(c.last, dates), c.date) << c.last;
  // Month 13, day 40: an entry that cannot be read as a date is treated like a missing one.
  dates[4] = 931340;  // not a date
  EXPECT_EQ(NextRunDate(5, dates), "09-05-1993");
}

}  // namespace
}  // namespace q
