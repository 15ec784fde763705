// Working values of this section that live for the whole run. The week in
// review keeps none: each visit starts from FOOTBALL.DAT and the stored week
// state (Program::week), and what it changes it writes back at once.
#pragma once

namespace q {

struct ReviewState {};

}  // namespace q
