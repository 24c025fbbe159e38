// The keys that the pattern editor, the order editor and trace mode have in common. Each of them looks at its own keys
// first, which is how it makes its exceptions.
#pragma once

#include "ui/geometry.hpp"
#include "ui/keys.hpp"

namespace editors {

using Action = void (*)();

// What opens the tool window or file dialog that belongs to a key; null for any other key.
Action find_window_key(ui::Key key);

// Alt+M.
void toggle_line_marking();

// The bracket keys, which do nothing with Shift.
void step_current_instrument(int step);

// Shift+Up and Shift+Down while recording.
void step_record_delay(int step);

// Opens the channel monitor while Ctrl and Alt are held. Every pass of a key loop begins with it.
void watch_monitor_keys();

// The same for the two editors, which first draw themselves and show their cursor.
void begin_editor_pass(ui::Point (*cursor_cell)());

// F11 and F12 are read as held keys, so their key codes mean nothing.
bool mode_key_held();

// Drops piled-up repeats and acts on F11 and F12. Every pass of a key loop ends with it.
void finish_pass();

}  // namespace editors
