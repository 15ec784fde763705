// Not built yet: the section is refused with the error beep.
#include "entry/data_entry.h"

namespace q {

EntryEnd RunDataEntry(Program& p) {
  Effect(p.screen, 6);
  return EntryEnd::DataSection;
}

}  // namespace q
