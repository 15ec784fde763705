/*
 * Settles games with SettleGame and checks both its results: the returned outcome, message and
 * letter, and the counts and profit it adds to the caller's WeekResults. The home score plus the
 * spread is compared with the visitor's score. Codes differ in which side is picked, which side is
 * bet on, or whether there is a pick or bet at all. HomeSpreadOf first turns a stored spread into
 * the home team's view.
 */
#include <gtest/gtest.h>

#include <string>

#include "review/settlement.h"

namespace q {
namespace {

struct Case {
  int code;
  const char* message;
  float pl;  // change of the week's profit with a 100 bet at 10 %
  int picksWon, betsWon, picksDecided, betsDecided;
  const char* letter;
};

void Check(const Case& c, int home, int visitor, float spread, Outcome outcome) {
  WeekResults w;
  // A start other than zero shows that the profit is added to, not replaced: with a 100 bet it
  // ends at 150 after a win and at -60 after a loss.
  w.plWeek = 50;
  Settlement s = SettleGame(c.code, home, visitor, spread, 100, 0.1f, w);
  SCOPED_TRACE("code " + std::to_string(c.code));
  EXPECT_EQ(s.outcome, outcome);
  EXPECT_EQ(s.message, c.message);
  EXPECT_EQ(s.message.size(), 9u);
  EXPECT_FLOAT_EQ(w.plWeek, 50 + c.pl);
  EXPECT_EQ(w.picksWon, c.picksWon);
  EXPECT_EQ(w.betsWon, c.betsWon);
  EXPECT_EQ(w.picksDecided, c.picksDecided);
  EXPECT_EQ(w.betsDecided, c.betsDecided);
  EXPECT_EQ(w.betTies, 0);
  EXPECT_EQ(w.pickTies, 0);
  EXPECT_EQ(s.letter, c.letter);
}

// Codes 6 and 8 put the pick and the bet on opposite sides. With code 6 and a home cover the pick
// wins while the bet loses 110, so the letter is L: it follows the bet, and is Y when there is
// none.
TEST(ReviewSettlement, HomeCoversEveryCode) {
  const Case cases[] = {
      {1, "No Action", 0, 0, 0, 0, 0, "Y"},    {2, " You Won ", 100, 0, 1, 0, 1, "W"},
      {3, " You Lost", -110, 0, 0, 0, 1, "L"}, {4, "  I Won  ", 0, 1, 0, 1, 0, "Y"},
      {5, " We Won !", 100, 1, 1, 1, 1, "W"},  {6, "  I Won  ", -110, 1, 0, 1, 1, "L"},
      {7, " I Lost  ", 0, 0, 0, 1, 0, "Y"},    {8, " You Won ", 100, 0, 1, 1, 1, "W"},
      {9, " We Lost ", -110, 0, 0, 1, 1, "L"},
  };
  // Home 24 - 3.5 = 20.5 against 17: the home team covers.
  for (const Case& c : cases) Check(c, 24, 17, -3.5f, Outcome::HomeCovers);
}

TEST(ReviewSettlement, VisitorCoversEveryCode) {
  const Case cases[] = {
      {1, "No Action", 0, 0, 0, 0, 0, "Y"},    {2, " You Lost", -110, 0, 0, 0, 1, "L"},
      {3, " You Won ", 100, 0, 1, 0, 1, "W"},  {4, "  I Lost ", 0, 0, 0, 1, 0, "Y"},
      {5, " We Lost ", -110, 0, 0, 1, 1, "L"}, {6, " You Won ", 100, 0, 1, 1, 1, "W"},
      {7, " I Won   ", 0, 1, 0, 1, 0, "Y"},    {8, " You Lost", -110, 1, 0, 1, 1, "L"},
      {9, " We Won !", 100, 1, 1, 1, 1, "W"},
  };
  // Spread -3.5, 24 to 21: 20.5 against 21, the visitor covers.
  for (const Case& c : cases) Check(c, 24, 21, -3.5f, Outcome::VisitorCovers);
}

TEST(ReviewSettlement, TieIsAPushForEveryCode) {
  for (int code = 1; code <= 9; ++code) {
    SCOPED_TRACE("code " + std::to_string(code));
    WeekResults w;
    Settlement s = SettleGame(code, 24, 21, -3.0f, 100, 0.1f, w);
    // Codes 2 and 3 are bets without a pick, 4 and 7 picks without a bet, so the two kinds of tie
    // are counted separately.
    bool bet = code != 1 && code != 4 && code != 7;
    bool play = code >= 4;
    EXPECT_EQ(s.outcome, Outcome::Tie);
    EXPECT_EQ(s.message, "   Tie   ");
    EXPECT_EQ(s.letter, bet ? "T" : "Y");
    EXPECT_EQ(w.betTies, bet ? 1 : 0);
    EXPECT_EQ(w.pickTies, play ? 1 : 0);
    EXPECT_EQ(w.plWeek, 0);
    EXPECT_EQ(w.picksWon + w.betsWon + w.picksDecided + w.betsDecided, 0);
  }
}

// The three games share one WeekResults: -100 with no charge, then +55 gives -45, then a lost 20
// costs 22 and gives -67.
TEST(ReviewSettlement, LossCostsTheVigorishOnlyWhenCharged) {
  WeekResults w;
  SettleGame(2, 24, 21, -3.5f, 100, 0.0f, w);
  EXPECT_EQ(w.plWeek, -100);
  SettleGame(3, 24, 21, -3.5f, 55, 0.1f, w);  // a win earns the amount only
  EXPECT_EQ(w.plWeek, -45);
  SettleGame(3, 30, 21, -3.5f, 20, 0.1f, w);
  EXPECT_FLOAT_EQ(w.plWeek, -67);
}

TEST(ReviewSettlement, SpreadSeenFromTheHomeTeam) {
  // Codes 7-9 store the visitor's spread.
  EXPECT_EQ(HomeSpreadOf(3, 8), -3);
  EXPECT_EQ(HomeSpreadOf(3, 6), 3);
  EXPECT_EQ(HomeSpreadOf(-2.5f, 9), 2.5f);
  // Code 8 with the stored spread 3: the home team gives 3 points.
  WeekResults w;
  // The stored 3 becomes -3 for the home team, and 24 - 3 = 21 ties the game.
  EXPECT_EQ(SettleGame(8, 24, 21, HomeSpreadOf(3, 8), 10, 0, w).outcome, Outcome::Tie);
  // A 0 to 0 game without a spread is a tie too.
  EXPECT_EQ(SettleGame(1, 0, 0, 0, 0, 0, w).message, "   Tie   ");
}

}  // namespace
}  // namespace q
