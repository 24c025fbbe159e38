/*
 * Plays a single line by pointing the player at it and calling its poll routine once. On a stopped
 * song the tracks keep their state from one preview to the next. On a running song the track state
 * is copied, reset for the preview and then put back.
 */
#include "editors/patterns/line_preview.hpp"

#include <memory>

#include "base/scope.hpp"
#include "engine/clock.hpp"
#include "engine/playback.hpp"
#include "engine/sequencer.hpp"
#include "engine/volume.hpp"
#include "workspace/pattern_rewrite.hpp"
#include "workspace/views/pattern_view.hpp"

namespace editors {
namespace {

using base::ScopedValue;
using namespace engine;
using namespace workspace;

// The line's own tempo and delays must not outlast it.
void play_line() {
    const ScopedValue order(playing_order, 0);
    const ScopedValue pattern(playing_pattern, current_pattern);
    const ScopedValue line(playing_line, current_line);
    const ScopedValue single_line(play_single_line, true);
    const ScopedValue delay_count(pattern_delay_count);
    const ScopedValue ticks(replay_ticks);
    const ScopedValue row_tick(last_row_tick);
    const ScopedValue time(song_time);
    const ScopedValue song_speed(speed);

    // These two are put back by hand: the tempo has to go through update_timer() so that the timer
    // follows it.
    const int song_tempo = tempo;
    const int speed_shift = playback_speed_shift;
    _poll_proc();
    playback_speed_shift = speed_shift;
    update_timer(song_tempo);
}

void play_line_on_borrowed_tracks() {
    const ScopedValue volume(global_volume);
    const ScopedValue tremolo(tremolo_depth);
    const ScopedValue vibrato(vibrato_depth);
    // Must be copied before the two resets below, as it is what restore_tracks() brings back.
    const auto song_tracks = std::make_unique<const TrackState>(tracks);

    reset_player();
    init_buffers();
    tracks.voice_table = song_tracks->voice_table;
    play_line();
    restore_tracks(*song_tracks, Leftovers::ring_out);
}

}  // namespace

void preview_cursor_line() {
    if (play_status != isStopped) {
        // Lives until the return, so it also covers the restoring of the tracks and depths.
        const PatternRewrite paused;
        draw_track_markers();
        play_line_on_borrowed_tracks();
        apply_current_depths();
        return;
    }
    // Only the first preview initialises the player; doing so each time would cut the link between
    // one line and the next.
    if (!debug_play_mode) init_player();
    debug_play_mode = true;
    play_line();
}

}  // namespace editors
