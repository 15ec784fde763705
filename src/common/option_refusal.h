// The words for an option that getopt_long refused, the same in every
// program of the suite.
#pragma once

#include <string>

#include "common/shown_text.h"

namespace q {

// `word` is the command-line word refused; `refused` is getopt_long's optopt
// for it; long options have codes from `firstLongCode` up. A value given to
// a long option that takes none, an unknown letter, or an unknown long option
// (named without any "=value").
inline std::string RefusedOption(const std::string& word, int refused, int firstLongCode) {
  const bool isLong = word.rfind("--", 0) == 0;
  const std::string named = isLong ? word.substr(0, word.find('=')) : word;
  if (refused >= firstLongCode && word.find('=') != std::string::npos)
    return "option " + QuotedText(named) + " takes no value";
  if (refused > 0 && refused < 256 && !isLong)
    return std::string("unknown option -") + static_cast<char>(refused);
  return "unknown option " + QuotedText(named);
}

}  // namespace q
