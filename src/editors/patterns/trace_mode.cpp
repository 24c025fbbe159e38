/*
 * Runs the keyboard while a song plays, pass by pass, until playback stops, a key leaves or the
 * program quits. PATTERN_trace saves the editors' cursors and then repeats run_pass, which lets
 * the views follow the music, takes at most one key and reports through Next whether to go on.
 * With the recorder on, a key goes to record_played_notes first and to handle_key after it. The
 * saved position comes back only for keys that return to the editor; otherwise the cursors stay
 * where the music took them.
 */
#include "editors/patterns/trace_mode.hpp"

#include "editors/patterns/common_keys.hpp"
#include "editors/patterns/pattern_list.hpp"
#include "editors/patterns/recorder.hpp"
#include "engine/current_song.hpp"
#include "engine/playback.hpp"
#include "engine/sequencer.hpp"
#include "tools/nuke.hpp"
#include "tools/quit.hpp"
#include "ui/cursor.hpp"
#include "ui/keyboard.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/help.hpp"
#include "workspace/order_cursor.hpp"
#include "workspace/recorder_state.hpp"
#include "workspace/track_switches.hpp"
#include "workspace/transport.hpp"
#include "workspace/views/pattern_view.hpp"
#include "workspace/views/trace_view.hpp"

namespace editors {
namespace {

using namespace engine;
using namespace ui;
using namespace workspace;

// Where the editors' cursors were before playback took them along.
struct EditorPosition {
    // The initialisers read the live cursors, so an object must be built before the first
    // trace_update_proc moves them.
    int order_page = pattern_order_page;
    int order_hpos = pattern_order_hpos;
    int order_vpos = pattern_order_vpos;
    int pattern = current_pattern;
    int line = current_line;
    int hpos = pattern_hpos;

    void restore() const {
        pattern_order_page = order_page;
        pattern_order_hpos = order_hpos;
        pattern_order_vpos = order_vpos;
        current_pattern = pattern;
        // The first visible track is read now and not saved, so tracks scrolled during the trace
        // stay scrolled.
        move_cursor_to({first_visible_track, hpos, line});
    }
};

// Both stay_here and return_to_editor end the loop; they differ in whether EditorPosition::restore
// runs afterwards.
enum class Next { go_on, stay_here, return_to_editor };

// Space would otherwise step the song on from within a window.
void pause_debug_play() {
    if (!debug_play_mode) return;
    debug_play_mode = false;
    pause_playback();
    refresh_views();
}

template <class Open>
void open_window(Open open) {
    pause_debug_play();
    open();
    keyboard_reset_buffer();
}

void play_on(Key key) {
    // A paused single pattern is merely resumed, with stepping left as it was. In every other case
    // the key ends stepping and goes through apply_nosync_rule before playback resumes.
    if (!play_single_pattern || play_status != isPaused) {
        debug_play_mode = false;
        apply_nosync_rule(key);
    }
    resume_playback();
}

void play_in_steps() {
    // Set before resuming, so that the replay, which runs off the timer, gets no chance to play on
    // freely in between.
    debug_play_mode = true;
    resume_playback();
}

// The first F6 only ends stepping.
void pause_or_resume() {
    if (!debug_play_mode || play_status == isPaused) toggle_pause();
    debug_play_mode = false;
}

void handle_space() {
    if (ctrl_pressed()) {
        // Tested before the toggle, while note_recorder still tells that the recorder is about to
        // be switched on: a song that was being stepped is stopped first.
        if (!note_recorder && debug_play_mode) {
            debug_play_mode = false;
            stop_playing();
        }
        toggle_note_recorder();
    } else if (note_recorder) {
        // Plain Space turns this on and Alt with Space turns it off, so pressing the same key
        // twice changes nothing.
        record_current_instrument = !alt_pressed();
    } else if (play_status == isPaused) {
        play_in_steps();
    }
}

bool plays_freely() { return play_status == isPlaying && !debug_play_mode; }

// Up and Down.
void wind(bool& direction, int delay_step) {
    if (shift_pressed()) {
        if (note_recorder) step_record_delay(delay_step);
    } else if (note_recorder || plays_freely()) {
        // The flag is engine::rewind or fast_forward. While either is set, timer_poll_proc runs
        // the replay at every interrupt instead of waiting for the next due tick.
        direction = true;
    }
}

void scroll_tracks(int step) {
    if (!note_recorder) step_cursor_track(step);
}

bool handle_transport_key(Key key) {
    switch (key) {
    case kF5:
    case kShiftF5:
    case kAltF5: play_on(key); break;
    case kF8:
    case kShiftF8:
    case kAltF8:
        repeat_pattern = false;
        play_on(key);
        break;
    case kF9:
    case kShiftF9:
    case kAltF9:
        repeat_pattern = true;
        play_on(key);
        break;
    case kF6: pause_or_resume(); break;
    case kShiftF6:
        leave_note_recorder();
        play_in_steps();
        break;
    case kSpace: handle_space(); break;
    // The namespace is spelled out because the C library has a rewind of its own.
    case kUp: wind(engine::rewind, +1); break;
    case kDown: wind(fast_forward, -1); break;
    // Or-ed in, so that the key can raise the flag but never lowers one that is already up.
    case kCtrlLeft: engine::rewind |= note_recorder && plays_freely(); break;
    case kCtrlRight: fast_forward |= note_recorder && plays_freely(); break;
    // The result tells handle_key whether the key was used up, or should be tried as a track key
    // and then as a window key.
    default: return handle_skip_key(key);
    }
    return true;
}

// The list is about the pattern that the editor will return to, not the one that is passing by.
void choose_editor_pattern(EditorPosition& editor) {
    // The list counts from 1 and the editor from 0: pattern 4 opens it at 5, and leaving it at 8
    // stores 7. Only the saved position changes, so the choice takes effect when Esc or F7
    // restores it, and is dropped by Enter.
    PATTERN_LIST(editor.pattern + 1);
    editor.pattern = pattern_list_pos - 1;
}

Next handle_key(Key key, EditorPosition& editor) {
    switch (key) {
    // Shift with Esc leaves the cursors at the playing position, but not with the recorder on,
    // where Esc goes back either way.
    case kEsc: return shift_pressed() && !note_recorder ? Next::stay_here : Next::return_to_editor;
    case kEnter: pause_playback(); return Next::stay_here;
    case kF7: fade_and_stop(); return Next::return_to_editor;
    case kF10: tools::QUIT_request(); break;
    case kTab:
    case kRight: scroll_tracks(+1); break;
    case kShiftTab:
    case kLeft: scroll_tracks(-1); break;
    case kCtrlLBracket: step_current_instrument(-1); break;
    case kCtrlRBracket: step_current_instrument(+1); break;
    case kAltM: toggle_line_marking(); break;
    case kCtrlA:
    case kF4: tools::NUKE(); break;
    case kF1: open_window([] { Help(note_recorder ? "note_recorder" : "general"); }); break;
    case kCtrlP: open_window([&] { choose_editor_pattern(editor); }); break;
    default:
        if (handle_transport_key(key) || handle_track_key(key)) break;
        if (const Action open = find_window_key(key)) open_window(open);
    }
    return Next::go_on;
}

Next run_pass(EditorPosition& editor) {
    trace_update_proc();
    watch_monitor_keys();

    Next next = Next::go_on;
    // Taken after trace_update_proc, so that only a column change made by the key itself makes the
    // pass leave the recorder.
    const int hpos = pattern_hpos;
    if (const std::optional<Key> key = poll_key()) {
        if (note_recorder) record_played_notes(*key);
        // The recorder needs the keys as they were pressed, so the translation into punctuation
        // commands is left out while it is on.
        next = handle_key(note_recorder ? *key : as_punctuation_command(*key), editor);
        refresh_views();
    }
    if (pattern_hpos != hpos) leave_note_recorder();
    finish_pass();
    return next;
}

}  // namespace

void PATTERN_trace() {
    tracing = play_status != isStopped;
    if (!tracing) return;
    EditorPosition editor;
    forget_traced_position();
    HideCursor();
    freeze_block_corner();

    Next next = Next::go_on;
    while (next == Next::go_on && play_status != isStopped && !quit_program) next = run_pass(editor);
    // A quit skips all of the tidying below, including the return of the cursors.
    if (quit_program) return;

    ShowCursor();
    tracing = false;
    debug_play_mode = false;
    // After a stop the recorder stays ready for the next take.
    if (play_status != isStopped) leave_note_recorder();
    // When the song ends by itself, next is still go_on and the cursors stay at the last traced
    // place.
    if (next == Next::return_to_editor) editor.restore();
    refresh_views();
}

}  // namespace editors
