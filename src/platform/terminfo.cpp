#include "platform/terminfo.h"

#include <curses.h>
#include <string_view>
#include <term.h>
#include <unistd.h>

namespace q {

int TerminfoColours(const char* term) {
  if (term == nullptr || *term == '\0') return 8;
  int err = 0;
  TERMINAL* saved = cur_term;
  int colours = -1;
  if (setupterm(term, STDOUT_FILENO, &err) == OK) {
    colours = tigetnum("colors");
    del_curterm(cur_term);
  }
  set_curterm(saved);
  if (colours >= 0) return colours;
  std::string_view name = term;
  if (name.find("256color") != std::string_view::npos) return 256;
  if (name.find("16color") != std::string_view::npos) return 16;
  return 8;
}

}  // namespace q
