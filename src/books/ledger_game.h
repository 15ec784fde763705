// The season ledger's rows as plain values: one game of a saved slate with
// what the plays summary knew when it saved it and what the week in review
// added, and one week run. Pure: no database, no screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace q {

enum class Side { None, Home, Visitor };
// Who covered the spread.
enum class Cover { Home, Visitor, Push };

// The week's figures as the review's results panel shows them.
struct WeekFigures {
  double plWeek = 0;  // dollars and cents
  int picksWon = 0;
  int picksDecided = 0;  // won or lost, ties apart
  int betsWon = 0;
  int betsDecided = 0;
  int pickTies = 0;
  int betTies = 0;
  bool operator==(const WeekFigures&) const = default;
};

// What the engine worked out for a game, as the analysis screen shows it.
struct EngineFigures {
  int nGames = 0;                 // N, the games pooled
  int pyVisitor = 0, pyHome = 0;  // Points/Yard
  int saVisitor = 0, saHome = 0;  // Sum/Averages
  int underOver = 0;
  bool operator==(const EngineFigures&) const = default;
};

struct LedgerGame {
  int week = 0;  // 1-22
  int game = 0;  // 1-14, the slate position
  int visitor = 0;
  int home = 0;       // team numbers 1-28
  double spread = 0;  // the home team's spread as typed (negative: home favoured)
  int hfa = 0;
  // The engine's figures; unknown for a row written from the slate alone.
  std::optional<int> nGames;
  std::optional<int> pyVisitor, pyHome;  // Points/Yard
  std::optional<int> saVisitor, saHome;  // Sum/Averages
  std::optional<int> underOver;
  Side pick = Side::None;
  Side betSide = Side::None;
  double betAmount = 0;  // dollars; 0 without a bet
  double vigorish = 0;   // 0 or 0.1
  // After the review.
  std::optional<int> visitorScore, homeScore;
  std::optional<Cover> ats;
  std::optional<char> pickResult, betResult;  // 'W', 'L', 'T'
  std::optional<double> betPl;                // vigorish included
  std::string savedAt;                        // ISO 8601, UTC
  std::optional<std::string> reviewedAt;
  // The number columns of the ledger's row that held text, by place in the
  // games table (bit 0: week): missing, their fields above 0 or none.
  std::uint32_t notNumbers = 0;
  bool operator==(const LedgerGame&) const = default;
};

// Whether the games table's column `column` (from 0, as GamesColumns()
// names them) held text where a number belongs: its value is missing.
inline bool HeldNotANumber(const LedgerGame& g, std::size_t column) {
  return column < 32 && (g.notNumbers >> column & 1) != 0;
}

struct LedgerWeek {
  int week = 0;
  std::string sunday;  // ISO date
  double vigorish = 0;
  std::optional<bool> previousSeason;  // unknown for a week written from the file alone
  std::optional<WeekFigures> figures;  // from the first reviewed game on
};

// ---- the rules of a row ------------------------------------------------------
// The vigorish as the ledger keeps it: exactly 0 or 0.1 (a single's 0.1 is not).
double LedgerVigorish(double v);
// Dollars rounded to the cent.
double Cents(double dollars);

// Who covers: the home score plus the home spread against the visitor's score.
Cover CoverOf(int homeScore, int visitorScore, double homeSpread);
// A side's result against the spread: 'W', 'L' or 'T'.
char ResultOf(Side side, Cover ats);
// What a bet made or lost: its amount when won, amount x (1 + vigorish) off
// when lost, nothing on a push; to the cent.
double BetPl(char betResult, double amount, double vigorish);
// Fills the review half of a row from the final scores.
void SettleRow(LedgerGame& g, int homeScore, int visitorScore, const std::string& reviewedAt);
// Clears the review half of a row.
void ClearReview(LedgerGame& g);

// The slate's pick_bet_code (1 + bet + 3 x play) of a row, and back.
int PickBetCodeOfRow(const LedgerGame& g);
Side PickOfCode(int code);
Side BetSideOfCode(int code);

// Texts as stored: "home", "visitor", "push"; "W", "L", "T".
const char* SideText(Side s);  // "" for None
const char* CoverText(Cover c);
std::optional<Side> SideFromText(const std::string& text);  // "" or unknown: nullopt
std::optional<Cover> CoverFromText(const std::string& text);

// A YYMMDD week date as an ISO date (930905 gives "1993-09-05"); "" for 0.
std::string IsoDateOf(float yymmdd);
// The present moment as ISO 8601 in UTC ("2024-01-31T18:05:09Z").
std::string NowUtc();

}  // namespace q
