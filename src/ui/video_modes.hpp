// The screen modes: the layout of each, and the display on which it is shown.
#pragma once

#include "platform/display.hpp"
#include "ui/geometry.hpp"

namespace ui {

// The `screen_mode` whose display is chosen by `comp_text_mode`.
inline constexpr int kCompatibilityMode = 3;

struct VideoMode {
    Geometry geometry;
    // The cells that the display shows at a time. A larger layout is panned.
    int work_maxcol = 0;
    int work_maxln = 0;
    // The graphics modes have this border around their text, in pixels.
    platform::Point origin;
};

// The configured mode. Modes 0 to 2 show their whole layout if the desktop has room for it.
VideoMode configured_video_mode();

}  // namespace ui
