/*
 * Turns piano keys into events at the cursor. With the recorder off, a chord is entered, its line
 * is previewed and the cursor moves on; with it on, the first chord starts the recording.
 * `play_rest` follows the same two paths without entering anything.
 */
#include "editors/patterns/piano_entry.hpp"

#include "base/settings.hpp"
#include "editors/patterns/chord.hpp"
#include "editors/patterns/line_preview.hpp"
#include "editors/patterns/navigation.hpp"
#include "editors/patterns/play_keys.hpp"
#include "engine/current_song.hpp"
#include "engine/playback.hpp"
#include "ui/keyboard.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/pattern_cursor.hpp"
#include "workspace/recorder_state.hpp"

namespace editors {
namespace {

using base::config;
using namespace engine;
using namespace ui;
using namespace workspace;

void advance_line() {
    if (!piano_stays_on_line()) line_down();
}

void advance_to_beat() {
    const int beat = (current_line + rows_per_beat_setting - 1) / rows_per_beat_setting * rows_per_beat_setting;
    if (beat < songdata.patt_len) {
        current_line = beat;
    } else if (config.cycle_pattern) {
        current_line = 0;
    }
}

void preview_and_advance() {
    // The preview must come before the cursor leaves the line. The rounding comes last, because a
    // cursor that is still on a beat would not move on.
    preview_cursor_line();
    advance_line();
    if (line_marking_active() && (left_shift_pressed() || record_on_beats)) advance_to_beat();
}

bool enter_single_note(Key key) {
    const int position = track_in_page(pattern_hpos);
    // A key-off is taken at the first two positions of a track, a note just at the first.
    // Elsewhere the key is left for typing.
    if (!(is_key_off_key(key) && position <= 1) && !(plays_piano(key) && position == 0)) return false;
    enter_chord(played_notes(key), {current_pattern, current_line}, Sound::now);
    preview_and_advance();
    return true;
}

bool start_recording(Key key) {
    // Enter may start the recording from any field, other keys only from a note field.
    if (ctrl_pressed() || alt_pressed() || (key != kEnter && cursor_field() != Field::note)) return false;

    std::vector<int> notes = played_notes(key);
    // A note too many takes the place of the lowest.
    if (std::ssize(notes) > record_track_count) notes.front() = notes[record_track_count];
    // While line marking is on, a chord struck off the beat is not entered, but the recording
    // starts all the same.
    if (!line_marking_active() || current_line % rows_per_beat_setting == 0) {
        enter_chord(notes, {current_pattern, current_line}, Sound::now);
    }
    record_from_cursor();
    return true;
}

}  // namespace

bool play_into_pattern(Key key) {
    if (!config.midiboard) return false;
    return note_recorder ? start_recording(key) : enter_single_note(key);
}

void play_rest() {
    if (note_recorder) {
        record_from_cursor();
    } else if (config.midiboard && play_status == isStopped) {
        preview_and_advance();
    } else {
        advance_line();
    }
}

bool piano_stays_on_line() { return !config.linefeed && config.lf_in_mboard_mode; }

}  // namespace editors
