// Number text and picture patterns: how numbers look on the screen.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "screen/screen.h"

namespace q {

namespace {

// A single-precision value as decimal digits: the value is 0.digits x 10^point.
// At most 7 significant digits below 10 000 000; every digit of the whole
// number above.
struct Decimal {
  bool negative = false;
  std::string digits;  // no leading or trailing zeros; empty for zero
  int point = 0;       // digits before the decimal point
};

// Zero, infinities and not-a-number come back as the empty Decimal, which NumberText shows as "
// 0".
Decimal ToDecimal(double value) {
  Decimal d;
  const auto f = static_cast<float>(value);
  if (!std::isfinite(f) || f == 0.0f) return d;
  d.negative = f < 0;
  const double a = std::fabs(static_cast<double>(f));
  char buf[64];
  if (a >= 1e7) {
    std::snprintf(buf, sizeof buf, "%.0f", a);
    d.digits = buf;
    d.point = static_cast<int>(d.digits.size());
  } else {
    // Seven significant digits hide the noise of single precision. 0.05 gives "5.000000e-02", so
    // the digits are "5000000", later trimmed to "5", and point is -2 + 1 = -1, that is 0.5 x
    // 10^-1.
    std::snprintf(buf, sizeof buf, "%.6e", a);  // d.dddddde+XX
    std::string text = buf;
    const size_t e = text.find('e');
    d.digits = text.substr(0, 1) + text.substr(2, e - 2);
    d.point = std::atoi(text.c_str() + e + 1) + 1;
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  size_t lead = d.digits.find_first_not_of('0');
  if (lead == std::string::npos) return Decimal{};
  if (lead > 0) {
    d.digits.erase(0, lead);
    d.point -= static_cast<int>(lead);
  }
  return d;
}

// The whole-number digits and all the decimals of a value.
void Split(const Decimal& d, std::string& whole, std::string& fraction) {
  whole.clear();
  fraction.clear();
  const int n = static_cast<int>(d.digits.size());
  // Digits "125" with point 2 split into "12" and "5"; "1" with point 3 becomes "100" with no
  // fraction; "5" with point -1 becomes the fraction "05". Zero leaves both strings empty.
  if (d.point >= n) {
    whole = d.digits + std::string(static_cast<size_t>(d.point - n), '0');
  } else if (d.point > 0) {
    whole = d.digits.substr(0, static_cast<size_t>(d.point));
    fraction = d.digits.substr(static_cast<size_t>(d.point));
  } else {
    fraction = std::string(static_cast<size_t>(-d.point), '0') + d.digits;
  }
}

// Adds one to the last digit of a digit string; true when it carried out of it.
bool Increment(std::string& digits) {
  // "199" becomes "200" and returns false. "99" becomes "00" and returns true, and the caller must
  // then put a 1 in front. An empty string also returns true.
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] == '9') {
      digits[i] = '0';
    } else {
      ++digits[i];
      return false;
    }
  }
  return true;
}

std::string GroupThousands(const std::string& whole) {
  std::string out;
  const size_t n = whole.size();
  for (size_t i = 0; i < n; ++i) {
    // A comma goes in wherever a multiple of three digits remains: "1234567" becomes "1,234,567".
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += whole[i];
  }
  return out;
}

}  // namespace

// The leading space holds the place of the minus sign, so positive and negative numbers line up.
std::string NumberText(int value) {
  if (value >= 0) return " " + std::to_string(value);
  return std::to_string(value);
}

std::string NumberText(double value) {
  const Decimal d = ToDecimal(value);
  std::string whole, fraction;
  Split(d, whole, fraction);
  std::string out = d.negative ? "-" : " ";
  if (whole.empty() && fraction.empty()) return out + "0";
  out += whole;
  // A value below one has no zero before the point: 0.5 gives " .5" and -0.25 gives "-.25".
  if (!fraction.empty()) out += "." + fraction;
  return out;
}

std::string FormatPicture(std::string_view pattern, double value) {
  // The whole pattern counts towards the width, including "+", "$$", commas and the point.
  const int width = static_cast<int>(pattern.size());
  size_t i = 0;
  bool plus = false, dollar = false, commas = false, point = false;
  int decimals = 0;
  if (i < pattern.size() && pattern[i] == '+') plus = true, ++i;
  if (pattern.substr(i, 2) == "$$") dollar = true, i += 2;
  for (; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '.' && !point) {
      point = true;
    } else if (c == '#' && point) {
      ++decimals;
    } else if (c == ',' && !point) {
      commas = true;
    }
  }

  // Round to the pattern's decimals, halves away from zero.
  const Decimal d = ToDecimal(value);
  std::string whole, fraction;
  Split(d, whole, fraction);
  // The digit after the last one kept decides, read from the seven-digit text and not from the
  // binary value. 2.675 in "#.##" has the fraction "675", so the 5 rounds it up to 2.68.
  const bool roundUp = static_cast<int>(fraction.size()) > decimals &&
                       fraction[static_cast<size_t>(decimals)] >= '5';
  fraction.resize(static_cast<size_t>(decimals), '0');
  if (roundUp) {
    std::string all = whole + fraction;
    // 9.96 in "##.#" keeps "99", which turns to "00" with a carry and then "100", cut again into
    // "10" and "0". With no digits kept, as for 0.7 in "#", the inserted 1 is the whole result.
    if (Increment(all)) all.insert(all.begin(), '1');
    whole = all.substr(0, all.size() - fraction.size());
    fraction = all.substr(all.size() - fraction.size());
  }
  size_t lead = whole.find_first_not_of('0');
  whole = lead == std::string::npos ? "" : whole.substr(lead);
  const bool zero = whole.empty() && fraction.find_first_not_of('0') == std::string::npos;
  // A value that rounds to nothing loses its minus: -0.004 in "#.##" shows 0.00.
  const bool negative = d.negative && !zero;

  std::string sign;
  if (plus) {
    sign = negative ? "-" : "+";
  } else if (negative) {
    sign = "-";
  }
  if (dollar) sign += "$";
  const std::string tail = point ? "." + fraction : "";
  std::string number;
  if (whole.empty()) {
    std::string withZero = sign + "0" + tail;
    // The zero before the point is dropped when it would not fit: 0.5 gives "0.50" in "#.##" but
    // ".50" in ".##".
    number = (!point || static_cast<int>(withZero.size()) <= width) ? withZero : sign + tail;
  } else {
    number = sign + (commas ? GroupThousands(whole) : whole) + tail;
  }
  // A number too wide is shown in full behind "%", so the result is longer than the pattern: 123
  // in "##" gives "%123".
  if (static_cast<int>(number.size()) > width) return "%" + number;
  return std::string(static_cast<size_t>(width) - number.size(), ' ') + number;
}

}  // namespace q
