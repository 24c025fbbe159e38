// The one way in which the programs round.
#pragma once

#include <cmath>

namespace base {

// To the nearest integer; a tie goes to the even one, as it does in the floating-point unit's default mode.
inline int round_half_even(double value) { return static_cast<int>(std::lrint(value)); }

}  // namespace base
