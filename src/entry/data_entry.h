// The Data Entry Section: each team's weekly or year-to-date statistics.
#pragma once

#include "program/program.h"

namespace q {

enum class EntryEnd { DataSection, MainMenu };

// Returns where the user goes back to; after the last team it goes straight
// on into the Game Selection Section (which ends the run). F10 ends the run.
EntryEnd RunDataEntry(Program& p);

}  // namespace q
