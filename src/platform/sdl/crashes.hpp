// Catches the fatal signals and the uncaught exceptions of every thread, for the program's crash handler.
#pragma once

namespace platform::sdl {

// `stop_devices` runs first, inside the signal handler.
void catch_crashes(void (*stop_devices)());

}  // namespace platform::sdl
