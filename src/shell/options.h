// The command line: options first, then the command tail.
#pragma once

#include <string>
#include <vector>

#include "platform/speaker.h"

namespace q {

struct Options {
  std::string date;          // "MM-DD-YYYY" the program believes, "next" for the
                             // season's next day of play, or "" for the clock's
  std::string printer;       // "" none, "lp" the spooler, else a file or device
  std::string folder = ".";  // the season folder (--dir)
  bool noMouse = false;
  bool window = false;  // an SDL window in place of the terminal
  std::string font;     // the window's console font ("" the default)
  SoundMode sound = SoundMode::Card;
  bool noLedger = false;  // no SEASON.DB (--no-ledger)
  bool help = false;
  bool version = false;
  std::string commandTail;  // the words after the options, joined by blanks
  std::string error;        // a usage error ("" when the line is good)
};

// args: the arguments after the program's name. Options come first, in
// getopt_long's way (-h, --date X, --date=X, abbreviations of long names);
// the first word that is not an option (or everything after "--") starts the
// command tail.
Options ParseOptions(const std::vector<std::string>& args);

// A real calendar date written MM-DD-YYYY.
bool ValidDate(const std::string& mmddyyyy);

// The --help text.
std::string UsageText();

}  // namespace q
