// The settings of the note recorder, which writes what is played on the piano keys into the running song.
#pragma once

namespace workspace {

inline bool note_recorder = false;

// The tracks that the notes of a chord go to. The count is 1 while the recorder is off.
inline int record_track_first = 1;
inline int record_track_count = 1;

// That range as it was when the recorder was last left; 0 before then.
inline int recorder_saved_first = 0;
inline int recorder_saved_count = 0;

// Notes go to the row that was played this many rows earlier, 0 to 9.
inline int record_delay_rows = 0;
// Notes snap to the marked lines instead.
inline bool record_on_beats = false;
// Notes take the current instrument, and not the one that their track is playing.
inline bool record_current_instrument = false;

bool is_record_track(int track);

// `record_on_beats`, where there are beats to snap to. The delay is not used then.
bool notes_snap_to_beats();

// Does nothing while the recorder is off.
void leave_note_recorder();

}  // namespace workspace
