#include "charts/spread_history.h"

#include <array>
#include <cstring>

#include "season/calendar.h"

namespace q {

namespace {

// By conference position; entry 0 is the empty entry.
const std::array<SpreadHistory, kTeams + 1> kHistory = {{
    {0, "", "", ""},
    // NFC
    {6, "7-9-0", "9-7-0", "6-8-2"},     // Atlanta
    {2, "10-6-0", "9-7-0", "5-11-0"},   // Chicago
    {17, "9-7-0", "13-3-0", "11-5-0"},  // Dallas
    {12, "7-8-1", "12-4-0", "8-8-0"},   // Detroit
    {16, "6-10-0", "6-10-0", "9-6-1"},  // Green Bay
    {11, "6-10-0", "4-12-0", "9-7-0"},  // LA Rms
    {22, "6-9-1", "6-10-0", "9-7-0"},   // Minnesota
    {27, "8-8-0", "10-6-0", "11-5-0"},  // New Orleans
    {7, "10-6-0", "4-11-1", "5-11-0"},  // NY Gnts
    {5, "8-8-0", "9-7-0", "9-7-0"},     // Philadelphia
    {8, "9-7-0", "7-8-1", "7-8-1"},     // Phoenix
    {1, "7-8-1", "8-8-0", "7-8-1"},     // San Francisco
    {20, "5-10-1", "8-8-0", "8-7-1"},   // Tampa Bay
    {23, "8-8-0", "11-5-0", "5-11-0"},  // Washington
    // AFC
    {24, "10-5-1", "9-7-0", "8-8-0"},   // Buffalo
    {9, "8-8-0", "4-12-0", "7-9-0"},    // Cincinnati
    {21, "5-11-0", "8-7-1", "7-9-0"},   // Cleveland
    {4, "4-12-0", "9-5-2", "8-7-1"},    // Denver
    {15, "9-6-1", "7-7-2", "9-7-0"},    // Houston
    {3, "8-8-0", "5-11-0", "9-7-0"},    // Indianapolis
    {28, "11-5-0", "6-10-0", "8-7-1"},  // Kansas City
    {18, "12-4-0", "7-9-0", "7-9-0"},   // LA Rdrs
    {13, "9-7-0", "8-8-0", "6-10-0"},   // Miami
    {14, "4-12-0", "7-8-1", "7-9-0"},   // New England
    {10, "9-7-0", "8-7-1", "5-10-1"},   // NY Jts
    {25, "9-7-0", "7-8-1", "9-7-0"},    // Pittsburgh
    {26, "7-9-0", "8-8-0", "12-4-0"},   // San Diego
    {19, "10-6-0", "9-5-2", "8-8-0"},   // Seattle
}};

}  // namespace

const SpreadHistory& HistoryAt(int position) {
  if (position < 1 || position > kTeams) return kHistory[0];
  return kHistory[static_cast<size_t>(position)];
}

std::string HistoryText(int position) {
  const SpreadHistory& h = HistoryAt(position);
  if (h.team == 0) return "";
  // The cursor stands right after the name.
  int col = kChartNameColumn + static_cast<int>(TeamName(h.team).size());
  std::string text;
  const char* records[3] = {h.season1990, h.season1991, h.season1992};
  for (int i = 0; i < 3; ++i) {
    int len = static_cast<int>(std::strlen(records[i]));
    int start = kHistoryEnd[i] - len + 1;
    if (start > col) text.append(static_cast<size_t>(start - col), ' ');
    text += records[i];
    col = start > col ? start + len : col + len;
  }
  return text;
}

std::string CurrentSeasonText(std::string_view atsText) {
  // The first hyphen from character 4 on.
  size_t hyphen = atsText.size() >= 4 ? atsText.find('-', 3) : std::string_view::npos;
  if (hyphen == 3) return " " + std::string(atsText);
  return std::string(atsText);
}

std::string ShownSeasonText(std::string_view atsText) {
  std::string text = CurrentSeasonText(atsText).substr(0, kCurrentWidth);
  text.resize(kCurrentWidth, ' ');
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  return text;
}

}  // namespace q
