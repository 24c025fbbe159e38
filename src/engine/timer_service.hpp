// Shares the timer interrupt among up to eight periodic handlers. Periods are ticks of platform::kTimerClock; the
// interrupt comes at the shortest of them, and what a handler is late by is carried into its next period.
#pragma once

namespace engine {

using TimerHandler = void (*)();

// False when all eight slots are in use. A handler that sets the interrupt's pace is first called on the second
// interrupt. Both functions may be called from within a handler.
bool timer_install_handler(TimerHandler procedure, int period);

// False when the procedure is not installed.
bool timer_remove_handler(TimerHandler procedure);

}  // namespace engine
