// Working values of this section that live for the whole run.
#pragma once

#include <vector>

namespace q {

struct EntryState {
  int dataType = 1;               // 1 weekly, 2 year to date: chosen once per visit
  std::vector<int> teamsEntered;  // the teams written in the current visit, in order
};

}  // namespace q
