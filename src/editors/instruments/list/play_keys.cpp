/*
 * Maps keys to the song's transport, choosing by play_status and debug_play_mode. Keys without a
 * case of their own go to handle_skip_key, but only while the song isn't stopped, and Ctrl+Enter
 * is held back.
 */
#include "editors/instruments/list/play_keys.hpp"

#include "engine/playback.hpp"
#include "engine/sequencer.hpp"
#include "engine/voice.hpp"
#include "workspace/transport.hpp"
#include "workspace/views/pattern_view.hpp"

namespace editors::instrument_list {
namespace {

using namespace engine;
using namespace ui;
using namespace workspace;

void play() {
    play_nosync = true;
    debug_play_mode = false;
    if (play_status == isStopped) {
        start_playing();
    } else {
        resume_playback();
    }
}

void play_in_loop() {
    play();
    repeat_pattern = true;
}

// Playback by steps only becomes ordinary playback.
void pause() {
    // Skips the toggle when a song is playing by steps: clearing the flag alone lets it run on.
    if (play_status != isPlaying || !debug_play_mode) toggle_pause();
    debug_play_mode = false;
}

void stop() {
    // With nothing playing, F7 still resets the channels, which silences notes sounded from the
    // list.
    if (play_status == isStopped) return reset_all_channels();
    fade_and_stop();
    refresh_views();
}

}  // namespace

void handle_play_key(Key key) {
    switch (key) {
    case kF5: play(); break;
    case kF9: play_in_loop(); break;
    case kF6: pause(); break;
    case kF7: stop(); break;
    case kCtrlLeft: start_rewind(); break;
    case kCtrlRight:
        if (!debug_play_mode) start_fast_forward();
        break;
    default:
        if (play_status != isStopped && key != kCtrlEnter) handle_skip_key(key);
    }
}

}  // namespace editors::instrument_list
