#include <gtest/gtest.h>

#include "review/ats_record.h"

namespace q {
namespace {

TEST(ReviewAtsRecord, ReadAndWrittenBack) {
  struct Case {
    const char* text;
    const char* written;  // the record read, written back
  };
  const Case cases[] = {
      {"3-2-0   ", "3-2-0   "}, {"0-0-0   ", "0-0-0   "}, {"10-6-1  ", "10-6-1  "},
      {"99-99-99", "99-99-99"}, {"  9-7-0 ", "9-7-0   "},  // blanks around it are allowed
      {"9-7-0", "9-7-0   "},                               // short of the field's width
      {" -  -   ", "0-0-0   "},                            // what older reviews wrote
      {"        ", "0-0-0   "}, {"", "0-0-0   "},         {"3-2     ", "0-0-0   "},
      {"3-2-    ", "0-0-0   "}, {"-3-2-0  ", "0-0-0   "}, {"3-2-0-1 ", "0-0-0   "},
      {"3- 2-0  ", "0-0-0   "}, {"100-2-0 ", "0-0-0   "},  // more than any season's games
      {"3-2-0 x ", "0-0-0   "}, {"3.2.0   ", "0-0-0   "}, {"W-L-T   ", "0-0-0   "},
  };
  for (const Case& c : cases) EXPECT_EQ(AtsRecordText(ReadAtsRecord(c.text)), c.written) << c.text;
  // NULs (a record never written, damage) are not blanks.
  EXPECT_EQ(AtsRecordText(ReadAtsRecord(std::string_view("\0\0\0\0\0\0\0\0", 8))), "0-0-0   ");
  EXPECT_EQ(AtsRecordText(ReadAtsRecord(std::string_view("3-2\0-0  ", 8))), "0-0-0   ");
}

TEST(ReviewAtsRecord, GameResultForEachSide) {
  struct Case {
    Outcome outcome;
    bool home;
    const char* after;  // from 9-7-0
  };
  const Case cases[] = {
      {Outcome::HomeCovers, true, "10-7-0  "},    {Outcome::HomeCovers, false, "9-8-0   "},
      {Outcome::VisitorCovers, true, "9-8-0   "}, {Outcome::VisitorCovers, false, "10-7-0  "},
      {Outcome::Tie, true, "9-7-1   "},           {Outcome::Tie, false, "9-7-1   "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AtsRecordText(AddAtsResult(ReadAtsRecord("9-7-0   "), c.outcome, c.home)), c.after)
        << static_cast<int>(c.outcome) << c.home;
  // The field holds two digits a count.
  EXPECT_EQ(AtsRecordText(AddAtsResult(ReadAtsRecord("99-0-0"), Outcome::HomeCovers, true)),
            "99-0-0  ");
}

}  // namespace
}  // namespace q
