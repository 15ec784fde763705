// The report of a failed data-file write: on the screen, and in a line for the
// shell when the run has ended.
#pragma once

#include <string_view>

#include "program/program.h"

namespace q {

// A write of a data file failed: clock off, a message naming the file and the
// reason, a line for the shell naming the season folder, a key, then
// AbortProgram (exit status 1). Never returns.
[[noreturn]] void ReportWriteFailure(Program& p, std::string_view file, std::string_view reason);

}  // namespace q
