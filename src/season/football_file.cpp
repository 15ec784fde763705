#include "season/football_file.h"

#include <cmath>
#include <cstring>

#include "common/basic.h"
#include "season/calendar.h"
#include "season/file_image.h"
#include "season/football_layout.h"

namespace q {

namespace {

namespace L = football_layout;
using Record = std::array<uint8_t, L::kRecordBytes>;

// One record's 32 bytes; bytes past the end of the file read as zeros.
Record GetRecord(const FootballFile& f, int record) {
  Record out{};
  size_t start = L::RecordStart(record);
  for (size_t i = 0; i < L::kRecordBytes; ++i)
    if (start + i < f.bytes.size()) out[i] = f.bytes[start + i];
  return out;
}

// Puts one record into the image; a short image grows to hold it, any gap
// filled with zeros. Every other byte stays as it was.
void PutRecord(FootballFile& f, int record, const Record& r) {
  size_t start = L::RecordStart(record);
  if (f.bytes.size() < start + L::kRecordBytes) f.bytes.resize(start + L::kRecordBytes, 0);
  std::memcpy(f.bytes.data() + start, r.data(), L::kRecordBytes);
}

std::string TextOf(const Record& r, const RecordField& field) {
  return std::string(reinterpret_cast<const char*>(r.data() + field.offset), field.width);
}

// A text cut or filled with blanks to the field's width.
void PutText(Record& r, const RecordField& field, const std::string& text) {
  for (size_t i = 0; i < field.width; ++i)
    r[field.offset + i] =
        i < text.size() ? static_cast<uint8_t>(text[i]) : static_cast<uint8_t>(' ');
}

float NumberOf(const Record& r, const RecordField& field) {
  return MbfToSingle(r.data() + field.offset);
}

void PutNumber(Record& r, const RecordField& field, float value) {
  SingleToMbf(value, r.data() + field.offset);
}

}  // namespace

// ---- codecs -----------------------------------------------------------------

float MbfToSingle(const uint8_t* b) {
  if (b[3] <= 2) return 0.0f;
  uint32_t sign = (b[2] & 0x80u) ? 0x80000000u : 0u;
  uint32_t exponent = static_cast<uint32_t>(b[3] - 2) << 23;
  uint32_t mantissa =
      (static_cast<uint32_t>(b[2] & 0x7Fu) << 16) | (static_cast<uint32_t>(b[1]) << 8) | b[0];
  uint32_t word = sign | exponent | mantissa;
  float out;
  std::memcpy(&out, &word, sizeof out);
  return out;
}

void SingleToMbf(float value, uint8_t* b) {
  uint32_t word;
  std::memcpy(&word, &value, sizeof word);
  uint32_t exponent = (word >> 23) & 0xFFu;
  uint32_t mantissa = word & 0x7FFFFFu;
  uint8_t sign = static_cast<uint8_t>((word & 0x80000000u) ? 0x80 : 0x00);
  if (std::isnan(value) || exponent == 0) {
    b[0] = b[1] = b[2] = b[3] = 0;
    return;
  }
  if (exponent + 2 > 0xFF) {
    // Beyond the format's range (2^127 and up, infinities): the largest value.
    b[0] = 0xFF;
    b[1] = 0xFF;
    b[2] = static_cast<uint8_t>(0x7F | sign);
    b[3] = 0xFF;
    return;
  }
  b[0] = static_cast<uint8_t>(mantissa & 0xFF);
  b[1] = static_cast<uint8_t>((mantissa >> 8) & 0xFF);
  b[2] = static_cast<uint8_t>(((mantissa >> 16) & 0x7F) | sign);
  b[3] = static_cast<uint8_t>(exponent + 2);
}

std::string TwoCharCount(int count) {
  // The decimal text of a non-negative number starts with a blank.
  std::string text = (count >= 0 ? " " : "") + std::to_string(count);
  return Right(text, 2);
}

int ReadTwoCharCount(const std::string& two) { return Cint(Val(Left(two, 2))); }

Settings ParseSettings(const std::string& settingsText) {
  Settings s;
  s.vigorish = static_cast<float>(Val(Mid(settingsText, 1, 1)) / 10.0);
  s.lastWeekRun = ReadTwoCharCount(Mid(settingsText, 2, 2));
  s.resultsMode = Cint(Val(Mid(settingsText, 4, 1)));
  return s;
}

std::string MakeSettings(float vigorish, int lastWeekRun, int resultsMode) {
  int vigDigit = std::abs(Cint(static_cast<double>(vigorish) * 10.0)) % 10;
  int modeDigit = std::abs(resultsMode % 10);
  return std::string(1, static_cast<char>('0' + vigDigit)) + TwoCharCount(lastWeekRun) +
         std::string(1, static_cast<char>('0' + modeDigit));
}

int TeamNumberOf(float value) {
  if (!std::isfinite(value) || value != std::floor(value)) return 0;
  if (value < 1.0f || value > static_cast<float>(kTeams)) return 0;
  return static_cast<int>(value);
}

int PickBetCodeOf(float value) {
  if (!std::isfinite(value) || value != std::floor(value)) return 1;
  if (value < 1.0f || value > 9.0f) return 1;
  return static_cast<int>(value);
}

// ---- the file -----------------------------------------------------------------

bool OpenFootballFile(FootballFile& f, const std::string& path, std::string* error) {
  f.path = path;
  f.open = ReadFileImage(path, f.bytes, error);
  return f.open;
}

void CloseFootballFile(FootballFile& f) {
  f.bytes.clear();
  f.open = false;
}

TeamRecord ReadTeamRecord(const FootballFile& f, int team) {
  TeamRecord out;
  if (team < 1 || team > L::kTeamRecords) return out;
  const auto& fields = L::kTeamFields;
  Record r = GetRecord(f, L::TeamRecordNumber(team));
  out.atsText = TextOf(r, fields[L::kAtsText]);
  for (size_t i = 0; i < L::kStats; ++i) out.stats[i] = NumberOf(r, fields[L::kFirstStat + i]);
  return out;
}

void WriteTeamRecord(FootballFile& f, int team, const TeamRecord& t) {
  if (team < 1 || team > L::kTeamRecords) return;
  const auto& fields = L::kTeamFields;
  Record r{};
  PutText(r, fields[L::kAtsText], t.atsText);
  for (size_t i = 0; i < L::kStats; ++i) PutNumber(r, fields[L::kFirstStat + i], t.stats[i]);
  PutRecord(f, L::TeamRecordNumber(team), r);
}

WeekRecord ReadWeekRecord(const FootballFile& f) {
  const auto& fields = L::kWeekFields;
  Record r = GetRecord(f, L::kWeekRecord);
  WeekRecord w;
  w.weekTally = TextOf(r, fields[L::kWeekTally]);
  w.plWeek = NumberOf(r, fields[L::kPlWeek]);
  w.plBefore = NumberOf(r, fields[L::kPlBefore]);
  w.betTiesWeek = NumberOf(r, fields[L::kBetTiesWeek]);
  w.settingsText = TextOf(r, fields[L::kSettingsText]);
  w.pickTiesWeek = NumberOf(r, fields[L::kPickTiesWeek]);
  w.betsWonBefore = NumberOf(r, fields[L::kBetsWonBefore]);
  return w;
}

void WriteWeekRecord(FootballFile& f, const WeekRecord& w) {
  const auto& fields = L::kWeekFields;
  Record r{};
  PutText(r, fields[L::kWeekTally], w.weekTally);
  PutNumber(r, fields[L::kPlWeek], w.plWeek);
  PutNumber(r, fields[L::kPlBefore], w.plBefore);
  PutNumber(r, fields[L::kBetTiesWeek], w.betTiesWeek);
  PutText(r, fields[L::kSettingsText], w.settingsText);
  PutNumber(r, fields[L::kPickTiesWeek], w.pickTiesWeek);
  PutNumber(r, fields[L::kBetsWonBefore], w.betsWonBefore);
  PutRecord(f, L::kWeekRecord, r);
}

SlateRecord ReadSlateRecord(const FootballFile& f, int k) {
  SlateRecord s;
  if (k < 1 || k > L::kSlateRecords) return s;
  const auto& fields = L::kSlateFields;
  Record r = GetRecord(f, L::SlateRecordNumber(k));
  s.homeTeam = NumberOf(r, fields[L::kHomeTeam]);  // the blanks behind it are never read
  s.visitorTeam = NumberOf(r, fields[L::kVisitorTeam]);
  s.pickSpread = NumberOf(r, fields[L::kPickSpread]);
  s.homeFieldAdvantage = NumberOf(r, fields[L::kHomeFieldAdvantage]);
  s.betAmount = NumberOf(r, fields[L::kBetAmount]);
  s.pickBetCode = NumberOf(r, fields[L::kPickBetCode]);
  s.reviewMark = TextOf(r, fields[L::kReviewMark]);
  return s;
}

void WriteSlateRecord(FootballFile& f, int k, const SlateRecord& s) {
  if (k < 1 || k > L::kSlateRecords) return;
  const auto& fields = L::kSlateFields;
  Record r{};
  PutNumber(r, fields[L::kHomeTeam], s.homeTeam);
  PutText(r, fields[L::kHomeTeamBlanks], "");
  PutNumber(r, fields[L::kVisitorTeam], s.visitorTeam);
  PutNumber(r, fields[L::kPickSpread], s.pickSpread);
  PutNumber(r, fields[L::kHomeFieldAdvantage], s.homeFieldAdvantage);
  PutNumber(r, fields[L::kBetAmount], s.betAmount);
  PutNumber(r, fields[L::kPickBetCode], s.pickBetCode);
  PutText(r, fields[L::kReviewMark], s.reviewMark);
  PutRecord(f, L::SlateRecordNumber(k), r);
}

SeasonRecord ReadSeasonRecord(const FootballFile& f) {
  const auto& fields = L::kSeasonFields;
  Record r = GetRecord(f, L::kSeasonRecord);
  SeasonRecord s;
  s.seasonTextA = TextOf(r, fields[L::kSeasonTextA]);
  s.betsYtd = NumberOf(r, fields[L::kBetsYtd]);
  s.betTiesYtd = NumberOf(r, fields[L::kBetTiesYtd]);
  s.pickTiesYtd = NumberOf(r, fields[L::kPickTiesYtd]);
  s.picksWonYtd = NumberOf(r, fields[L::kPicksWonYtd]);
  s.playsYtd = NumberOf(r, fields[L::kPlaysYtd]);
  s.seasonTextB = TextOf(r, fields[L::kSeasonTextB]);
  return s;
}

void WriteSeasonRecord(FootballFile& f, const SeasonRecord& s) {
  const auto& fields = L::kSeasonFields;
  Record r{};
  PutText(r, fields[L::kSeasonTextA], s.seasonTextA);
  PutNumber(r, fields[L::kBetsYtd], s.betsYtd);
  PutNumber(r, fields[L::kBetTiesYtd], s.betTiesYtd);
  PutNumber(r, fields[L::kPickTiesYtd], s.pickTiesYtd);
  PutNumber(r, fields[L::kPicksWonYtd], s.picksWonYtd);
  PutNumber(r, fields[L::kPlaysYtd], s.playsYtd);
  PutText(r, fields[L::kSeasonTextB], s.seasonTextB);
  PutRecord(f, L::kSeasonRecord, r);
}

bool CommitFootballFile(FootballFile& f, std::string& error) {
  if (!f.open) {
    error = "cannot write " + f.path + ": the file is not open";
    return false;
  }
  return ReplaceFileImage(f.path, f.bytes, error);
}

}  // namespace q
