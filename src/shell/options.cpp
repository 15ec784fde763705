/*
 * Turns the words of the command line into an Options value. One table drives it: ParseOptions
 * builds getopt_long's descriptions from the rows, and the code that comes back leads to the row
 * whose function checks the value and stores it. The first refusal stops the parse with its text
 * in `error`, which the caller has to test before using the rest. Words after the options are
 * joined into the command tail.
 */
#include "shell/options.h"

#include <getopt.h>

#include <cctype>

#include "common/option_refusal.h"
#include "common/shown_text.h"

namespace q {

// The shape is settled before any number is read, so std::stoi meets nothing but digits and cannot
// throw. The day is then held against the length of that month: 02-29-1992 passes, 02-29-1993 does
// not.
bool ValidDate(const std::string& d) {
  if (d.size() != 10 || d[2] != '-' || d[5] != '-') return false;
  for (int i : {0, 1, 3, 4, 6, 7, 8, 9}) {
    // The cast matters: std::isdigit is undefined for a negative char, which a byte above 127 can
    // be.
    if (!std::isdigit(static_cast<unsigned char>(d[i]))) return false;
  }
  int month = std::stoi(d.substr(0, 2));
  int day = std::stoi(d.substr(3, 2));
  int year = std::stoi(d.substr(6, 4));
  // The month has to be in range here, since it indexes kDays below.
  if (year < 1 || month < 1 || month > 12 || day < 1) return false;
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // A century is a leap year only when 400 divides it: 2000 is one, 1900 is not.
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  int last = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
  return day <= last;
}

namespace {

// One option: its long name, its one-letter name (0 for none), whether it
// takes a value, and what it does to the options (returns a usage error, or
// ""). A new option is one more line in kOptions.
struct OptionRow {
  const char* name;
  char letter;
  bool takesValue;
  std::string (*apply)(Options& o, const std::string& value);
};

// A row's position gives its code in ParseOptions and nothing else depends on it, so rows can be
// moved freely. An option given twice is applied twice, and the later value stands.
const OptionRow kOptions[] = {
    {"date", 0, true,
     [](Options& o, const std::string& v) -> std::string {
       // "next" is stored as the word itself. Its date depends on the season folder, which a later
       // --dir may still change, so the caller works it out after the parse.
       if (v != "next" && !ValidDate(v))
         return "--date wants a real date written MM-DD-YYYY or next, not \"" + QuotedText(v) +
                "\"";
       o.date = v;
       return "";
     }},
    {"dir", 0, true,
     [](Options& o, const std::string& v) -> std::string {
       // An empty value does get this far, from "--dir=" or a quoted empty word.
       if (v.empty()) return "--dir wants the season folder";
       o.folder = v;
       return "";
     }},
    {"printer", 0, true,
     [](Options& o, const std::string& v) -> std::string {
       // An empty printer means that none was named, so it cannot be accepted as a value.
       if (v.empty()) return "--printer wants a file name or lp";
       o.printer = v;
       return "";
     }},
    {"no-mouse", 0, false,
     [](Options& o, const std::string&) -> std::string {
       o.noMouse = true;
       return "";
     }},
    {"window", 0, false,
     [](Options& o, const std::string&) -> std::string {
       o.window = true;
       return "";
     }},
    {"font", 0, true,
     [](Options& o, const std::string& v) -> std::string {
       if (v.empty()) return "--font wants a console font file (PSF)";
       o.font = v;
       return "";
     }},
    {"sound", 0, true,
     [](Options& o, const std::string& v) -> std::string {
       // A word that fits none of the three leaves the sound mode as it was and becomes the error.
       if (v == "card") o.sound = SoundMode::Card;
       else if (v == "bell") o.sound = SoundMode::Bell;
       else if (v == "off") o.sound = SoundMode::Off;
       else return "--sound wants card, bell or off, not \"" + QuotedText(v) + "\"";
       return "";
     }},
    {"no-ledger", 0, false,
     [](Options& o, const std::string&) -> std::string {
       o.noLedger = true;
       return "";
     }},
    {"help", 'h', false,
     [](Options& o, const std::string&) -> std::string {
       o.help = true;
       return "";
     }},
    {"version", 'V', false,
     [](Options& o, const std::string&) -> std::string {
       o.version = true;
       return "";
     }},
};
constexpr int kOptionCount = static_cast<int>(sizeof kOptions / sizeof kOptions[0]);

// The option's name as the user wrote it, for a message ("-x", "--colour").
std::string Written(const std::string& arg) {
  // The value is cut off only after a long name: "--colour=red" gives "--colour", while "-x=1"
  // stays whole.
  size_t eq = arg.find('=');
  return arg.rfind("--", 0) == 0 && eq != std::string::npos ? arg.substr(0, eq) : arg;
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  // getopt_long wants a writable argv with the program's name first.
  std::vector<std::string> words;
  // The pointers in argv point into these strings, so they are taken once all the words are in;
  // adding a word later could move the strings and leave the pointers dangling.
  words.reserve(args.size() + 1);
  words.push_back("quentaro");
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  // "+": stop at the first word that is not an option (the command tail);
  // ":": report a missing value as ':' rather than '?'.
  std::string shortOptions = "+:";
  std::vector<option> longOptions;
  for (int i = 0; i < kOptionCount; ++i) {
    const OptionRow& row = kOptions[i];
    // Codes from 256 up lie above every character code, so a long name cannot be mistaken for a
    // letter, '?' or ':'. --date is 256, --dir 257. With a null flag, getopt_long returns this
    // code.
    longOptions.push_back(
        {row.name, row.takesValue ? required_argument : no_argument, nullptr, 256 + i});
    if (row.letter) {
      shortOptions += row.letter;
      if (row.takesValue) shortOptions += ':';
    }
  }
  // getopt_long finds the end of the table by this row of zeros.
  longOptions.push_back({nullptr, 0, nullptr, 0});

  // getopt_long keeps its place in globals: start it afresh, and quiet.
  optind = 0;
  // The library's own messages are off; a refusal is worded here and reaches the user through
  // `error`.
  opterr = 0;
  const int argc = static_cast<int>(words.size());
  for (;;) {
    // A long name may be shortened while it stays unique: "--pr" is taken as --printer, but "--no"
    // fits two rows and comes back as '?'.
    int c = getopt_long(argc, argv.data(), shortOptions.c_str(), longOptions.data(), nullptr);
    if (c == -1) break;
    const std::string arg = optind - 1 < argc ? words[static_cast<size_t>(optind - 1)] : "";
    int index = -1;
    if (c >= 256) {
      index = c - 256;
    } else if (c != '?' && c != ':') {
      // A letter comes back as itself, so its row has to be searched for; a long name's code gives
      // the row by subtraction.
      for (int i = 0; i < kOptionCount; ++i)
        if (kOptions[i].letter == c) index = i;
    }
    // This happens when the option is the last word. In "--dir --window" the second word is taken
    // as the folder's name.
    if (c == ':') {
      o.error = "option " + QuotedText(Written(arg)) + " needs a value";
      return o;
    }
    if (index < 0) {
      // An unknown option, or a value given to one that takes none.
      o.error = RefusedOption(arg, optopt, 256);
      return o;
    }
    // optarg is null for an option without a value, and a std::string must not be built from null.
    o.error = kOptions[index].apply(o, optarg ? std::string(optarg) : std::string());
    // What was applied before the refusal stays in `o`. The caller looks at the error first, so a
    // --help given earlier does not hide it.
    if (!o.error.empty()) return o;
  }
  // The first word that is no option starts the tail, and all after it belong to it, even one such
  // as --window. The words are joined by single blanks; a "--" that ended the options is not among
  // them.
  for (int i = optind; i < argc; ++i) {
    if (!o.commandTail.empty()) o.commandTail += ' ';
    o.commandTail += words[static_cast<size_t>(i)];
  }
  optind = 0;
  // Tested after the loop because --window may follow --font. With --help or --version no screen
  // is opened, so the missing --window does not matter.
  if (!o.font.empty() && !o.window && !o.help && !o.version)
    o.error = "--font is for the window: give --window too";
  return o;
}

// The text is fixed and not built from kOptions, so a new row there needs its line here as well.
// /S has no row: it arrives as part of the command tail. The closing line break is needed, since
// the caller prints the text as it is.
std::string UsageText() {
  return "usage: quentaro [options] [command tail]\n"
         "Follows the 1993 pro football season and the bets on it, on an 80 x 25\n"
         "text screen. Works on FOOTBALL.DAT, SCHEDULE.93 and 1992STAT.DAT in the\n"
         "season folder (the current directory unless --dir names another).\n"
         "\n"
         "  --dir DIR          the season folder (default: the current directory)\n"
         "  --date MM-DD-YYYY  the date the program believes (default: today)\n"
         "  --date next        the season's next day of play: the season's first\n"
         "                     Sunday, or the Tuesday after the last week run\n"
         "  --printer FILE     append printouts to FILE (a character device gets\n"
         "                     code page 437, a file UTF-8)\n"
         "  --printer lp       send each printout to the print spooler (lp)\n"
         "  --no-mouse         do not use the mouse\n"
         "  --window           show the screen in a window (VGA text mode, SDL2)\n"
         "  --font FILE        the window's 8 x 16 console font (PSF, may be gzip'd)\n"
         "  --sound card       tones through the sound card, else the bell (default)\n"
         "  --sound bell       the terminal bell for the error beep and warnings only\n"
         "  --sound off        no sound at all\n"
         "  --no-ledger        keep no ledger (SEASON.DB) beside the data files\n"
         "  -h, --help         show this help and end\n"
         "  -V, --version      show the version and end\n"
         "  --                 end of the options\n"
         "  /S                 no opening tune\n"
         "\n"
         "Keys: F1-F4 choose a section, F10 quits, arrows, Enter, Esc, Tab.\n"
         "One QUENTARO at a time per season folder (it holds QUENTARO.LCK there).\n";
}

}  // namespace q
