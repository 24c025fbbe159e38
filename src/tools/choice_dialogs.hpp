// The two dialogs that pick a number. Whichever is highlighted when one closes is taken, even with Esc.
#pragma once

namespace tools {

// Sets `rows_per_beat_setting`.
void LINE_MARKING_SETUP();

// Sets `current_octave`.
void OCTAVE_CONTROL();

}  // namespace tools
