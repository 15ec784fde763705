// Interim: the analysis screen is being built; refused with the error beep.
#include "analysis/analysis.h"

namespace q {

void AnalyseGame(Program& p, bool runMode) {
  (void)runMode;
  Effect(p.screen, 6);
}

}  // namespace q
