// Notes from the piano keys on their way into a pattern, at the cursor or at the row that is being played.
#pragma once

#include <vector>

#include "engine/sequencer.hpp"
#include "ui/keys.hpp"

namespace editors {

// The key left of the digits, whatever the layout prints on it.
bool is_key_off_key(ui::Key key);

// With Ctrl or Alt the piano keys are commands, and do not count.
bool plays_piano(ui::Key key);

// What a key press plays: for several record tracks all the notes that are held, lowest first, and for one track the
// key's own. They are fixed if the right Shift is held too. The key-off key gives a key-off for each track.
std::vector<int> played_notes(ui::Key key);

enum class Sound { now, by_replay };

// Deals the notes out to the record tracks, or to the cursor's track while the recorder is off. A track that is muted
// or already has a note of the musician's in this row passes its note on to the next one.
void enter_chord(const std::vector<int>& notes, engine::PatternLine row, Sound sound);

}  // namespace editors
