// Working values of this section that live for the whole run.
#pragma once

namespace q {

struct ChartsState {};

}  // namespace q
