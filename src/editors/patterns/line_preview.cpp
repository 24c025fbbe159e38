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

/// The line's own tempo, jumps and delays must not outlast it.
void play_line() {
    const ScopedValue order(playing_order, 0);
    const ScopedValue pattern(playing_pattern, current_pattern);
    const ScopedValue line(playing_line, current_line);
    const ScopedValue single_line(play_single_line, true);
    const ScopedValue broken_off(pattern_break, false);
    const ScopedValue delayed(pattern_delay, false);
    const ScopedValue delay_count(pattern_delay_count);
    const ScopedValue jump(next_line);
    const ScopedValue ticks(replay_ticks);
    const ScopedValue row_tick(last_row_tick);
    const ScopedValue time(song_time);
    const ScopedValue song_speed(speed);

    const int song_tempo = tempo;
    const int speed_shift = playback_speed_shift;
    _poll_proc();
    playback_speed_shift = speed_shift;
    update_timer(song_tempo);
}

void preview_within_song() {
    const PatternRewrite paused;
    const ScopedValue stepping(debug_play_mode, true);
    const ScopedValue volume(global_volume);
    const ScopedValue tremolo(tremolo_depth);
    const ScopedValue vibrato(vibrato_depth);
    const auto song_tracks = std::make_unique<const TrackState>(tracks);

    draw_track_markers();
    reset_player();
    init_player();
    play_line();
    restore_tracks(*song_tracks, Leftovers::ring_out);
}

}  // namespace

void preview_cursor_line() {
    if (play_status != isStopped) {
        preview_within_song();
        debug_play_mode = false;
        return;
    }
    if (!debug_play_mode) init_player();
    debug_play_mode = true;
    play_line();
}

}  // namespace editors
