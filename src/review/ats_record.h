// A team's season record against the spread, kept in its team record as
// text of the form W-L-T (for example "3-2-0   ").
#pragma once

#include <string>
#include <string_view>

#include "review/settlement.h"

namespace q {

struct AtsRecord {
  int won = 0;
  int lost = 0;
  int tied = 0;
};

// The record a text holds. Blanks around it are allowed; anything else that
// is not three counts of one or two digits joined by hyphens (the " -  -"
// of an older file, blanks, damage) reads as 0-0-0.
AtsRecord ReadAtsRecord(std::string_view text);

// W-L-T, left-justified and blank-filled to the field's 8 characters.
std::string AtsRecordText(const AtsRecord& r);

// The record with one game added for a team: a win when it covered, a loss
// when the other side did, a tie on a push. A count stays at 99, the most
// the field holds.
AtsRecord AddAtsResult(AtsRecord r, Outcome outcome, bool home);

}  // namespace q
