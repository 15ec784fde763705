#include "season/football_file.h"

#include <cmath>
#include <cstring>

#include "common/basic.h"
#include "season/calendar.h"
#include "season/file_image.h"

namespace q {

namespace {

constexpr size_t kRecordBytes = 32;
constexpr int kWeekRecord = 30;
constexpr int kFirstSlateRecord = 31;
constexpr int kSeasonRecord = 45;
constexpr int kSlateRecords = 14;

size_t RecordStart(int record) { return kRecordBytes * static_cast<size_t>(record - 1); }

// One record's 32 bytes; bytes past the end of the file read as zeros.
std::array<uint8_t, kRecordBytes> GetRecord(const FootballFile& f, int record) {
  std::array<uint8_t, kRecordBytes> out{};
  size_t start = RecordStart(record);
  for (size_t i = 0; i < kRecordBytes; ++i)
    if (start + i < f.bytes.size()) out[i] = f.bytes[start + i];
  return out;
}

// Puts one record into the image; a short image grows to hold it, any gap
// filled with zeros. Every other byte stays as it was.
void PutRecord(FootballFile& f, int record, const std::array<uint8_t, kRecordBytes>& r) {
  size_t start = RecordStart(record);
  if (f.bytes.size() < start + kRecordBytes) f.bytes.resize(start + kRecordBytes, 0);
  std::memcpy(f.bytes.data() + start, r.data(), kRecordBytes);
}

std::string TextAt(const std::array<uint8_t, kRecordBytes>& r, size_t at, size_t width) {
  return std::string(reinterpret_cast<const char*>(r.data() + at), width);
}

void PutText(std::array<uint8_t, kRecordBytes>& r, size_t at, size_t width,
             const std::string& text) {
  for (size_t i = 0; i < width; ++i)
    r[at + i] = i < text.size() ? static_cast<uint8_t>(text[i]) : static_cast<uint8_t>(' ');
}

float NumberAt(const std::array<uint8_t, kRecordBytes>& r, size_t at) {
  return MbfToSingle(r.data() + at);
}

void PutNumber(std::array<uint8_t, kRecordBytes>& r, size_t at, float value) {
  SingleToMbf(value, r.data() + at);
}

}  // namespace

// ---- codecs -----------------------------------------------------------------

float MbfToSingle(const uint8_t* b) {
  if (b[3] <= 2) return 0.0f;
  uint32_t sign = (b[2] & 0x80u) ? 0x80000000u : 0u;
  uint32_t exponent = static_cast<uint32_t>(b[3] - 2) << 23;
  uint32_t mantissa = (static_cast<uint32_t>(b[2] & 0x7Fu) << 16) |
                      (static_cast<uint32_t>(b[1]) << 8) | b[0];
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
  if (team < 1 || team > kTeams) return out;
  auto r = GetRecord(f, team);
  out.atsText = TextAt(r, 0, 8);
  for (size_t i = 0; i < 6; ++i) out.stats[i] = NumberAt(r, 8 + 4 * i);
  return out;
}

void WriteTeamRecord(FootballFile& f, int team, const TeamRecord& t) {
  if (team < 1 || team > kTeams) return;
  std::array<uint8_t, kRecordBytes> r{};
  PutText(r, 0, 8, t.atsText);
  for (size_t i = 0; i < 6; ++i) PutNumber(r, 8 + 4 * i, t.stats[i]);
  PutRecord(f, team, r);
}

WeekRecord ReadWeekRecord(const FootballFile& f) {
  auto r = GetRecord(f, kWeekRecord);
  WeekRecord w;
  w.weekTally = TextAt(r, 0, 8);
  w.plWeek = NumberAt(r, 8);
  w.plBefore = NumberAt(r, 12);
  w.betTiesWeek = NumberAt(r, 16);
  w.settingsText = TextAt(r, 20, 4);
  w.pickTiesWeek = NumberAt(r, 24);
  w.betsWonBefore = NumberAt(r, 28);
  return w;
}

void WriteWeekRecord(FootballFile& f, const WeekRecord& w) {
  std::array<uint8_t, kRecordBytes> r{};
  PutText(r, 0, 8, w.weekTally);
  PutNumber(r, 8, w.plWeek);
  PutNumber(r, 12, w.plBefore);
  PutNumber(r, 16, w.betTiesWeek);
  PutText(r, 20, 4, w.settingsText);
  PutNumber(r, 24, w.pickTiesWeek);
  PutNumber(r, 28, w.betsWonBefore);
  PutRecord(f, kWeekRecord, r);
}

SlateRecord ReadSlateRecord(const FootballFile& f, int k) {
  SlateRecord s;
  if (k < 1 || k > kSlateRecords) return s;
  auto r = GetRecord(f, kFirstSlateRecord + k - 1);
  s.homeTeam = NumberAt(r, 0);  // bytes 4-7 behind it are blanks, never read
  s.visitorTeam = NumberAt(r, 8);
  s.pickSpread = NumberAt(r, 12);
  s.homeFieldAdvantage = NumberAt(r, 16);
  s.betAmount = NumberAt(r, 20);
  s.pickBetCode = NumberAt(r, 24);
  s.reviewMark = TextAt(r, 28, 4);
  return s;
}

void WriteSlateRecord(FootballFile& f, int k, const SlateRecord& s) {
  if (k < 1 || k > kSlateRecords) return;
  std::array<uint8_t, kRecordBytes> r{};
  PutNumber(r, 0, s.homeTeam);
  PutText(r, 4, 4, "");
  PutNumber(r, 8, s.visitorTeam);
  PutNumber(r, 12, s.pickSpread);
  PutNumber(r, 16, s.homeFieldAdvantage);
  PutNumber(r, 20, s.betAmount);
  PutNumber(r, 24, s.pickBetCode);
  PutText(r, 28, 4, s.reviewMark);
  PutRecord(f, kFirstSlateRecord + k - 1, r);
}

SeasonRecord ReadSeasonRecord(const FootballFile& f) {
  auto r = GetRecord(f, kSeasonRecord);
  SeasonRecord s;
  s.seasonTextA = TextAt(r, 0, 8);
  s.betsYtd = NumberAt(r, 8);
  s.betTiesYtd = NumberAt(r, 12);
  s.pickTiesYtd = NumberAt(r, 16);
  s.picksWonYtd = NumberAt(r, 20);
  s.playsYtd = NumberAt(r, 24);
  s.seasonTextB = TextAt(r, 28, 4);
  return s;
}

void WriteSeasonRecord(FootballFile& f, const SeasonRecord& s) {
  std::array<uint8_t, kRecordBytes> r{};
  PutText(r, 0, 8, s.seasonTextA);
  PutNumber(r, 8, s.betsYtd);
  PutNumber(r, 12, s.betTiesYtd);
  PutNumber(r, 16, s.pickTiesYtd);
  PutNumber(r, 20, s.picksWonYtd);
  PutNumber(r, 24, s.playsYtd);
  PutText(r, 28, 4, s.seasonTextB);
  PutRecord(f, kSeasonRecord, r);
}

bool CommitFootballFile(FootballFile& f, std::string& error) {
  if (!f.open) {
    error = "cannot write " + f.path + ": the file is not open";
    return false;
  }
  return ReplaceFileImage(f.path, f.bytes, error);
}

}  // namespace q
