#include "workspace/transport.hpp"

#include <optional>

#include "base/settings.hpp"
#include "engine/playback.hpp"
#include "engine/sequencer.hpp"
#include "engine/song_queries.hpp"
#include "workspace/pattern_cursor.hpp"

namespace workspace {
namespace {

using namespace engine;
using namespace ui;

// The pattern entry before (-1) or after (+1) the one being played. Jumps are passed over, not followed, and the end
// mark is as far as the song goes. A pattern that is played alone has no neighbours.
std::optional<int> neighbouring_order(int step) {
    if (play_single_pattern) return std::nullopt;
    for (int order = playing_order + step; order >= 0 && order < kOrderEntries; order += step) {
        const int entry = songdata.pattern_order[order];
        if (!is_order_jump(entry)) return order;
        if (entry == kOrderJump && step > 0) break;
    }
    return std::nullopt;
}

// Fades out and goes on at a line of an order entry. Without an entry the song plays on as it is.
void fade_and_seek(std::optional<int> order, int line = 0) {
    // Only a seek brings the volume back, so there is no fade without one.
    if (!order || !calc_following_order(0)) return;
    fade_out_playback();
    calibrate_player(*order, line, {.mark_tracks = true});
}

}  // namespace

bool channels_in_use() { return play_status != isStopped || debug_play_mode; }

void start_pattern_alone() {
    start_pattern = current_pattern;
    play_single_pattern = true;
    play_nosync = true;
    start_playing();
}

void pause_playback() {
    replay_forbidden = true;
    play_status = isPaused;
}

void resume_playback() {
    replay_forbidden = false;
    play_status = isPlaying;
}

void toggle_pause() {
    if (play_status == isPlaying) {
        pause_playback();
    } else if (play_status == isPaused) {
        resume_playback();
    }
}

void fade_and_stop() {
    fade_out_playback();
    debug_play_mode = false;
    stop_playing();
}

void apply_nosync_rule(Key key) {
    const bool plain = key == kF5 || key == kF8 || key == kF9;
    const bool with_alt = key == kAltF5 || key == kAltF8 || key == kAltF9;
    if (base::config.nosync_by_default ? plain : with_alt) play_nosync = true;
}

void skip_to_next_order() {
    if (play_single_pattern) {
        playing_line = 0;
        return;
    }
    const bool has_next = play_status != isStopped && playing_order < kOrderEntries - 1;
    fade_and_seek(calc_following_order(has_next ? playing_order + 1 : 0));
}

bool handle_skip_key(Key key) {
    switch (key) {
    case kMinus:
    case kNumMinus: fade_and_seek(neighbouring_order(-1)); break;
    case kPlus:
    case kNumPlus: fade_and_seek(neighbouring_order(+1)); break;
    case kCtrlHome: fade_and_seek(neighbouring_order(-1), playing_line); break;
    case kCtrlEnd: fade_and_seek(neighbouring_order(+1), playing_line); break;
    case kCtrlEnter: skip_to_next_order(); break;
    default: return false;
    }
    return true;
}

void start_rewind() {
    if (play_status == isPlaying && !debug_play_mode) engine::rewind = true;
}

void start_fast_forward() {
    if (play_status == isPlaying) fast_forward = true;
}

}  // namespace workspace
