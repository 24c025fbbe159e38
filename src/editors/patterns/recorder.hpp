// The note recorder, which writes what is played on the piano keys into the running song.
#pragma once

#include <vector>

#include "ui/keys.hpp"

namespace editors {

// Switches it on for the cursor's track, or leaves it.
void toggle_note_recorder();

// The range of record tracks grows away from the cursor's track, as far as the view goes, and shrinks back to it.
void move_record_range_left();
void move_record_range_right();
// Takes up the range with which the recorder was last left, if the song still has those tracks.
void recall_record_range();

// The tracks that an entry goes to: the record tracks that are switched on, or without the recorder the cursor's.
std::vector<int> entry_tracks();

// Trace mode's step for every key: records the notes that it plays, or a key-off.
void record_played_notes(ui::Key key);

// Takes notes and instruments off these lines of the record tracks. The effects stay.
void erase_recorded_notes(int first_line, int last_line);

}  // namespace editors
