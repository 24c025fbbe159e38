/*
 * Keeps the recorder's range of tracks and writes what is played into the pattern while the song
 * runs. The range is a first track and a count, and begins as the cursor's track alone.
 * `target_row` picks the line for a chord, by snapping to a beat or by looking back along the
 * played lines. `entry_tracks` lists the tracks that take part, for erasing too.
 */
#include "editors/patterns/recorder.hpp"

#include <algorithm>

#include "base/settings.hpp"
#include "editors/patterns/chord.hpp"
#include "engine/current_song.hpp"
#include "engine/playback.hpp"
#include "engine/tracks.hpp"
#include "ui/keyboard.hpp"
#include "workspace/pattern_cursor.hpp"
#include "workspace/recorder_state.hpp"
#include "workspace/transport.hpp"

namespace editors {
namespace {

using namespace engine;
using namespace workspace;

// A range from track 3 with a count of 4 ends at track 6.
int last_record_track() { return record_track_first + record_track_count - 1; }

// Half way goes to the later beat, unless that lies in the next pattern.
int nearest_beat(int line) {
    const int previous = line - line % rows_per_beat_setting;
    const int next = previous + rows_per_beat_setting;
    return next < songdata.patt_len && next - line <= line - previous ? next : previous;
}

PatternLine target_row() {
    const PatternLine played{playing_pattern, playing_line};
    // Snapping takes precedence, and the delay is then ignored.
    if (notes_snap_to_beats()) return {played.pattern, nearest_beat(played.line)};
    // The history may have no line that far back yet; the line now playing is taken then.
    return record_delay_rows != 0 ? play_pos_history[record_delay_rows].value_or(played) : played;
}

}  // namespace

void toggle_note_recorder() {
    if (note_recorder) return leave_note_recorder();
    note_recorder = true;
    record_current_instrument = true;
    record_track_first = cursor_track();
    record_track_count = 1;
    // `play_into_pattern` refuses keys while the piano is off, so the recorder could not start
    // without it.
    base::config.midiboard = true;
}

// Takes back what reaches right of the cursor before growing to the left. With the cursor on 5,
// the range 5 to 7 becomes 5 to 6, then 5 alone, then 4 to 5. The cursor's track stays inside, and
// growth ends at the first visible track.
void move_record_range_left() {
    if (record_track_first == cursor_track() && record_track_count > 1) {
        --record_track_count;
    } else if (record_track_first > first_visible_track) {
        --record_track_first;
        ++record_track_count;
    }
}

// The mirror image: from 3 to 5 with the cursor on 5, the range shrinks to 5 alone and then grows
// to 5 to 6.
void move_record_range_right() {
    if (record_track_first == cursor_track() && last_record_track() < last_visible_track()) {
        ++record_track_count;
    } else if (record_track_first < cursor_track() && record_track_count > 1) {
        ++record_track_first;
        --record_track_count;
    }
}

void recall_record_range() {
    // Nothing happens if no range was saved or the song has too few tracks for it: a range of 3
    // from track 5 needs 7.
    if (recorder_saved_count == 0 || recorder_saved_first + recorder_saved_count - 1 > songdata.nm_tracks) return;
    record_track_first = recorder_saved_first;
    record_track_count = recorder_saved_count;
    first_visible_track = std::min(record_track_first, max_first_visible_track());
    // `take_key` ends the recorder when the cursor changes track, but exempts Alt+Q because of
    // this move.
    move_cursor_to_track(record_track_first);
}

std::vector<int> entry_tracks() {
    if (!note_recorder) return {cursor_track()};
    std::vector<int> found;
    for (int track = record_track_first; track <= last_record_track(); ++track) {
        // Tracks switched off are passed over, so the result can be empty.
        if (tracks.channel_on[track]) found.push_back(track);
    }
    return found;
}

void record_played_notes(ui::Key key) {
    if (const std::vector<int> notes = played_notes(key); !notes.empty()) {
        const PatternLine row = target_row();
        const bool still_to_come = row.pattern == playing_pattern && row.line > playing_line;
        enter_chord(notes, row, still_to_come ? Sound::by_replay : Sound::now);
        // Playing a note lets a paused song go on, and at its normal run instead of in steps.
        if (play_status == isPaused) {
            debug_play_mode = false;
            resume_playback();
        }
    }
    // The other keys of a chord are waiting too, and would each record it again.
    ui::keyboard_reset_buffer();
}

void erase_recorded_notes(int first_line, int last_line) {
    for (const int track : entry_tracks()) {
        for (int line = first_line; line <= last_line; ++line) {
            const tCHUNK event = get_chunk(current_pattern, line, track);
            const tCHUNK erased{0, 0, event.commands};
            // The effects are kept. An event that had nothing to erase is not written again.
            if (event != erased) put_chunk(current_pattern, line, track, erased);
        }
    }
}

}  // namespace editors
