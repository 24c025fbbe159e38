// Moves the display over a layout that is larger than it, by the mouse and by the keys held with Ctrl+Tab.
#pragma once

#include "platform/display.hpp"
#include "ui/video_modes.hpp"

namespace ui {

// Starts at the top left corner.
void init_panning(const VideoMode& mode);

// Called from the timer interrupt: a cursor key moves by a pixel, Home, End, PgUp and PgDn go to an edge.
void pan_by_keys();

// Follows the mouse and returns the layout's pixel that belongs in the display's top left corner.
platform::Point current_pan();

}  // namespace ui
