/*
 * Turns final scores into the review half of a ledger row and converts row values to and from
 * their stored forms. SettleRow drives the scoring: CoverOf compares the scores with the row's
 * spread, ResultOf judges the pick and the bet against that cover, and BetPl prices the bet. The
 * spread, sides, amount and vigorish must therefore be in the row before it is settled. No state
 * is kept between calls.
 */
#include "books/ledger_game.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace q {

double LedgerVigorish(double v) { return v > 0.05 ? 0.1 : 0.0; }

double Cents(double dollars) {
  double c = std::round(dollars * 100.0) / 100.0;
  return c == 0 ? 0.0 : c;  // never a negative zero
}

// With a spread of -3.5, a 24-20 home win compares 20.5 with 20, so home covers; at -4 it is a
// push.
Cover CoverOf(int homeScore, int visitorScore, double homeSpread) {
  const double a = homeScore + homeSpread;
  const double b = visitorScore;
  if (a > b) return Cover::Home;
  if (a < b) return Cover::Visitor;
  return Cover::Push;
}

char ResultOf(Side side, Cover ats) {
  if (side == Side::None) return 0;
  if (ats == Cover::Push) return 'T';
  const bool home = side == Side::Home;
  // A visitor side wins when both comparisons are false, so one test serves both sides.
  return (ats == Cover::Home) == home ? 'W' : 'L';
}

double BetPl(char betResult, double amount, double vigorish) {
  if (betResult == 'W') return Cents(amount);
  // A lost 50 at vigorish 0.1 gives -55.
  if (betResult == 'L') return Cents(-amount * (1.0 + LedgerVigorish(vigorish)));
  return 0.0;
}

void SettleRow(LedgerGame& g, int homeScore, int visitorScore, const std::string& reviewedAt) {
  g.homeScore = homeScore;
  g.visitorScore = visitorScore;
  const Cover ats = CoverOf(homeScore, visitorScore, g.spread);
  g.ats = ats;
  // Cleared first so that settling a row again leaves no old result where there is no pick or bet.
  g.pickResult.reset();
  g.betResult.reset();
  g.betPl.reset();
  if (g.pick != Side::None) g.pickResult = ResultOf(g.pick, ats);
  if (g.betSide != Side::None) {
    g.betResult = ResultOf(g.betSide, ats);
    g.betPl = BetPl(*g.betResult, g.betAmount, g.vigorish);
  }
  g.reviewedAt = reviewedAt;
}

void ClearReview(LedgerGame& g) {
  g.visitorScore.reset();
  g.homeScore.reset();
  g.ats.reset();
  g.pickResult.reset();
  g.betResult.reset();
  g.betPl.reset();
  g.reviewedAt.reset();
}

namespace {
int SideNumber(Side s) { return s == Side::Home ? 1 : s == Side::Visitor ? 2 : 0; }
Side SideOfNumber(int n) { return n == 1 ? Side::Home : n == 2 ? Side::Visitor : Side::None; }
}  // namespace

// A home pick with a visitor bet gives 1 + 2 + 3 = 6; back, 5 / 3 = 1 is home and 5 % 3 = 2 is
// visitor.
int PickBetCodeOfRow(const LedgerGame& g) {
  return 1 + SideNumber(g.betSide) + 3 * SideNumber(g.pick);
}
Side PickOfCode(int code) {
  // A code outside 1 to 9 reads as no pick.
  return code >= 1 && code <= 9 ? SideOfNumber((code - 1) / 3) : Side::None;
}
Side BetSideOfCode(int code) {
  return code >= 1 && code <= 9 ? SideOfNumber((code - 1) % 3) : Side::None;
}

const char* SideText(Side s) {
  return s == Side::Home ? "home" : s == Side::Visitor ? "visitor" : "";
}

const char* CoverText(Cover c) {
  return c == Cover::Home ? "home" : c == Cover::Visitor ? "visitor" : "push";
}

std::optional<Side> SideFromText(const std::string& text) {
  if (text == "home") return Side::Home;
  if (text == "visitor") return Side::Visitor;
  return std::nullopt;
}

std::optional<Cover> CoverFromText(const std::string& text) {
  if (text == "home") return Cover::Home;
  if (text == "visitor") return Cover::Visitor;
  if (text == "push") return Cover::Push;
  return std::nullopt;
}

std::string IsoDateOf(float yymmdd) {
  // A float holds six-digit whole numbers exactly, so no day is lost here.
  const long v = std::lround(yymmdd);
  if (v <= 0) return "";
  const long year = 1900 + v / 10000, month = v / 100 % 100, day = v % 100;
  char text[32];
  std::snprintf(text, sizeof text, "%04ld-%02ld-%02ld", year, month, day);
  return text;
}

std::string NowUtc() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return text;
}

}  // namespace q
