#include "editors/instruments/list/play_keys.hpp"

#include <optional>

#include "editors/instruments/commands.hpp"
#include "engine/current_song.hpp"
#include "engine/playback.hpp"
#include "engine/sequencer.hpp"
#include "workspace/views/pattern_view.hpp"

namespace editors::instrument_list {
namespace {

using namespace engine;
using namespace ui;

void resume() {
    replay_forbidden = false;
    play_status = isPlaying;
}

void play() {
    play_nosync = true;
    debug_play_mode = false;
    if (play_status == isStopped) {
        start_playing();
    } else {
        resume();
    }
}

void play_in_loop() {
    play();
    repeat_pattern = true;
}

void toggle_pause() {
    if (play_status == isPaused) {
        resume();
    } else if (play_status == isPlaying && !debug_play_mode) {
        replay_forbidden = true;
        play_status = isPaused;
    }
    debug_play_mode = false;
}

void stop() {
    if (play_status == isStopped) return reset_all_channels();
    fade_out_playback();
    stop_playing();
    workspace::refresh_views();
}

void wind(bool& direction) {
    if (play_status == isPlaying && !debug_play_mode) direction = true;
}

std::optional<int> previous_order() {
    for (int order = playing_order - 1; order >= 0; --order) {
        if (!is_order_jump(songdata.pattern_order[order])) return order;
    }
    return std::nullopt;
}

/// A jump to the first entry is where the song ends.
std::optional<int> next_order() {
    for (int order = playing_order + 1; order < kOrderEntries && songdata.pattern_order[order] != kOrderJump; ++order) {
        if (!is_order_jump(songdata.pattern_order[order])) return order;
    }
    return std::nullopt;
}

void seek(std::optional<int> order, int line) {
    if (!order || play_status == isStopped || play_single_pattern) return;
    fade_out_playback();
    calibrate_player(*order, line, {.mark_tracks = true});
}

}  // namespace

void handle_play_key(Key key) {
    switch (key) {
    case kF5: play(); break;
    case kF9: play_in_loop(); break;
    case kF6: toggle_pause(); break;
    case kF7: stop(); break;
    case kCtrlLeft: wind(engine::rewind); break;
    case kCtrlRight: wind(fast_forward); break;
    case kMinus:
    case kNumMinus: seek(previous_order(), 0); break;
    case kPlus:
    case kNumPlus: seek(next_order(), 0); break;
    case kCtrlHome: seek(previous_order(), playing_line); break;
    case kCtrlEnd: seek(next_order(), playing_line); break;
    }
}

}  // namespace editors::instrument_list
