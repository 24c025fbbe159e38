// When the whole program was held up from outside, by nothing that it did: stopped (Ctrl+Z in its terminal, or a
// signal) and continued, or asleep with the machine while that was suspended. The sound gaps across each, and such a
// gap is no sign of a busy processor.
#pragma once

#include <cstdint>

namespace platform::stops {

// From now on each continue is noted, by a handler of SIGCONT. A handler that was in place is called from it, so a
// continue still does all that it did; one that replaces it later is kept in its turn when this is called again.
void watch();

// Where the machine's clocks stood: the time that it has been awake, and the time that it has slept.
struct Moment {
    std::int64_t awake_ns = 0;
    std::int64_t asleep_ns = 0;
};

Moment now();

// The monotonic clock in nanoseconds. Safe inside a signal handler.
std::int64_t monotonic_ns();

// Whether the program was continued after a stop a moment ago, or the machine has slept since `since`. A gap in the
// sound that ends now, in a stretch of sound that began at `since`, is then the hold-up's.
bool held_up_since(Moment since);

}  // namespace platform::stops
