// The mouse driver: an invisible pointer that follows the mouse's movement over the window, within a range.
#pragma once

#include "platform/display.hpp"

namespace platform {

struct MouseSensitivity {
    int horizontal = 50;  // at 50 the pointer moves as the desktop's does; 100 is the most
    int vertical = 50;
    int double_speed_threshold = 0;  // in pixels a second; 0 for never
};

bool mouse_present();

// Puts the pointer at (0, 0) and lets it move from there to `limit`. Until then it stays put.
void reset_mouse(Point limit, MouseSensitivity sensitivity);

Point mouse_position();
void set_mouse_position(Point position);

}  // namespace platform
