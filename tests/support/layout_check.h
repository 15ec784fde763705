// The check every declared layout passes: each zone lies on cells its
// drawing draws, and no two zones of the slot overlap unless an item says
// that its zone may.
#pragma once

#include <string>
#include <vector>

#include "screen/layout.h"

namespace q::test {

// One line for each fault found; none when the zones and the drawing agree.
std::vector<std::string> ZoneFaults(const Layout& layout);

}  // namespace q::test
