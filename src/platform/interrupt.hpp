// Marks the code that runs with the interrupts off, and so can neither wait nor give the processor away.
#pragma once

#include "base/scope.hpp"

namespace platform {

// For each thread, because the timer handler may run while the main program computes with the processor released.
inline thread_local bool interrupts_off = false;

class [[nodiscard]] InterruptsOff : base::ScopedValue<bool> {
public:
    InterruptsOff() : ScopedValue(interrupts_off, true) {}
};

}  // namespace platform
