// The last two procedures entered, for the crash report. A step is a string literal, so recording one costs two
// stores and a signal handler can print it.
#pragma once

#include "base/scope.hpp"

namespace base {

inline const char* trace_step = "";
inline const char* trace_step_prev = "";

// A procedure of the main program was entered.
inline void trace(const char* step) {
    trace_step_prev = trace_step;
    trace_step = step;
}

// A section of the current procedure, or a file operation on its behalf: the step before it is kept.
inline void trace_within(const char* step) { trace_step = step; }

// The step of an interrupt handler, which gives the main program's step back on return.
class [[nodiscard]] InterruptTrace : ScopedValue<const char*> {
public:
    explicit InterruptTrace(const char* step) : ScopedValue(trace_step, step) {}
};

}  // namespace base
