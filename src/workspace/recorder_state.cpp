/*
 * Tests tracks and lines against the recorder's settings, and puts the range aside when the
 * recorder is left.
 */
#include "workspace/recorder_state.hpp"

#include "workspace/editing_state.hpp"

namespace workspace {

bool is_record_track(int track) {
    // First track 3 and count 4 cover tracks 3 to 6.
    return note_recorder && track >= record_track_first && track < record_track_first + record_track_count;
}

bool notes_snap_to_beats() { return record_on_beats && line_marking_active(); }

void leave_note_recorder() {
    if (!note_recorder) return;
    // Saved before the count falls to 1.
    recorder_saved_first = record_track_first;
    recorder_saved_count = record_track_count;
    note_recorder = false;
    record_track_count = 1;
}

}  // namespace workspace
