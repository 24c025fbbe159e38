// Writing into the field under the pattern cursor. While the recorder is on, all its tracks get the entry.
#pragma once

#include "engine/song.hpp"

namespace editors {

// An entry that reaches over several tracks can be undone.
void snapshot_if_several_tracks();

// The effect column that the cursor is in.
int cursor_column();

void store_instrument(int instrument);

// False, with nothing stored, if its parameter is refused.
bool store_command(engine::Command typed);

// Backspace.
void erase_field();

// Ctrl+K.
void enter_key_off();

}  // namespace editors
