#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "books/csv.h"
#include "books/ledger.h"
#include "books/report_output.h"
#include "season/calendar.h"

namespace q {

std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int n = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text(n > 0 ? static_cast<size_t>(n) : 0, '\0');
  if (n > 0) std::vsnprintf(text.data(), text.size() + 1, format, again);
  va_end(again);
  return text;
}

std::string PlainNumber(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", std::round(v * 100.0) / 100.0);
  std::string s = text;
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s == "-0" ? std::string(1, '0') : s;
}

namespace {

std::string Opt(const std::optional<int>& v) { return v ? std::to_string(*v) : ""; }
std::string Opt(const std::optional<double>& v) { return v ? PlainNumber(*v) : ""; }
std::string Opt(const std::optional<char>& v) { return v ? std::string(1, *v) : ""; }

}  // namespace

std::string ReportCsv(const std::vector<LedgerGame>& games) {
  std::string out = CsvLine(GamesColumns());
  for (const LedgerGame& g : games) {
    const bool bet = g.betSide != Side::None;
    out += CsvLine({std::to_string(g.week),
                    std::to_string(g.game),
                    std::to_string(g.visitor),
                    std::to_string(g.home),
                    TeamName(g.visitor),
                    TeamName(g.home),
                    PlainNumber(g.spread),
                    std::to_string(g.hfa),
                    Opt(g.nGames),
                    Opt(g.pyVisitor),
                    Opt(g.pyHome),
                    Opt(g.saVisitor),
                    Opt(g.saHome),
                    Opt(g.underOver),
                    SideText(g.pick),
                    SideText(g.betSide),
                    bet ? PlainNumber(g.betAmount) : "",
                    PlainNumber(g.vigorish),
                    Opt(g.visitorScore),
                    Opt(g.homeScore),
                    g.ats ? CoverText(*g.ats) : "",
                    Opt(g.pickResult),
                    Opt(g.betResult),
                    Opt(g.betPl),
                    g.savedAt,
                    g.reviewedAt.value_or("")});
  }
  return out;
}

}  // namespace q
