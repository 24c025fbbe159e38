// What the start-up asks of the machine before it opens a window. Each check tells its outcome on the console, and ends
// the program if the tracker cannot run.
#pragma once

#include <string_view>

#include "platform/machine.hpp"

namespace shell {

// Set by "/debug": the start-up names each of its steps.
inline bool debug_mode = false;
void debug_line(std::string_view text);

platform::FreeMemory check_memory();
void check_display();
void detect_mouse();
void find_sound_chip();

// For a display that was there when it was checked, but would not open.
[[noreturn]] void halt_for_video();

}  // namespace shell
