// What the headless machine is fitted with. Take something away to meet a start-up error.
#pragma once

#include "platform/display.hpp"
#include "platform/machine.hpp"

namespace platform::headless {

struct Equipment {
    bool chip = true;
    bool mute = false;  // much faster, but a mute chip cannot be detected: its port must be given
    bool display = true;
    bool mouse = true;
    bool terminal = true;  // whether the console is one
    int terminal_columns = 80;
    Size desktop{1920, 1080};
    FreeMemory memory{.conventional_kb = 640, .extended_kb = 65'535};
};

}  // namespace platform::headless
