/*
 * Starts, resumes and steps playback for the play keys and the recorder. A function either moves
 * the player to a line or lets it go on from where it is, and enters trace mode as its last step.
 * Flags such as `debug_play_mode` and `repeat_pattern` are therefore set before the trace begins.
 * An empty `order` means that the pattern is not in the order list.
 */
#include "editors/patterns/play_keys.hpp"

#include "base/settings.hpp"
#include "editors/patterns/trace_mode.hpp"
#include "engine/playback.hpp"
#include "engine/sequencer.hpp"
#include "engine/song_queries.hpp"
#include "ui/keyboard.hpp"
#include "workspace/pattern_cursor.hpp"
#include "workspace/recorder_state.hpp"
#include "workspace/transport.hpp"

namespace editors {
namespace {

using namespace engine;
using namespace ui;
using namespace workspace;

// Ask before seeking: Shift may be up again by the time a long seek ends.
bool trace_wanted() { return shift_pressed() != base::config.trace_by_default; }

// Whichever play key is pressed, a paused pattern that is played alone only goes on.
bool resume_single_pattern() {
    if (!play_single_pattern || play_status != isPaused) return false;
    resume_playback();
    if (trace_wanted()) PATTERN_trace();
    return true;
}

void play_song(Key key) {
    if (resume_single_pattern()) return;
    const bool trace = trace_wanted();
    // A song already playing is left alone unless it is to be traced.
    if (play_status == isPlaying && !trace) return;

    apply_nosync_rule(key);
    if (play_status == isStopped) {
        start_playing();
    } else {
        resume_playback();
    }
    if (trace) PATTERN_trace();
}

void seek_exactly(int order, int line) {
    fade_out_playback();
    calibrate_player(order, line, {.mark_tracks = true, .continue_past = true});
}

void trace_in_steps() {
    // If the seek or the start has left playback stopped, there is nothing to step through.
    if (play_status == isStopped) return;
    // Set before resuming, so that playback goes on in steps from its first line.
    debug_play_mode = true;
    resume_playback();
    PATTERN_trace();
}

}  // namespace

bool handle_play_key(Key key, std::optional<int> order) {
    switch (key) {
    case kF5:
    case kShiftF5:
    case kAltF5:
        // A recording does not go on into a song started by F5.
        leave_note_recorder();
        play_song(key);
        break;
    case kF6: toggle_pause(); break;
    case kF7: fade_and_stop(); break;
    case kF8:
    case kShiftF8:
    case kAltF8: play_from(key, order, 0, Repeat::no); break;
    case kF9:
    case kShiftF9:
    case kAltF9: play_from(key, order, 0, Repeat::pattern); break;
    case kCtrlLeft: start_rewind(); break;
    case kCtrlRight: start_fast_forward(); break;
    default: return false;
    }
    return true;
}

void play_from(Key key, std::optional<int> order, int line, Repeat repeat) {
    // A stopped song needs an entry to start from; one that is paused or playing can go on
    // without.
    if (resume_single_pattern() || (play_status == isStopped && !order)) return;
    const bool trace = trace_wanted();

    debug_play_mode = false;
    // Stopping makes the test below seek the new place. If the song is to be traced, or there is
    // no entry to seek, it is left running and goes on.
    if (play_status == isPlaying && !trace && order) stop_playing();
    apply_nosync_rule(key);
    if (play_status == isStopped) {
        // `order` holds a value here: a stopped song without one has returned above, and a playing
        // one is stopped only if there is one.
        calibrate_player(*order, line, {.mark_tracks = true});
    } else {
        resume_playback();
    }
    // Only now: stopping clears it.
    repeat_pattern = repeat == Repeat::pattern;
    if (trace) PATTERN_trace();
}

void play_pattern_alone() {
    // A pattern that already plays alone is not started over, just traced.
    if (play_single_pattern) return PATTERN_trace();
    start_pattern_alone();
    repeat_pattern = true;
    if (trace_wanted()) PATTERN_trace();
}

void step_through(std::optional<int> order, int line) {
    if (play_status != isPlaying) {
        // A pattern played alone and now paused is not sought in the song, and a pattern without
        // an entry cannot be.
        if (play_single_pattern || !order) return;
        seek_exactly(*order, line);
    }
    trace_in_steps();
}

void play_from_cursor(int line, int pattern) {
    leave_note_recorder();
    const std::optional<int> order = calc_pattern_pos(pattern);
    // What is left after this is a pattern outside the order list with no song playing: it is
    // started by itself.
    if (order || play_status == isPlaying) return step_through(order, line);

    fade_out_playback();
    start_line = current_line;
    start_pattern_alone();
    trace_in_steps();
}

void record_from_cursor() {
    // A pattern in the order list is recorded within its song; another one is played alone and
    // repeated, so that the recording can go on past its last line.
    if (const std::optional<int> order = calc_pattern_pos(current_pattern)) {
        seek_exactly(*order, current_line);
    } else {
        // Set before the start, so that the pattern begins at the cursor's line.
        start_line = current_line;
        start_pattern_alone();
        repeat_pattern = true;
    }
    // The other keys of the first chord are not to be recorded again.
    keyboard_reset_buffer();
    PATTERN_trace();
}

}  // namespace editors
