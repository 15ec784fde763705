// The system's clocks as the real consoles give them to the program: a
// monotonic count of microseconds, the local time of day and the local date.
#pragma once

#include <cstdint>
#include <string>

namespace q {

// Microseconds of the monotonic clock (from an arbitrary start).
int64_t MonotonicMicros();
// Seconds since local midnight, with the fraction.
double LocalSecondsSinceMidnight();
// Today's local date as MM-DD-YYYY.
std::string LocalDate();

}  // namespace q
