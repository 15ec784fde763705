// FOOTBALL.DAT, whole records at a time (the records and their fields are
// laid out in football_layout.h).
//
// The file is read whole when opened; reads past its end give zero bytes.
// Writes change the image in memory; CommitFootballFile puts the whole image
// on disk at once (a new file beside the old one, flushed, renamed over it),
// so each confirmed change reaches the disk whole or not at all. Bytes that
// no write touched are kept as they were.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace q {

// ---- codecs -----------------------------------------------------------------
// MBF single <-> IEEE single. Exponent bytes 0-2 read as 0. Zero, subnormals
// and NaN are written as four zero bytes; infinities and magnitudes of 2^127
// or more as the largest MBF value of that sign.
float MbfToSingle(const uint8_t* bytes);
void SingleToMbf(float value, uint8_t* bytes);
// A count as the last two characters of its decimal text (" 7", "12").
std::string TwoCharCount(int count);
// A two-character count read back, blanks ignored.
int ReadTwoCharCount(const std::string& two);

struct Settings {
  float vigorish = 0;  // 0 or 0.1
  int lastWeekRun = 0;
  int resultsMode = 0;
};
Settings ParseSettings(const std::string& settingsText);
std::string MakeSettings(float vigorish, int lastWeekRun, int resultsMode);

// A team number read from a record: a whole number 1-28, or 0 for anything else.
int TeamNumberOf(float value);
// A pick_bet_code read from a record: a whole number 1-9, anything else is 1.
int PickBetCodeOf(float value);

// ---- records ----------------------------------------------------------------
struct TeamRecord {
  std::string atsText = "        ";  // 8 characters
  // rushing_yards_offense, passing_yards_offense, rushing_yards_defense,
  // passing_yards_defense, points_for, points_against
  std::array<float, 6> stats{};
};

struct WeekRecord {
  std::string weekTally = "00000000";  // 8 characters
  float plWeek = 0;
  float plBefore = 0;
  float betTiesWeek = 0;
  std::string settingsText = "0 00";  // 4 characters
  float pickTiesWeek = 0;
  float betsWonBefore = 0;
};

struct SlateRecord {
  float homeTeam = 0;
  float visitorTeam = 0;
  float pickSpread = 0;
  float homeFieldAdvantage = 0;
  float betAmount = 0;
  float pickBetCode = 1;
  std::string reviewMark = "N   ";  // 4 characters
};

struct SeasonRecord {
  std::string seasonTextA = "        ";
  float betsYtd = 0;
  float betTiesYtd = 0;
  float pickTiesYtd = 0;
  float picksWonYtd = 0;
  float playsYtd = 0;
  std::string seasonTextB = "    ";
};

struct FootballFile {
  std::string path;
  std::vector<uint8_t> bytes;  // the file's image
  bool open = false;
};

// Reads the file whole. false (with a reason) when it cannot be read.
bool OpenFootballFile(FootballFile& f, const std::string& path, std::string* error = nullptr);
void CloseFootballFile(FootballFile& f);

// Team 1-28; any other number reads an empty record and writes nothing.
TeamRecord ReadTeamRecord(const FootballFile& f, int team);
void WriteTeamRecord(FootballFile& f, int team, const TeamRecord& r);
WeekRecord ReadWeekRecord(const FootballFile& f);
void WriteWeekRecord(FootballFile& f, const WeekRecord& r);
// Game k 1-14 (record 30 + k).
SlateRecord ReadSlateRecord(const FootballFile& f, int k);
void WriteSlateRecord(FootballFile& f, int k, const SlateRecord& r);
SeasonRecord ReadSeasonRecord(const FootballFile& f);
void WriteSeasonRecord(FootballFile& f, const SeasonRecord& r);

// Puts the image on disk, all or nothing. false with a reason when the file
// cannot be written (the file then keeps its previous state).
bool CommitFootballFile(FootballFile& f, std::string& error);

}  // namespace q
