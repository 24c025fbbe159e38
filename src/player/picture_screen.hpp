// The picture mode: a window with the title, the time, an analyser and the song's progress over a backdrop. Outside
// the mode nothing here draws.
#pragma once

#include <string_view>

#include "platform/display.hpp"

namespace player {

inline bool picture_mode = false;

// Opens the window and fades the picture in, or fades it out and closes the window.
void toggle_picture_mode();

// Text in the small font, with a shadow. What lies beyond the picture's edge is cut off.
void wtext(platform::Point at, std::string_view text, int color);

void draw_loading_panels(std::string_view module_path);
void draw_file_name(std::string_view module_path);

// The time, the progress bar and the position, which is followed by `mark`.
void draw_panels(std::string_view mark);

// Moves the analyser's bars one step.
void decay_bars_refresh();

}  // namespace player
