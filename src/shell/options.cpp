#include "shell/options.h"

#include <cctype>

namespace q {

bool ValidDate(const std::string& d) {
  if (d.size() != 10 || d[2] != '-' || d[5] != '-') return false;
  for (int i : {0, 1, 3, 4, 6, 7, 8, 9}) {
    if (!std::isdigit(static_cast<unsigned char>(d[i]))) return false;
  }
  int month = std::stoi(d.substr(0, 2));
  int day = std::stoi(d.substr(3, 2));
  int year = std::stoi(d.substr(6, 4));
  if (year < 1 || month < 1 || month > 12 || day < 1) return false;
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  int last = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
  return day <= last;
}

Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  size_t i = 0;
  auto value = [&](const std::string& arg, const std::string& name, std::string& out) {
    // "--name value" or "--name=value"
    if (arg.size() > name.size() && arg[name.size()] == '=') {
      out = arg.substr(name.size() + 1);
      return true;
    }
    if (i + 1 >= args.size()) {
      o.error = "option " + name + " needs a value";
      return false;
    }
    out = args[++i];
    return true;
  };
  auto is = [](const std::string& arg, const std::string& name) {
    return arg == name || (arg.rfind(name + "=", 0) == 0);
  };

  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--") {
      ++i;
      break;
    }
    if (a.rfind("--", 0) != 0) break;
    if (is(a, "--date")) {
      if (!value(a, "--date", o.date)) return o;
      if (!ValidDate(o.date)) {
        o.error = "--date wants a real date written MM-DD-YYYY, not \"" + o.date + "\"";
        return o;
      }
    } else if (is(a, "--printer")) {
      if (!value(a, "--printer", o.printer)) return o;
      if (o.printer.empty()) {
        o.error = "--printer wants a file name or lp";
        return o;
      }
    } else if (a == "--no-mouse") {
      o.noMouse = true;
    } else if (a == "--help") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else {
      o.error = "unknown option " + a;
      return o;
    }
  }
  for (; i < args.size(); ++i) {
    if (!o.commandTail.empty()) o.commandTail += ' ';
    o.commandTail += args[i];
  }
  return o;
}

std::string UsageText() {
  return "Usage: quentaro [OPTION]... [/S]\n"
         "Follows the 1993 pro football season and the bets on it, on an 80 x 25\n"
         "text screen. Works on FOOTBALL.DAT, SCHEDULE.93 and 1992STAT.DAT in the\n"
         "current directory.\n"
         "\n"
         "  --date MM-DD-YYYY  the date the program believes (default: today)\n"
         "  --printer FILE     append printouts to FILE (a character device gets\n"
         "                     code page 437, a file UTF-8)\n"
         "  --printer lp       send each printout to the print spooler (lp)\n"
         "  --no-mouse         do not use the mouse\n"
         "  --help             show this help and end\n"
         "  --version          show the version and end\n"
         "  /S                 no opening tune\n"
         "\n"
         "Keys: F1-F4 choose a section, F10 quits, arrows, Enter, Esc, Tab.\n";
}

}  // namespace q
