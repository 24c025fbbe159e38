#include "engine/sequencer.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/settings.hpp"
#include "base/trace.hpp"
#include "engine/clock.hpp"
#include "engine/hooks.hpp"
#include "engine/options.hpp"
#include "engine/playback.hpp"
#include "engine/replay/play_line.hpp"
#include "engine/replay/position_commands.hpp"
#include "engine/replay/running_effects.hpp"
#include "engine/song_queries.hpp"
#include "engine/tracks.hpp"

namespace engine {
namespace {

constexpr int kTicksPerExtraFineStep = 4;
constexpr int kHighestSeekFactor = 5;  // of `fforward_factor` and `rewind_factor`

int extra_fine_tick_count = 0;
double seek_start_time = 0;  // `song_time` when the last stretch of a fast forward or rewind ended

bool seeking() { return fast_forward || rewind; }

void remember_position() {
    std::copy_backward(play_pos_history.begin(), play_pos_history.end() - 1, play_pos_history.end());
    play_pos_history[1] = {playing_pattern, playing_line};
}

// Points `playing_pattern` at the order entry's pattern. False when that stopped the song.
bool follow_order_list() {
    if (play_single_pattern) return true;
    if (!calc_order_jump()) return false;
    playing_pattern = songdata.pattern_order[playing_order];
    return true;
}

// At the pattern's end or a break. False when the order list leads nowhere.
bool leave_line_sequence() {
    const NextLine target = std::exchange(pattern_break, false) ? next_line : NextLine{};
    if (target.kind == NextLine::Kind::pattern_loop) {
        playing_line = take_loop_jump(target.track);
        return follow_order_list();
    }

    // The last entry is played over and over, and its loops stay spent.
    if (repeat_pattern || playing_order < kOrderEntries - 1) forget_loops();
    if (repeat_pattern) {
        playing_line = 0;
        return true;
    }
    const int left_order = playing_order;
    playing_order =
        target.kind == NextLine::Kind::position_jump ? target.order : std::min(playing_order + 1, kOrderEntries - 1);
    playing_line = target.line;
    if (!follow_order_list()) return false;
    if (at_song_start()) song_wraps = {.count = song_wraps.count + 1, .from_order = left_order};
    return true;
}

void end_line_state(int track) {
    tracks.user_note_lock[track] = false;
    for (ColumnState& column : tracks.columns[track]) column.global_effect = {};
}

void run_whole_line() {
    for (int tick = 1; tick <= ticks_per_line(); ++tick) {
        tick_effects();
        if (tick % kTicksPerExtraFineStep == 0) extra_fine_effects();
        ++replay_ticks;
    }
}

// Ends a fast forward or rewind when it has covered its stretch; the key's next repeat starts another.
void pace_seek() {
    hooks.keyboard_reset_buffer();
    const int factor = fast_forward ? base::config.fforward_factor : base::config.rewind_factor;
    const double tempo_share = static_cast<double>(tempo) / kHighestTempo;
    const double stretch = (tempo_share + 1) / (kHighestSeekFactor + 1 - factor) / ticks_per_line();  // in seconds
    if (std::abs(song_time - seek_start_time) <= stretch) return;
    fast_forward = rewind = false;
    seek_start_time = song_time;
    sync_song_clock();
}

void preview_line() {
    // The position stays, so what the line asks of it must not wait for the song's next line.
    const base::ScopedValue no_break(pattern_break);
    const base::ScopedValue same_target(next_line);
    const base::ScopedValue no_delay(pattern_delay);
    play_line();
    run_whole_line();
    last_row_tick = replay_ticks;
}

void seek_over_line() {
    play_line();
    run_whole_line();
    last_row_tick = replay_ticks;
    update_song_position();
    if (!std::exchange(pattern_delay, false)) sync_song_clock();
    if (options.paced_seeking) pace_seek();
}

void begin_line() {
    play_line();
    tick_effects();  // a line's first tick is one like any other
    last_row_tick = replay_ticks;
    if (!pattern_delay) update_song_position();
}

// False when there is no line to play.
bool line_tick() {
    if (play_single_line) {
        preview_line();
        return true;
    }
    if (stepping_halted() && !pattern_break) return false;
    if (!follow_order_list()) return false;
    seeking() ? seek_over_line() : begin_line();
    return true;
}

void tick_within_line() {
    tick_effects();
    ++replay_ticks;
    if (!pattern_delay || stepping_halted()) return;
    if (--pattern_delay_count > 0) return;
    last_row_tick = replay_ticks;
    update_song_position();
    pattern_delay = false;
}

}  // namespace

void reset_sequencer() {
    pattern_break = pattern_delay = false;
    next_line = {};
    replay_ticks = last_row_tick = 0;
    extra_fine_tick_count = tick_counter = macro_tick_counter = 0;
    reset_song_clock();
}

bool calc_order_jump() {
    const std::optional<int> order = calc_following_order(playing_order);
    if (order) {
        playing_order = *order;
    } else {
        stop_playing();
    }
    return order.has_value();
}

void update_song_position() {
    remember_position();
    if (rewind) {
        playing_line = std::max(playing_line - 1, 0);
        pattern_break = false;  // a break that was passed backwards must not fire on some later line
    } else if (!pattern_break && playing_line < songdata.patt_len - 1) {
        ++playing_line;
    } else if (!leave_line_sequence()) {
        return;
    }

    for (int track = 1; track <= songdata.nm_tracks; ++track) end_line_state(track);
    if (restart_speed_update && !play_single_pattern && at_song_start()) {
        speed = songdata.speed;
        update_timer(songdata.tempo);
    }
}

bool at_song_start() { return playing_line == 0 && playing_order == calc_following_order(0); }

void _poll_proc() {
    const base::InterruptTrace trace("ZNKVUNIT:_poll_proc");
    const bool line_is_due = !pattern_delay && replay_ticks - last_row_tick + 1 >= speed;
    if (line_is_due || seeking() || play_single_line) {
        if (!line_tick()) return;
    } else {
        tick_within_line();
    }

    if (++extra_fine_tick_count == kTicksPerExtraFineStep) {
        extra_fine_tick_count = 0;
        extra_fine_effects();
    }
}

}  // namespace engine
