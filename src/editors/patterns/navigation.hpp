// Moving the pattern cursor. It wraps at the ends while `cycle_pattern` is on, but never while it drags a block.
#pragma once

#include "ui/keys.hpp"

namespace editors {

// The arrows, Tab, and the paging keys with their Shift and Ctrl forms. False for any other key.
bool handle_cursor_key(ui::Key key);

void line_up();
void line_down();
// The step after an entry, which `linefeed` switches off.
void feed_line();

// Stays at the first and the last pattern.
void step_pattern(int step);

}  // namespace editors
