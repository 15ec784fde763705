// Number encoding, two-character counts, the settings text, guarded readings
// of team numbers and codes, dates, and the team table and season calendar.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "common/basic.h"
#include "season/calendar.h"
#include "season/football_file.h"
#include "season/schedule.h"

namespace q {
namespace {

using Four = std::array<uint8_t, 4>;

// Returns the four bytes as an array so that whole encodings can be compared with ==.
Four Encode(float v) {
  Four b{};
  SingleToMbf(v, b.data());
  return b;
}

TEST(SeasonMbf, KnownBytes) {
  struct Case {
    Four bytes;
    float value;
  };
  // The last byte is the exponent, 0x81 standing for 2^0, and the top bit of the third byte is the
  // sign; the leading 1 of the fraction is not stored. For 10.0, 0x84 gives 2^3 and 0x20 adds a
  // quarter, so 1.25 * 8. For -3.0, 0xC0 is the sign plus a half, so -1.5 * 2.
  const Case cases[] = {
      {{0x00, 0x00, 0x00, 0x81}, 1.0f},  {{0x00, 0x00, 0x80, 0x81}, -1.0f},
      {{0x00, 0x00, 0x00, 0x82}, 2.0f},  {{0x00, 0x00, 0x00, 0x80}, 0.5f},
      {{0x00, 0x00, 0x20, 0x84}, 10.0f}, {{0x00, 0x00, 0x48, 0x86}, 50.0f},
      {{0x00, 0x00, 0xC0, 0x82}, -3.0f}, {{0x00, 0x00, 0x00, 0x00}, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MbfToSingle(c.bytes.data()), c.value) << c.value;
    EXPECT_EQ(Encode(c.value), c.bytes) << c.value;
  }
}

TEST(SeasonMbf, ZeroesAndTinyExponentsReadZero) {
  EXPECT_EQ(Encode(0.0f), (Four{0, 0, 0, 0}));
  EXPECT_EQ(Encode(-0.0f), (Four{0, 0, 0, 0}));
  EXPECT_EQ(Encode(std::numeric_limits<float>::denorm_min()), (Four{0, 0, 0, 0}));
  // Exponent bytes 1 and 2 would mean 2^-128 and 2^-127, below the smallest normal float, so they
  // read as zero like byte 0. The sign bit is set in these bytes, yet the zero must come back
  // positive.
  for (int e : {0, 1, 2}) {
    Four b{0xFF, 0xFF, 0xFF, static_cast<uint8_t>(e)};
    float v = MbfToSingle(b.data());
    EXPECT_EQ(v, 0.0f) << int(e);
    EXPECT_FALSE(std::signbit(v));
  }
  // Exponent byte 3 is 2^-126, exactly the smallest normal float, and so the first one that keeps
  // its value.
  Four smallest{0, 0, 0, 3};
  EXPECT_EQ(MbfToSingle(smallest.data()), std::numeric_limits<float>::min());
}

TEST(SeasonMbf, RoundTripsWholeNumbersAndDollars) {
  for (int n = -40000; n <= 40000; n += 7) {
    float v = static_cast<float>(n);
    Four b = Encode(v);
    EXPECT_EQ(MbfToSingle(b.data()), v);
  }
  // Both formats carry 24 significant bits, so even values with no exact binary form, such as
  // -0.1f, must return unchanged; hence EXPECT_EQ and no tolerance.
  for (float v : {931031.0f, 940130.0f, 12.5f, -110.0f, 27.25f, 1234.56f, -0.1f, 99999.99f}) {
    Four b = Encode(v);
    EXPECT_EQ(MbfToSingle(b.data()), v) << v;
  }
  // Every MBF value the format can hold comes back byte for byte.
  std::mt19937 rng(1993);
  // The exponent byte runs from 3 to 255. Bytes 0 to 2 are left out because many patterns there
  // read as the same zero and could not be written back alike. The fixed seed repeats the same
  // patterns on each run.
  for (int i = 0; i < 20000; ++i) {
    Four b{static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()),
           static_cast<uint8_t>(3 + rng() % 253)};
    EXPECT_EQ(Encode(MbfToSingle(b.data())), b);
  }
}

// The largest exponent byte, 0xFF, reaches just under 2^127, while a float goes on to almost
// 2^128. Values in that last stretch, and the infinities, are held at the largest number of their
// sign; NaN of either sign becomes zero.
TEST(SeasonMbf, NanAndOutOfRange) {
  const Four largest{0xFF, 0xFF, 0x7F, 0xFF};
  const Four lowest{0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(Encode(std::numeric_limits<float>::quiet_NaN()), (Four{0, 0, 0, 0}));
  EXPECT_EQ(Encode(-std::numeric_limits<float>::quiet_NaN()), (Four{0, 0, 0, 0}));
  EXPECT_EQ(Encode(std::numeric_limits<float>::infinity()), largest);
  EXPECT_EQ(Encode(-std::numeric_limits<float>::infinity()), lowest);
  EXPECT_EQ(Encode(std::ldexp(1.0f, 127)), largest);
  EXPECT_EQ(Encode(-std::numeric_limits<float>::max()), lowest);
  // Just under 2^127 still fits.
  float below = std::nextafter(std::ldexp(1.0f, 127), 0.0f);
  EXPECT_EQ(MbfToSingle(Encode(below).data()), below);
  EXPECT_EQ(MbfToSingle(largest.data()), below);
}

TEST(SeasonCounts, TwoCharacterCounts) {
  EXPECT_EQ(TwoCharCount(0), " 0");
  EXPECT_EQ(TwoCharCount(7), " 7");
  EXPECT_EQ(TwoCharCount(12), "12");
  EXPECT_EQ(TwoCharCount(99), "99");
  // Only the last two digits are kept, so a count above 99 loses its hundreds.
  EXPECT_EQ(TwoCharCount(123), "23");
  EXPECT_EQ(ReadTwoCharCount(" 7"), 7);
  EXPECT_EQ(ReadTwoCharCount("07"), 7);
  EXPECT_EQ(ReadTwoCharCount("12"), 12);
  EXPECT_EQ(ReadTwoCharCount("  "), 0);
  EXPECT_EQ(ReadTwoCharCount("7 "), 7);
  // The length is passed because a plain "\0\0" literal would stop at its first NUL and give an
  // empty string.
  EXPECT_EQ(ReadTwoCharCount(std::string("\0\0", 2)), 0);
  EXPECT_EQ(ReadTwoCharCount("xy"), 0);
  // Eight zeros are the tally a folded week leaves behind; each of the four pairs must read as
  // zero although TwoCharCount itself would write " 0".
  std::string tally = "00000000";
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ReadTwoCharCount(tally.substr(2 * i, 2)), 0);
  for (int n = 0; n < 100; ++n) EXPECT_EQ(ReadTwoCharCount(TwoCharCount(n)), n);
}

TEST(SeasonSettings, TextBothWays) {
  // One character for the vigorish, two for the last week run and one for the results mode: 0.1, 5
  // and 1 give "1", " 5" and "1".
  EXPECT_EQ(MakeSettings(0.1f, 5, 1), "1 51");
  EXPECT_EQ(MakeSettings(0.0f, 12, 0), "0120");
  EXPECT_EQ(MakeSettings(0.0f, 0, 0), "0 00");
  struct Case {
    const char* text;
    float vig;
    int last, mode;
  };
  // Blank or unreadable parts read as zero without spoiling the others: "0 7 " still yields week 7
  // with mode 0.
  const Case cases[] = {
      {"1 51", 0.1f, 5, 1},  {"0120", 0.0f, 12, 0}, {"0 00", 0.0f, 0, 0},
      {"1221", 0.1f, 22, 1}, {"0 7 ", 0.0f, 7, 0},  {"", 0.0f, 0, 0},
      {"x?!z", 0.0f, 0, 0},  {"0.50", 0.0f, 0, 0},  // ".5" rounds to the even 0
  };
  for (const Case& c : cases) {
    Settings s = ParseSettings(c.text);
    EXPECT_FLOAT_EQ(s.vigorish, c.vig) << c.text;
    EXPECT_EQ(s.lastWeekRun, c.last) << c.text;
    EXPECT_EQ(s.resultsMode, c.mode) << c.text;
  }
}

TEST(SeasonGuards, TeamNumbersAndCodes) {
  struct TeamCase {
    float v;
    int team;
  };
  // Only whole numbers from 1 to 28 name a team. Fractions are refused, not rounded, so 27.5 does
  // not become team 28. The huge values, NaN and infinity matter because converting them straight
  // to int is undefined in C++.
  const TeamCase teams[] = {{1, 1},
                            {28, 28},
                            {0, 0},
                            {29, 0},
                            {30, 0},
                            {-1, 0},
                            {2.4f, 0},
                            {27.5f, 0},
                            {0.6f, 0},
                            {1e30f, 0},
                            {-1e30f, 0},
                            {std::numeric_limits<float>::quiet_NaN(), 0},
                            {std::numeric_limits<float>::infinity(), 0}};
  for (const TeamCase& c : teams) EXPECT_EQ(TeamNumberOf(c.v), c.team) << c.v;
  EXPECT_EQ(TeamName(TeamNumberOf(30)), "");

  struct CodeCase {
    float v;
    int code;
  };
  // The fallback is code 1, the one the settlement tests show as "No Action", so a damaged code
  // counts as neither a pick nor a bet.
  const CodeCase codes[] = {{1, 1},
                            {5, 5},
                            {9, 9},
                            {2.5f, 1},
                            {0, 1},
                            {10, 1},
                            {-4, 1},
                            {std::numeric_limits<float>::quiet_NaN(), 1},
                            {std::numeric_limits<float>::infinity(), 1}};
  for (const CodeCase& c : codes) EXPECT_EQ(PickBetCodeOf(c.v), c.code) << c.v;
}

// Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Cint stops at the 16-bit limits
// and Clng at the 32-bit ones; NaN gives 0.
TEST(SeasonGuards, IntegerConversionsSaturate) {
  EXPECT_EQ(Cint(2.5), 2);
  EXPECT_EQ(Cint(3.5), 4);
  EXPECT_EQ(Cint(-2.5), -2);
  EXPECT_EQ(Cint(1e9), 32767);
  EXPECT_EQ(Cint(-1e9), -32768);
  EXPECT_EQ(Cint(std::numeric_limits<double>::infinity()), 32767);
  EXPECT_EQ(Cint(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(Clng(1e20), std::numeric_limits<int32_t>::max());
}

// Dates are numbers made of the year less 1900, the month and the day: 931031 is October 31, 1993.
// MondayDate steps one day on and must carry into the next month, giving 931101. From 2000 the
// year has three digits, and DateText shows its last two, 126 as 26.
TEST(SeasonDates, MondayAndDisplay) {
  EXPECT_EQ(MondayDate(931031), 931101.0f);
  EXPECT_EQ(MondayDate(930905), 930906.0f);
  EXPECT_EQ(MondayDate(931226), 931227.0f);
  EXPECT_EQ(MondayDate(940102), 940103.0f);
  EXPECT_EQ(DateText(931031), "10/31/93");
  EXPECT_EQ(DateText(940102), "01/02/94");
  EXPECT_EQ(DateText(1261220), "12/20/26");
  EXPECT_EQ(DateText(0), "00/00/00");
  EXPECT_EQ(DateText(std::numeric_limits<float>::quiet_NaN()), "00/00/00");
  EXPECT_EQ(DateText(-5), "00/00/00");
}

TEST(SeasonCalendar, TeamTableAndConferenceOrder) {
  EXPECT_EQ(TeamName(1), "San Francisco");
  EXPECT_EQ(TeamName(7), "NY Gnts");
  EXPECT_EQ(TeamName(28), "Kansas City");
  EXPECT_EQ(TeamName(0), "");
  EXPECT_EQ(TeamName(29), "");
  EXPECT_EQ(ConferenceTeam(12), 1);
  EXPECT_EQ(ConferenceTeam(28), 19);
  EXPECT_EQ(ConferenceTeam(1), 6);
  EXPECT_EQ(ConferenceTeam(15), 24);
  EXPECT_EQ(ConferenceTeam(0), 0);
  // Each conference is in alphabetical order (case aside), every team placed once.
  std::array<int, kTeams + 1> seen{};
  for (int p = 1; p <= kTeams; ++p) {
    ++seen[static_cast<size_t>(ConferenceTeam(p))];
    EXPECT_EQ(ConferencePosition(ConferenceTeam(p)), p);
    // Positions 1 and 15 open the two conferences, so they have no predecessor to be compared
    // with.
    if (p != 1 && p != 15) {
      EXPECT_LT(UCase(TeamName(ConferenceTeam(p - 1))), UCase(TeamName(ConferenceTeam(p))));
    }
  }
  for (int t = 1; t <= kTeams; ++t) EXPECT_EQ(seen[static_cast<size_t>(t)], 1) << t;
}

TEST(SeasonCalendar, GamesPerWeekAndWeekFigures) {
  // Entry 0 is a filler that lets the week number be the index.
  const int games[23] = {0,  14, 14, 10, 10, 11, 11, 10, 10, 12, 12, 13,
                         13, 14, 14, 14, 14, 14, 14, 4,  4,  2,  1};
  int regular = 0, all = 0;
  for (int w = 1; w <= 22; ++w) {
    EXPECT_EQ(GamesInWeek(w), games[w]) << w;
    if (w <= 18) regular += games[w];
    all += games[w];
  }
  // 28 teams with 16 games each make 224 games in the 18 regular weeks; the four later weeks add 4
  // + 4 + 2 + 1.
  EXPECT_EQ(regular, 224);
  EXPECT_EQ(all, 235);
  EXPECT_EQ(GamesInWeek(0), 0);
  EXPECT_EQ(GamesInWeek(23), 0);
  EXPECT_EQ(GamesOfLastWeekRun(0), 14);
  EXPECT_EQ(GamesOfLastWeekRun(3), 10);
  // A week outside the calendar counts as a full week of 14 games.
  EXPECT_EQ(GamesOfLastWeekRun(40), 14);

  struct Case {
    int week, before, thisWeek, slate;
  };
  // The slate size stays 28 in every regular week tried, even week 3 with its 10 games, and is
  // twice the number of games in weeks 19 to 22. Week 23 lies past the end: all 235 games are
  // behind it and the slate is empty.
  const Case cases[] = {{1, 0, 14, 28},    {3, 28, 10, 28}, {12, 127, 13, 28},
                        {18, 210, 14, 28}, {19, 224, 4, 8}, {20, 228, 4, 8},
                        {21, 232, 2, 4},   {22, 234, 1, 2}, {23, 235, 1, 0}};
  for (const Case& c : cases) {
    Calendar cal;
    cal.currentWeek = c.week;
    DeriveWeekFigures(cal);
    EXPECT_EQ(cal.gamesBefore, c.before) << c.week;
    EXPECT_EQ(cal.gamesThisWeek, c.thisWeek) << c.week;
    EXPECT_EQ(cal.slateSize, c.slate) << c.week;
  }
}

}  // namespace
}  // namespace q
