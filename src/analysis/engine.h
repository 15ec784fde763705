// The prediction engine: from the two teams' season statistics, the spread
// and the home-field advantage to the predicted scores, the under/over
// figure and the pick against the spread. Pure rules: no screen, no file.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace q {

// A team's six season totals, in the order of its team record.
struct TeamStats {
  float ryf = 0;  // rushing yards gained
  float pyf = 0;  // passing yards gained
  float rya = 0;  // rushing yards allowed
  float pya = 0;  // passing yards allowed
  float ptf = 0;  // points scored
  float pta = 0;  // points allowed

  float Tyf() const { return ryf + pyf; }
  float Tya() const { return rya + pya; }
};

TeamStats StatsFrom(const std::array<float, 6>& record);
// Adds a previous-season totals record, element by element.
void AddPreviousSeason(TeamStats& t, const std::array<int16_t, 6>& totals);

// Pooled game count: both teams' games played plus the previous season's.
int PooledGames(int visitorPlayed, int homePlayed, int previousGames);

inline constexpr int kNoPlay = 1;
inline constexpr int kHomePick = 4;
inline constexpr int kVisitorPick = 7;

// What one analysis works out, named by what each figure is; the comment
// gives the label the results table uses.
struct Prediction {
  bool noGames = false;        // N = 0: nothing could be worked out
  float visitorYards = 0;      // YV, the visitor's expected total yards
  float homeYards = 0;         // YH
  int pointsYardVisitor = 0;   // SV, the visitor's "Points/Yard" score
  int pointsYardHome = 0;      // SH, with the home-field advantage
  int pointsYardMargin = 0;    // D1 = SH - SV
  float visitorStrength = 0;   // RV, the visitor's strength ratio
  float homeStrength = 0;      // RH
  int sumAveragesVisitor = 0;  // SV2, the visitor's "Sum/Averages" score
  int sumAveragesHome = 0;     // SH2, with the home-field advantage
  int sumAveragesMargin = 0;   // D2 = SH2 - SV2
  int rawTotal = 0;            // T, the under/over before the pull towards 38
  int underOver = 0;           // U, the under/over as shown
};

// The pull of low totals half way towards 38.
int UnderOver(int rawTotal);

// pooledGames is N (PooledGames), homeAdvantage the HFA in points.
Prediction Predict(const TeamStats& visitor, const TeamStats& home, int pooledGames,
                   int homeAdvantage);

// 7 visitor, 4 home, 1 no play; both methods must agree strictly with the
// spread margin M (the points the home team is expected to win by).
int PickBase(const Prediction& pr, float spreadMargin);

// The picked team's spread: the spread margin for a visitor pick, the home spread otherwise
// (a zero spread never turns into a negative zero).
float PickedSpread(int pickBase, float homeSpread);
// A stored pick_spread turned back into the home team's spread.
float HomeSpreadOf(float pickSpread, int pickBetCode);
// The club a bet is on, as the bet offset of a pick_bet_code counts it.
enum class BetOn { Home = 1, Visitor = 2 };
// The club bet on in a pick_bet_code; none for bet offset 0 or a code outside 1-9.
std::optional<BetOn> BetOnOf(int pickBetCode);
// The pick_bet_code of a pick base and the club bet on.
int PickBetCode(int pickBase, std::optional<BetOn> bet);

// A typed spread is taken when it is at most 21.5 points either way and a
// whole number or a whole number and a half.
bool SpreadAccepted(float s);

}  // namespace q
