// The spread and home-field advantage questions on the headless console.
#include <gtest/gtest.h>

#include "analysis/engine.h"
#include "screen/colours.h"
#include "screens/analysis_fixture.h"

namespace q::test {
namespace {

// Types the spread, then stops at its confirmation with F10.
struct SpreadCase {
  const char* typed;
  int refusals;        // beeps before the last entry was taken
  const char* verify;  // row 16 from column 33
};

TEST(AnalysisQuestions, SpreadChecksAndVerification) {
  const SpreadCase cases[] = {
      {"21.5\r", 0, " DALLAS + 21.5 "},
      {"-21.5\r", 0, " DALLAS - 21.5 "},
      {"3.50\r", 0, " DALLAS + 3.5 "},
      {"-3\r", 0, " DALLAS - 3 "},
      {"22\r21.6\r2.25\r-7\r", 3, " DALLAS - 7 "},
      {"\r", 0, "   Pick 'Em "},
      {"-\r", 0, "   Pick 'Em "},
      {".\r", 0, "   Pick 'Em "},
  };
  for (const SpreadCase& c : cases) {
    AnalysisRun run;
    run.con.Type(c.typed).Key(kF10);
    EXPECT_EQ(run.Analyse(false), 0) << c.typed;
    EXPECT_EQ(run.Beeps(), c.refusals) << c.typed;
    EXPECT_EQ(run.Text(8, 15, 31), "What Is The Spread For DALLAS? ") << c.typed;
    EXPECT_EQ(run.Text(14, 28, 24), "Verify The Spread, Is It") << c.typed;
    const std::string verify = c.verify;
    EXPECT_EQ(run.Text(16, 33, static_cast<int>(verify.size())), verify) << c.typed;
    EXPECT_EQ(run.Attr(16, 35), kHighlight) << c.typed;
  }
}

TEST(AnalysisQuestions, RefusedSpreadIsBlankedAndAskedAgain) {
  AnalysisRun run;
  run.con.Type("22\r").Key(kF10);
  EXPECT_EQ(run.Analyse(false), 0);
  EXPECT_EQ(run.Beeps(), 1);
  // The typed characters are gone; the question stands (field from column 46).
  EXPECT_EQ(run.Text(8, 15, 40), "What Is The Spread For DALLAS?          ");
  EXPECT_EQ(run.Text(14, 28, 24), std::string(24, ' '));
}

TEST(AnalysisQuestions, RunModeShowsTheStoredSpreadAsHint) {
  AnalysisRun run;
  // Stored as a visitor pick (code 7): the home team's spread is -3.5.
  run.Stored(3.5f, 4, 0, 7, 0);
  run.con.Key(kF10);
  EXPECT_EQ(run.Analyse(true), 0);
  EXPECT_EQ(run.Text(8, 62, 7), "{-3.5 }");
  EXPECT_EQ(run.Attr(8, 62), kHighlight);
}

// In run mode a bare Enter takes the spread the hint shows; a damaged stored
// spread is shown but refused like a typed one.
TEST(AnalysisQuestions, RunModeBareEnterTakesTheStoredSpread) {
  struct Case {
    float stored;
    int code;
    const char* typed;
    int beeps;
    const char* verify;  // row 16 from column 33
  };
  const Case cases[] = {
      {-7.5f, kHomePick, "\r", 0, " DALLAS - 7.5 "},
      {3.5f, kVisitorPick + 1, "\r", 0, " DALLAS - 3.5 "},
      {0, kNoPlay, "\r", 0, "   Pick 'Em "},
      {-7.5f, kHomePick, "3\r", 0, " DALLAS + 3 "},
      {-7.5f, kHomePick, "-\r", 0, "   Pick 'Em "},
      {30, kHomePick, "\r-3\r", 1, " DALLAS - 3 "},
      {7.25f, kNoPlay, "\r\r4\r", 2, " DALLAS + 4 "},
  };
  for (const Case& c : cases) {
    AnalysisRun run;
    run.Stored(c.stored, 3, 0, c.code, 0);
    run.con.Type(c.typed).Key(kF10);
    EXPECT_EQ(run.Analyse(true), 0) << c.typed;
    EXPECT_EQ(run.Beeps(), c.beeps) << c.stored;
    const std::string verify = c.verify;
    EXPECT_EQ(run.Text(16, 33, static_cast<int>(verify.size())), verify) << c.stored;
  }
}

TEST(AnalysisQuestions, DamagedStoredSpreadIsAskedAgainWithTheHintStanding) {
  AnalysisRun run;
  run.Stored(30, 3, 0, kHomePick, 0);
  run.con.Type("\r").Key(kF10);
  EXPECT_EQ(run.Analyse(true), 0);
  EXPECT_EQ(run.Beeps(), 1);
  EXPECT_EQ(run.Text(8, 15, 40), "What Is The Spread For DALLAS?          ");
  EXPECT_EQ(run.Text(8, 62, 5), "{ 30 ");
  EXPECT_EQ(run.Text(14, 28, 24), std::string(24, ' '));
}

TEST(AnalysisQuestions, NoAtTheConfirmationAsksTheSpreadAgain) {
  AnalysisRun run;
  run.con.Type("-3\r").Key(kDown).Type("\r").Key(kF10);
  EXPECT_EQ(run.Analyse(false), 0);
  EXPECT_EQ(run.Text(14, 28, 24), std::string(24, ' '));
  EXPECT_EQ(run.Text(8, 15, 40), "What Is The Spread For DALLAS?          ");
}

struct AdvantageCase {
  bool runMode;
  const char* typed;
  int beeps;
  const char* shown;  // "Home Field Advantage = " and the value
};

TEST(AnalysisQuestions, HomeFieldAdvantageDefaultsAndChecks) {
  const AdvantageCase cases[] = {
      {false, "\r", 0, " 3  ?"},    {true, "\r", 0, " 4  ?"},       {false, "00\r", 0, " 0  ?"},
      {true, "00\r", 0, " 4  ?"},   {false, "0\r", 0, " 0  ?"},     {true, "0\r", 0, " 0  ?"},
      {false, "10\r", 0, " 10  ?"}, {false, "11\r7\r", 1, " 7  ?"},
  };
  for (const AdvantageCase& c : cases) {
    AnalysisRun run;
    if (c.runMode) run.Stored(-3, 4, 0, 4, 0);
    run.con.Type("-3\r\r").Type(c.typed).Key(kF10);
    EXPECT_EQ(run.Analyse(c.runMode), 0) << c.typed;
    EXPECT_EQ(run.Beeps(), c.beeps) << c.typed;
    EXPECT_EQ(run.Text(6, 10, 53),
              std::string("How Many Points As A Home Field Advantage ? [◄─┘ =") +
                  (c.runMode ? " 4]" : " 3]"))
        << c.typed;
    const std::string shown = std::string("Home Field Advantage = ") + c.shown;
    EXPECT_EQ(run.Text(10, 20, static_cast<int>(shown.size())), shown) << c.typed;
    // The home team's spread as a tag beside its name box.
    EXPECT_EQ(run.Text(22, 69, 5), " - 3 ") << c.typed;
  }
}

TEST(AnalysisQuestions, BareEnterShowsTheDefaultInTheField) {
  AnalysisRun sel;
  sel.con.Type("-3\r\r\r").Key(kF10);
  EXPECT_EQ(sel.Analyse(false), 0);
  EXPECT_EQ(sel.Text(6, 64, 3), " 3 ");
  AnalysisRun run;
  run.Stored(-3, 4, 0, 4, 0);
  run.con.Type("-3\r\r\r").Key(kF10);
  EXPECT_EQ(run.Analyse(true), 0);
  EXPECT_EQ(run.Text(6, 64, 3), " 4 ");
}

TEST(AnalysisQuestions, PickEmTagAndKeypadWithAMouse) {
  AnalysisRun run(true);
  // A click on the keypad's 7 types it into the advantage field.
  run.con.Type("\r\r").Click(16, 69).Key(kF10);
  EXPECT_EQ(run.Analyse(false), 0);
  EXPECT_EQ(run.Text(22, 69, 6), " Pick ");
  EXPECT_TRUE(run.TextSeen(11, 67, "╔═══╤═══╤═══╗"));
  EXPECT_TRUE(run.FlashSeen(16, 68, 70, kPressed));
  EXPECT_EQ(run.Text(6, 65, 1), "7");
  // The keypad's block is restored after the entry.
  EXPECT_EQ(run.Text(11, 67, 13), std::string(13, ' '));
}

}  // namespace
}  // namespace q::test
