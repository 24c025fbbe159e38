// Catches the fatal signals and the uncaught exceptions of every thread, for the program's crash handler.
#pragma once

namespace platform::sdl {

// `stop_devices` runs first, inside the signal handler.
void catch_crashes(void (*stop_devices)());

// For a thread whose library blocked every signal on it, as the sound server's does: a fault there would otherwise end
// the process without a report. Cheap to call again.
void catch_crashes_on_this_thread();

}  // namespace platform::sdl
