/*
 * Turns fixed 32-byte records of an in-memory file image into structs and back, with the number
 * and text codecs they need. A read copies a record's bytes out of the image and walks its field
 * list to fill the struct; a write walks the same list to build 32 new bytes and puts them over
 * the old ones. Writes change only the image, so the order is open, read, write, commit, and
 * closing before the commit drops the changes. A write replaces a whole record: to change one
 * field, read the record, alter it and write it back.
 */
#include "season/football_file.h"

#include <cmath>
#include <concepts>
#include <cstring>
#include <type_traits>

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
  // The end is checked for each byte, so a record cut off by the end of the file keeps the bytes
  // it has. A number's exponent is its last byte, so a number cut short reads as 0, while missing
  // text comes back as zero bytes, not blanks.
  for (size_t i = 0; i < L::kRecordBytes; ++i)
    if (start + i < f.bytes.size()) out[i] = f.bytes[start + i];
  return out;
}

// Puts one record into the image; a short image grows to hold it, any gap
// filled with zeros. Every other byte stays as it was.
void PutRecord(FootballFile& f, int record, const Record& r) {
  size_t start = L::RecordStart(record);
  // The image must be long enough before the copy: record 45 starts at byte 1408, so a shorter
  // image first grows to 1440 bytes.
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
  // For the same value the MBF exponent is 2 above the IEEE one, and the 23 mantissa bits are
  // equal: 1.0 is 00 00 00 81, and 129 - 2 = 127 is the IEEE exponent of 1. Exponent bytes 0 to 2
  // leave no normal IEEE exponent, so they must return before the subtraction.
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
  // NaN has exponent 255 and must be caught here, or the range test below would turn it into the
  // largest value. Exponent 0 covers zeros and subnormals, so -0.0 loses its sign.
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

// 7 becomes " 7", and 12 becomes " 12", cut to "12". Only the last two characters survive: 123
// gives "23", and -12 gives "12" without its sign.
std::string TwoCharCount(int count) {
  // The decimal text of a non-negative number starts with a blank.
  std::string text = (count >= 0 ? " " : "") + std::to_string(count);
  return Right(text, 2);
}

int ReadTwoCharCount(const std::string& two) { return Cint(Val(Left(two, 2))); }

// One digit of vigorish in tenths, two characters of week, one digit of mode: "1 70" gives 0.1,
// week 7 and mode 0.
Settings ParseSettings(const std::string& settingsText) {
  Settings s;
  s.vigorish = static_cast<float>(Val(Mid(settingsText, 1, 1)) / 10.0);
  s.lastWeekRun = ReadTwoCharCount(Mid(settingsText, 2, 2));
  s.resultsMode = Cint(Val(Mid(settingsText, 4, 1)));
  return s;
}

std::string MakeSettings(float vigorish, int lastWeekRun, int resultsMode) {
  // 0.1f times 10 comes out just above 1 and becomes the digit 1. The remainders and abs keep both
  // digits one character wide, so the text is 4 characters long, the width of its field.
  int vigDigit = std::abs(Cint(static_cast<double>(vigorish) * 10.0)) % 10;
  int modeDigit = std::abs(resultsMode % 10);
  return std::string(1, static_cast<char>('0' + vigDigit)) + TwoCharCount(lastWeekRun) +
         std::string(1, static_cast<char>('0' + modeDigit));
}

int TeamNumberOf(float value) {
  if (!std::isfinite(value) || value != std::floor(value)) return 0;
  // The range is tested while the value is still a float, since converting one too large for an
  // int is undefined.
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

// Writes nothing to disk. The path stays, so a later commit can still name the file in its error.
void CloseFootballFile(FootballFile& f) {
  f.bytes.clear();
  f.open = false;
}

namespace {

// Each record's fields, walked in one list for both directions: the reader
// visits every member to fill it, the writer to put it. A field of blanks is
// written and never read.
struct Blanks {};

// These four concepts pick the WalkFields overload for a record type. Const is stripped because
// the writer walks a const record and the reader a mutable one, and both must reach the same list,
// or the two directions could drift apart.
template <class T>
concept TeamLike = std::same_as<std::remove_const_t<T>, TeamRecord>;
template <class T>
concept WeekLike = std::same_as<std::remove_const_t<T>, WeekRecord>;
template <class T>
concept SlateLike = std::same_as<std::remove_const_t<T>, SlateRecord>;
template <class T>
concept SeasonLike = std::same_as<std::remove_const_t<T>, SeasonRecord>;

template <TeamLike T, class Visit>
void WalkFields(T& t, Visit&& visit) {
  visit(L::kTeamFields[L::kAtsText], t.atsText);
  for (size_t i = 0; i < L::kStats; ++i) visit(L::kTeamFields[L::kFirstStat + i], t.stats[i]);
}

template <WeekLike T, class Visit>
void WalkFields(T& w, Visit&& visit) {
  const auto& fields = L::kWeekFields;
  visit(fields[L::kWeekTally], w.weekTally);
  visit(fields[L::kPlWeek], w.plWeek);
  visit(fields[L::kPlBefore], w.plBefore);
  visit(fields[L::kBetTiesWeek], w.betTiesWeek);
  visit(fields[L::kSettingsText], w.settingsText);
  visit(fields[L::kPickTiesWeek], w.pickTiesWeek);
  visit(fields[L::kBetsWonBefore], w.betsWonBefore);
}

template <SlateLike T, class Visit>
void WalkFields(T& s, Visit&& visit) {
  const auto& fields = L::kSlateFields;
  visit(fields[L::kHomeTeam], s.homeTeam);
  // The blanks have their place in the walk so that a write fills bytes 4 to 7 with spaces; the
  // reader's overload for them does nothing.
  visit(fields[L::kHomeTeamBlanks], Blanks{});
  visit(fields[L::kVisitorTeam], s.visitorTeam);
  visit(fields[L::kPickSpread], s.pickSpread);
  visit(fields[L::kHomeFieldAdvantage], s.homeFieldAdvantage);
  visit(fields[L::kBetAmount], s.betAmount);
  visit(fields[L::kPickBetCode], s.pickBetCode);
  visit(fields[L::kReviewMark], s.reviewMark);
}

template <SeasonLike T, class Visit>
void WalkFields(T& s, Visit&& visit) {
  const auto& fields = L::kSeasonFields;
  visit(fields[L::kSeasonTextA], s.seasonTextA);
  visit(fields[L::kBetsYtd], s.betsYtd);
  visit(fields[L::kBetTiesYtd], s.betTiesYtd);
  visit(fields[L::kPickTiesYtd], s.pickTiesYtd);
  visit(fields[L::kPicksWonYtd], s.picksWonYtd);
  visit(fields[L::kPlaysYtd], s.playsYtd);
  visit(fields[L::kSeasonTextB], s.seasonTextB);
}

struct FieldReader {
  const Record& r;
  void operator()(const RecordField& field, std::string& text) const { text = TextOf(r, field); }
  void operator()(const RecordField& field, float& value) const { value = NumberOf(r, field); }
  void operator()(const RecordField&, Blanks) const {}
};

struct FieldWriter {
  Record& r;
  void operator()(const RecordField& field, const std::string& text) const {
    PutText(r, field, text);
  }
  void operator()(const RecordField& field, float value) const { PutNumber(r, field, value); }
  void operator()(const RecordField& field, Blanks) const { PutText(r, field, ""); }
};

template <class R>
R ReadRecordAt(const FootballFile& f, int record) {
  const Record r = GetRecord(f, record);
  R out;
  WalkFields(out, FieldReader{r});
  return out;
}

template <class R>
void WriteRecordAt(FootballFile& f, int record, const R& in) {
  // Starts from zeros, not from the old bytes. The fields of each record kind cover all 32 bytes,
  // so nothing of the old record remains.
  Record r{};
  WalkFields(in, FieldWriter{r});
  PutRecord(f, record, r);
}

}  // namespace

TeamRecord ReadTeamRecord(const FootballFile& f, int team) {
  // Without this check team 29 would reach the unused record and 30 the week record. The record
  // returned here has blank text, unlike a team read past the end of the image, whose text is zero
  // bytes.
  if (team < 1 || team > L::kTeamRecords) return TeamRecord{};
  return ReadRecordAt<TeamRecord>(f, L::TeamRecordNumber(team));
}

void WriteTeamRecord(FootballFile& f, int team, const TeamRecord& t) {
  if (team < 1 || team > L::kTeamRecords) return;
  WriteRecordAt(f, L::TeamRecordNumber(team), t);
}

WeekRecord ReadWeekRecord(const FootballFile& f) {
  return ReadRecordAt<WeekRecord>(f, L::kWeekRecord);
}

void WriteWeekRecord(FootballFile& f, const WeekRecord& w) { WriteRecordAt(f, L::kWeekRecord, w); }

SlateRecord ReadSlateRecord(const FootballFile& f, int k) {
  // Game 15 would be record 45, the season record, so the range is checked here and in the write.
  if (k < 1 || k > L::kSlateRecords) return SlateRecord{};
  return ReadRecordAt<SlateRecord>(f, L::SlateRecordNumber(k));
}

void WriteSlateRecord(FootballFile& f, int k, const SlateRecord& s) {
  if (k < 1 || k > L::kSlateRecords) return;
  WriteRecordAt(f, L::SlateRecordNumber(k), s);
}

SeasonRecord ReadSeasonRecord(const FootballFile& f) {
  return ReadRecordAt<SeasonRecord>(f, L::kSeasonRecord);
}

void WriteSeasonRecord(FootballFile& f, const SeasonRecord& s) {
  WriteRecordAt(f, L::kSeasonRecord, s);
}

bool CommitFootballFile(FootballFile& f, std::string& error) {
  // Closing empties the image, so committing then would replace the data file with an empty one.
  if (!f.open) {
    error = "cannot write " + f.path + ": the file is not open";
    return false;
  }
  return ReplaceFileImage(f.path, f.bytes, error);
}

}  // namespace q
