// The keyboard as a piano in the pattern editor, while `midiboard` is on.
#pragma once

#include "ui/keys.hpp"

namespace editors {

// Enters what is held at the cursor, and then plays the line or starts the recording. False for a key that is no
// business of the piano's in the cursor's field.
bool play_into_pattern(ui::Key key);

// Space enters nothing, but plays the line or starts the recording all the same.
void play_rest();

// Whether the cursor stays on its line after a note, so that the next note replaces it.
bool piano_stays_on_line();

}  // namespace editors
