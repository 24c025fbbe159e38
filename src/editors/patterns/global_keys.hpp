// The hotkeys that work in every window: octave, sound volume, timer rate and the recorder's eraser.
#pragma once

namespace editors {

// Runs in the keyboard handler, before that takes in the new key, so it never waits.
void process_global_keys();

}  // namespace editors
