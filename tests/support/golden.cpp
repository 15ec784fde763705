/*
 * Renders a presented frame as text and either stores it as a golden file or compares it with the
 * stored one. A frame is written as its rows, a cursor line and an attribute map; for a comparison
 * the file and the fresh text both go back through the same parser, so the writer and the parser
 * must agree on the layout. Attributes are compared by name, not by code letter. Where they
 * differ, the text and attribute differences are gathered into one test failure. Plain texts take
 * a simpler path, line by line.
 */
#include "support/golden.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <vector>

#include "platform/cp437.h"
#include "screen/colours.h"
#include "support/paths.h"

namespace q::test {
namespace {

// The roles of screen/colours.h, and the code each value has in every file.
struct Role {
  int attr;
  const char* name;
};
// AttributeName joins the names of roles with the same value in the order of this table, so moving
// such entries changes the text expected in the golden files.
constexpr Role kRoles[] = {
    {kNormal, "kNormal"},
    {kShadow, "kShadow"},
    {kShadowOver, "kShadowOver"},
    {kBlank, "kBlank"},
    {kFrame, "kFrame"},
    {kBody, "kBody"},
    {kPressed, "kPressed"},
    {kHighlight, "kHighlight"},
    {kKeyName, "kKeyName"},
    {kKeyCaption, "kKeyCaption"},
    {kKeyPressed, "kKeyPressed"},
    {kHeading, "kHeading"},
    {kUnavailable, "kUnavailable"},
    {kTitleBar, "kTitleBar"},
    {kKeyHelp, "kKeyHelp"},
    {kPrompt, "kPrompt"},
    {kClock, "kClock"},
    {kClickedName, "kClickedName"},
    {kBanner, "kBanner"},
    {kCue, "kCue"},
    {kAlert, "kAlert"},
    {kAlertBlinking, "kAlertBlinking"},
    {kChoiceBlinking, "kChoiceBlinking"},
};
struct FixedCode {
  int attr;
  char code;
};
// These letters must stay out of kFreeCodes: the legend is keyed by code, so a letter used for two
// values would keep only one name.
constexpr FixedCode kFixedCodes[] = {
    {kBlank, '.'},       {kNormal, ':'},    {kShadowOver, 's'},    {kFrame, 'F'},
    {kBody, 'B'},        {kHighlight, 'H'}, {kCue, 'C'},           {kHeading, 'W'},
    {kUnavailable, 'U'}, {kTitleBar, 'T'},  {kKeyHelp, 'G'},       {kPrompt, 'P'},
    {kBanner, 'N'},      {kAlert, 'A'},     {kAlertBlinking, 'a'}, {kChoiceBlinking, 'c'},
};
// Codes for the values without a role, in the order a screen first shows them.
constexpr std::string_view kFreeCodes =
    "0123456789bdefghijklmnopqrtuvwxyzDEIJKLMOQRSVXYZ!#$%&*+=?@^~";

constexpr int kRowCount = kRows;
constexpr int kColCount = kCols;

// Takes a colour of 0-15. Grey and bright white have names of their own and are tested first; the
// other bright colours are written from their dark one, so bright red is "kRed + 8".
std::string ColourName(int colour) {
  static constexpr const char* kNames[] = {"kBlack", "kBlue",    "kGreen", "kCyan",
                                           "kRed",   "kMagenta", "kBrown", "kWhite"};
  if (colour == kGrey) return "kGrey";
  if (colour == kBrightWhite) return "kBrightWhite";
  if (colour > kGrey) return std::string(kNames[colour - kGrey]) + " + 8";
  return kNames[colour];
}

// The attribute map of a frame: the code of each cell, and the legend.
struct AttrMap {
  // Being a sorted map, it gives the legend lines an order by code, whatever order the screen
  // shows the values in.
  std::map<char, std::string> legend;  // code -> name
  std::vector<std::string> rows;
};

// Scans the cells row by row and gives each value without a fixed code the next free one at its
// first appearance: the first gets '0', the second '1'. The same value can therefore have another
// code on another screen, or after a change higher up on the same one.
AttrMap MapOf(const CellGrid& cells) {
  AttrMap map;
  std::map<int, char> codeOf;
  for (const FixedCode& f : kFixedCodes) codeOf[f.attr] = f.code;
  size_t nextFree = 0;
  for (int r = 0; r < kRowCount; ++r) {
    std::string row;
    for (int c = 0; c < kColCount; ++c) {
      const int attr = cells[static_cast<size_t>(r * kColCount + c)].attr;
      auto it = codeOf.find(attr);
      if (it == codeOf.end()) {
        const char code = nextFree < kFreeCodes.size() ? kFreeCodes[nextFree++] : '~';
        it = codeOf.emplace(attr, code).first;
      }
      row += it->second;
      map.legend[it->second] = AttributeName(attr);
    }
    map.rows.push_back(row);
  }
  return map;
}

// A position is written only for a visible cursor or pointer, so moving a hidden one does not make
// a screen differ. A shape that is neither hidden nor block is written as "line".
std::string CursorLine(const Frame& f) {
  std::ostringstream out;
  out << "cursor ";
  if (f.cursor == CursorShape::Hidden) {
    out << "hidden";
  } else {
    out << (f.cursor == CursorShape::Block ? "block" : "line") << " at " << f.cursorRow << ","
        << f.cursorCol;
  }
  out << ", pointer ";
  if (f.pointerVisible) {
    out << "at " << f.pointerRow << "," << f.pointerCol;
  } else {
    out << "hidden";
  }
  return out.str();
}

// A golden file read back: its text rows, cursor line and each cell's
// attribute name.
struct Parsed {
  std::vector<std::string> text;
  std::string cursor;
  std::vector<std::vector<std::string>> attrs;  // [row][col] names
  std::string problem;                          // why the file cannot be read
};

// Reads the parts in the order GoldenText writes them: text rows, cursor line, heading, legend, an
// empty line, attribute rows. Each code is replaced by its legend name, so the result no longer
// depends on how codes were handed out.
Parsed Parse(const std::string& file) {
  Parsed p;
  std::istringstream in(file);
  std::string line;
  for (int r = 0; r < kRowCount && std::getline(in, line); ++r) p.text.push_back(line);
  std::getline(in, p.cursor);
  // Steps over the "attributes:" heading; its wording is not checked.
  std::getline(in, line);
  std::map<char, std::string> legend;
  while (std::getline(in, line) && !line.empty()) {
    // A legend line is a code, a space and a name, so "F kFrame" gives 'F' the name from its third
    // character on. Anything shorter than three characters ends the legend.
    if (line.size() < 3) break;
    legend[line[0]] = line.substr(2);
  }
  while (std::getline(in, line)) {
    std::vector<std::string> row;
    for (char code : line) {
      auto it = legend.find(code);
      row.push_back(it == legend.end() ? std::string("(code ") + code + " not in the legend)"
                                       : it->second);
    }
    // Brings each row to exactly 80 names, which lets DiffAttrs index every column; the filler
    // matches no real name, so a short row shows up as a difference.
    row.resize(kColCount, "(no code)");
    p.attrs.push_back(row);
  }
  // DiffText and DiffAttrs index all 25 rows without checking, so a file with `problem` set must
  // not reach them.
  if (p.text.size() != kRowCount || p.attrs.size() != kRowCount)
    p.problem = "the file does not hold 25 rows of text and 25 rows of attributes";
  return p;
}

// Columns where two rows differ, as a line of carets under them.
std::string Carets(const std::u32string& a, const std::u32string& b) {
  // Positions past the end of the shorter row count as different: "abc" against "abXY" gives two
  // spaces and two carets.
  std::string out;
  for (size_t i = 0; i < std::max(a.size(), b.size()); ++i)
    out += i < a.size() && i < b.size() && a[i] == b[i] ? ' ' : '^';
  return out;
}

// Gives one element for each screen cell. Carets counted in UTF-8 bytes would drift to the right
// after a box-drawing character, which takes three bytes.
std::u32string Glyphs(const std::string& utf8) {
  std::u32string out;
  for (unsigned char byte : Utf8ToCp437(utf8)) out += Cp437ToUnicode(byte);
  return out;
}

void DiffText(const Parsed& want, const Parsed& got, std::ostringstream& out) {
  for (int r = 0; r < kRowCount; ++r) {
    const auto& w = want.text[static_cast<size_t>(r)];
    const auto& g = got.text[static_cast<size_t>(r)];
    if (w == g) continue;
    // The 12 spaces before the carets match the width of "  expected |", which puts each caret
    // under its column. Rows are printed counting from 1.
    out << "row " << r + 1 << " text:\n  expected |" << w << "|\n  got      |" << g
        << "|\n            " << Carets(Glyphs(w), Glyphs(g)) << "\n";
  }
  if (want.cursor != got.cursor)
    out << "expected " << want.cursor << "\n     got " << got.cursor << "\n";
}

void DiffAttrs(const Parsed& want, const Parsed& got, std::ostringstream& out) {
  for (int r = 0; r < kRowCount; ++r) {
    const auto& w = want.attrs[static_cast<size_t>(r)];
    const auto& g = got.attrs[static_cast<size_t>(r)];
    for (int c = 0; c < kColCount;) {
      if (w[static_cast<size_t>(c)] == g[static_cast<size_t>(c)]) {
        ++c;
        continue;
      }
      // Both names must stay the same for a run to go on. If columns 10-14 all want kBody and show
      // kFrame, they make one line, "columns 10-14"; a change of either name starts a new one.
      int end = c;  // a run of cells with the same pair of names
      while (end + 1 < kColCount && w[static_cast<size_t>(end + 1)] == w[static_cast<size_t>(c)] &&
             g[static_cast<size_t>(end + 1)] == g[static_cast<size_t>(c)])
        ++end;
      out << "row " << r + 1 << ", column" << (end > c ? "s " : " ") << c + 1;
      if (end > c) out << "-" << end + 1;
      out << ": expected " << w[static_cast<size_t>(c)] << ", got " << g[static_cast<size_t>(c)]
          << "\n";
      c = end + 1;
    }
  }
}

std::string GoldenFile(const std::string& file) { return SourceDir() + "/tests/golden/" + file; }
std::string GoldenPath(const std::string& name) { return GoldenFile(name + ".screen"); }

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

// Unset, empty and "0" mean compare; any other value means rewrite.
bool UpdatingGoldenFiles() {
  const char* v = std::getenv("QUENTARO_UPDATE_GOLDEN");
  return v != nullptr && *v != '\0' && std::string(v) != "0";
}

// Goes line by line, with "(no line)" standing in where one text is shorter. The failure is
// reported at `where`, the caller's line unless another is passed.
void ExpectGoldenText(const std::string& text, const std::string& file,
                      std::source_location where) {
  const std::string path = GoldenFile(file);
  if (UpdatingGoldenFiles()) {
    // `file` may name a subfolder that does not exist yet.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteWholeFile(path, text);
    return;
  }
  std::ostringstream out;
  if (!std::filesystem::exists(path)) {
    out << "no golden file " << path << " (make golden writes it); the text:\n" << text;
  } else {
    const std::vector<std::string> want = Lines(ReadWholeFile(path)), got = Lines(text);
    for (size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
      const std::string w = i < want.size() ? want[i] : "(no line)";
      const std::string g = i < got.size() ? got[i] : "(no line)";
      if (w != g)
        out << "line " << i + 1 << ":\n  expected |" << w << "|\n  got      |" << g << "|\n";
    }
  }
  if (out.str().empty()) return;
  ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
      << file << " differs from " << path << "\n"
      << out.str();
}

// Role names win over colours. Without a role, bits 0-3 are the foreground, bits 4-6 the
// background and the blink bit is added at the end: 0x1E would be "Attribute(kBrown + 8, kBlue)".
std::string AttributeName(int attr) {
  std::string named;
  for (const Role& role : kRoles) {
    if (role.attr != attr) continue;
    if (!named.empty()) named += " = ";
    named += role.name;
  }
  if (!named.empty()) return named;
  std::string out = "Attribute(" + ColourName(attr & 15) + ", " + ColourName((attr >> 4) & 7) + ")";
  if (attr & kBlinkAttr) out += " + kBlinkAttr";
  return out;
}

// The frame's `cells` must point to a live grid. Any change to the layout here needs the same
// change in Parse, and the golden files written anew.
std::string GoldenText(const Frame& frame) {
  std::string out;
  const CellGrid& cells = *frame.cells;
  for (int r = 0; r < kRowCount; ++r) {
    std::string bytes;
    for (int c = 0; c < kColCount; ++c)
      bytes += static_cast<char>(cells[static_cast<size_t>(r * kColCount + c)].ch);
    out += Cp437ToUtf8(bytes) + "\n";
  }
  out += CursorLine(frame) + "\nattributes:\n";
  const AttrMap map = MapOf(cells);
  for (const auto& [code, name] : map.legend) out += std::string(1, code) + " " + name + "\n";
  out += "\n";
  for (const std::string& row : map.rows) out += row + "\n";
  return out;
}

void ExpectScreen(const Frame& frame, const std::string& name, std::source_location where) {
  const std::string now = GoldenText(frame);
  const std::string path = GoldenPath(name);
  if (UpdatingGoldenFiles()) {
    // Two screens given one name would leave the file to whichever came last.
    static std::map<std::string, std::string> written;
    // The map lasts for the whole process, so a name used again in another test is noticed too.
    // emplace keeps the first text; showing the same screen twice under one name is fine.
    auto [it, fresh] = written.emplace(name, now);
    if (!fresh && it->second != now)
      ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
          << "screen " << name << ": two different screens are given this name";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteWholeFile(path, now);
    return;
  }
  const auto fail = [&](const std::string& message) {
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
        << "screen " << name << ": " << message;
  };
  if (!std::filesystem::exists(path)) {
    fail("no golden file " + path + " (make golden writes it); the screen:\n" + now);
    return;
  }
  const Parsed want = Parse(ReadWholeFile(path));
  // The fresh text is parsed as well, so that both sides hold names: a value coded '0' in the file
  // and '1' now still compares equal.
  const Parsed got = Parse(now);
  if (!want.problem.empty()) return fail(path + ": " + want.problem);
  if (want.text == got.text && want.cursor == got.cursor && want.attrs == got.attrs) return;
  // The screen as shown goes to the build folder, leaving the golden file untouched.
  const std::string actual = BinaryDir() + "/golden-actual/" + name + ".screen";
  std::filesystem::create_directories(std::filesystem::path(actual).parent_path());
  WriteWholeFile(actual, now);
  std::ostringstream out;
  DiffText(want, got, out);
  DiffAttrs(want, got, out);
  fail("differs from " + path + " (what it showed is in " + actual + ")\n" + out.str());
}

}  // namespace q::test
