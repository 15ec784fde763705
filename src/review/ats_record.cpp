/*
 * Turns a team's W-L-T text into counts and back and adds one game in between, so a caller reads
 * the text, adds the result and writes the text again.
 */
#include "review/ats_record.h"

namespace q {

namespace {

constexpr int kMostCount = 99;

// One count of one or two digits at text[at]; moves `at` past it.
bool ReadCount(std::string_view text, size_t& at, int& count) {
  size_t digits = 0;
  count = 0;
  // A third digit is taken in so that it can be refused: "100" stops with three digits and fails,
  // while "7" and "42" pass.
  while (at < text.size() && digits < 3 && text[at] >= '0' && text[at] <= '9') {
    count = count * 10 + (text[at] - '0');
    ++at;
    ++digits;
  }
  return digits >= 1 && digits <= 2;
}

}  // namespace

AtsRecord ReadAtsRecord(std::string_view text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(' ');
  text = text.substr(first, last - first + 1);
  AtsRecord r;
  size_t at = 0;
  if (!ReadCount(text, at, r.won) || at >= text.size() || text[at++] != '-') return {};
  if (!ReadCount(text, at, r.lost) || at >= text.size() || text[at++] != '-') return {};
  if (!ReadCount(text, at, r.tied) || at != text.size()) return {};
  return r;
}

std::string AtsRecordText(const AtsRecord& r) {
  std::string text =
      std::to_string(r.won) + "-" + std::to_string(r.lost) + "-" + std::to_string(r.tied);
  text.resize(8, ' ');
  return text;
}

AtsRecord AddAtsResult(AtsRecord r, Outcome outcome, bool home) {
  auto add = [](int& count) {
    if (count < kMostCount) ++count;
  };
  // A visitor that covered compares false with false, which comes out true and so counts as a win.
  if (outcome == Outcome::Tie) add(r.tied);
  else if ((outcome == Outcome::HomeCovers) == home) add(r.won);
  else add(r.lost);
  return r;
}

}  // namespace q
