/*
 * Runs the pattern editor: each pass of the loop polls for a key, settles its meaning, offers it
 * to a chain of handlers and then tidies the state that the key may have upset. A handler answers
 * true once it has taken the key, so the order of the chain decides which meaning wins where a key
 * has several. What no command claims goes to the piano and then to typing. The handlers share the
 * cursor, the current pattern, the marked block and the recorder's flags. The loop ends when a
 * key's outcome is `leave` or quitting is confirmed.
 */
#include "editors/patterns/pattern_editor.hpp"

#include <utility>

#include "base/settings.hpp"
#include "editors/patterns/common_keys.hpp"
#include "editors/patterns/copy_paste.hpp"
#include "editors/patterns/event_edits.hpp"
#include "editors/patterns/field_edits.hpp"
#include "editors/patterns/help_topic.hpp"
#include "editors/patterns/marking.hpp"
#include "editors/patterns/navigation.hpp"
#include "editors/patterns/pattern_list.hpp"
#include "editors/patterns/piano_entry.hpp"
#include "editors/patterns/play_keys.hpp"
#include "editors/patterns/recorder.hpp"
#include "editors/patterns/typed_entry.hpp"
#include "engine/playback.hpp"
#include "engine/sequencer.hpp"
#include "engine/song_queries.hpp"
#include "engine/tracks.hpp"
#include "tools/file_commands.hpp"
#include "tools/quit.hpp"
#include "tools/transpose.hpp"
#include "ui/keyboard.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/help.hpp"
#include "workspace/recorder_state.hpp"
#include "workspace/track_switches.hpp"
#include "workspace/transport.hpp"
#include "workspace/undo.hpp"
#include "workspace/views/pattern_view.hpp"

namespace editors {
namespace {

using base::config;
using namespace engine;
using namespace ui;
using namespace workspace;

// The previewed lines sound on through these keys. After any other, the next preview starts from silence.
const KeyList kNavigationKeys = {
    kUp,      kDown,     kLeft,     kRight,     kHome, kEnd,      kPgUp,     kPgDn, kTab,  kShiftTab,     kCtrlHome,
    kCtrlEnd, kCtrlPgUp, kCtrlPgDn, kCtrlEnter, kF1,   kLBracket, kRBracket, kAltM, kAltL, kCtrlLBracket, kCtrlRBracket,
};

// Without Num Lock the keypad gives its digits only with Shift, and then means the shifted cursor keys.
Key without_keypad_digits(Key key) {
    if (num_lock_active()) return key;
    // Shifted 8 and 2 are dropped instead of becoming arrows: `dispatch` ends on `kNoKey` as a
    // command and enters nothing.
    if (key == kNum8 || key == kNum2) return kNoKey;
    // Rebuilding the key from its scan code alone strips the digit, which leaves the cursor key.
    // Keypad 4, 5 and 6 are not in the list and pass as they are.
    return key_in_list(key, {kNum0, kNum1, kNum3, kNum7, kNum9, kNumDot}) ? make_key(scan_code_of(key)) : key;
}

// Some layouts have plus or minus on a piano key, which is a note only where a note can be entered.
Key meaning_of(Key key) {
    // While a block is being marked, plus and minus have to reach `handle_block_key`, so the piano
    // does not listen then, even in a note field.
    const bool piano_listens = config.midiboard && !block_marking && cursor_field() == Field::note;
    return without_keypad_digits(piano_listens ? key : as_punctuation_command(key));
}

// Comes before the editing and command handlers, which know some of the same keys. While the
// recorder is on, Alt+Q recalls the range instead of marking, Ctrl with an arrow changes the range
// instead of seeking, and Esc ends the recorder instead of asking to quit.
bool handle_recorder_key(Key key) {
    if (!note_recorder) return false;
    // Up and Down without Shift fall through to the switch, which refuses them, so they can still
    // move the cursor.
    if (shift_pressed() && (key == kUp || key == kDown)) {
        step_record_delay(key == kUp ? +1 : -1);
        return true;
    }
    switch (key) {
    case kCtrlLeft: move_record_range_left(); break;
    case kCtrlRight: move_record_range_right(); break;
    case kAltQ: recall_record_range(); break;
    case kEsc: leave_note_recorder(); break;
    default: return false;
    }
    return true;
}

// For edits that use up the block. The area is read before the marking ends, since afterwards
// there is no block to ask for.
void finish_block(void (*edit)(const EventArea&)) {
    edit(marked_block());
    end_marking();
}

bool handle_block_key(Key key) {
    if (!block_marking) return false;
    switch (key) {
    case kCtrlX:
        // Copy first: after the deletion the block's place holds other lines.
        copy_object(objMarkedBlock, current_pattern);
        finish_block(delete_lines);
        break;
    case kCtrlD: finish_block(delete_lines); break;
    case kCtrlB: finish_block(insert_lines); break;
    case kCtrlN: finish_block(clear_events); break;
    // Takes precedence over stepping through the patterns in `handle_command_key`. The block stays
    // marked, so the key can be pressed again to change the effects further.
    case kPlus:
    case kNumPlus: adjust_block_effects(marked_block(), +1); break;
    case kMinus:
    case kNumMinus: adjust_block_effects(marked_block(), -1); break;
    default: return false;
    }
    return true;
}

// What Ins and Del act on.
EventArea cursor_line_area() {
    // With Shift the whole line moves, otherwise just the cursor's track.
    return shift_pressed() ? whole_line(current_line) : area_at(cursor_track(), current_line);
}

void transpose_selection(tools::tTRANSPOSE_TYPE direction) {
    // Taken before the change, so that Ctrl+Z can bring back the events as they were.
    undo_snapshot();
    tools::transpose_custom_area(direction, tools::ttTransposeAllIns, current_pattern, current_pattern, selection(), 1);
}

bool handle_editing_key(Key key) {
    switch (key) {
    case kIns: insert_lines(cursor_line_area()); break;
    case kDel: delete_lines(cursor_line_area()); break;
    case kBackspace: erase_field(); break;
    case kCtrlK: enter_key_off(); break;
    case kCtrlPgUp: transpose_selection(tools::ttTransposeUp); break;
    case kCtrlPgDn: transpose_selection(tools::ttTransposeDown); break;
    case kCtrlZ: undo_restore(); break;
    // Gets here only with the recorder off; `handle_recorder_key` takes the key otherwise.
    case kAltQ: quick_mark(); break;
    case kAltB: toggle_last_block(); break;
    case kCtrlC: copy_selection(); break;
    case kAltC: copy_by_menu(); break;
    case kCtrlV: paste_object(); break;
    case kAltP: shift_pressed() ? paste_into_other_patterns() : paste_object(); break;
    case kAltV: mix_block(); break;
    case kCtrlN: break;  // it clears only a block
    default: return false;
    }
    return true;
}

// Unlike the order editor's, this key never starts the song anew. After a previewed line it steps into the next
// pattern.
void skip_ahead() {
    // With playback stopped, there is something to step on from only if a line was previewed,
    // which `debug_play_mode` tells.
    if (play_status == isStopped) {
        if (debug_play_mode) play_from_cursor(0, current_pattern + 1);
    } else if (play_single_pattern || playing_order < kOrderEntries - 1) {
        skip_to_next_order();
    }
}

bool handle_command_key(Key key) {
    // Empty if the pattern is not in the order list. The play functions accept that, and
    // `play_from` then leaves a stopped song stopped.
    const std::optional<int> order = calc_pattern_pos(current_pattern);
    switch (key) {
    case kPlus:
    case kNumPlus: step_pattern(+1); break;
    case kMinus:
    case kNumMinus: step_pattern(-1); break;
    case kLBracket:
    case kCtrlLBracket: step_current_instrument(-1); break;
    case kRBracket:
    case kCtrlRBracket: step_current_instrument(+1); break;
    case kAltM: toggle_line_marking(); break;
    case kShiftF6: play_from_cursor(current_line, current_pattern); break;
    case kAltF6: play_pattern_alone(); break;
    case kCtrlF8: play_from(key, order, current_line, Repeat::no); break;
    case kCtrlF9: play_from(key, order, current_line, Repeat::pattern); break;
    case kCtrlEnter: skip_ahead(); break;
    case kF1: Help(pattern_editor_help_topic()); break;
    case kAltF2: tools::FILE_save("q9p"); break;
    // The list counts its items from 1, `current_pattern` from 0.
    case kCtrlP: PATTERN_LIST(current_pattern + 1); break;
    case kEsc:
    case kF10: tools::QUIT_request(); break;
    default:
        // Windows are looked up first, then the play keys, then the track keys. An empty action
        // means that the key opens no window.
        const Action open_window = find_window_key(key);
        if (!open_window) return handle_play_key(key, order) || handle_track_key(key);
        open_window();
    }
    return true;
}

// What became of a key.
enum class Outcome { command, played, leave };

// Ctrl+Space switches the recorder, Shift+Space the piano if the recorder is off. What remains
// goes to `play_rest` and counts as played, so that the preview may sound on.
Outcome handle_space() {
    if (ctrl_pressed()) {
        if (shift_pressed() || alt_pressed()) return Outcome::command;
        // Playback is stopped only when the recorder is about to be switched on, not when it is
        // switched off.
        if (!note_recorder && play_status != isStopped) stop_playing();
        toggle_note_recorder();
        return Outcome::command;
    }
    if (note_recorder) {
        record_current_instrument = !alt_pressed();
    } else if (shift_pressed()) {
        config.midiboard = !config.midiboard;
        return Outcome::command;
    } else if (alt_pressed() && !config.midiboard) {
        // Without the piano, Alt+Space does nothing; with it, the key plays the line as plain
        // Space does.
        return Outcome::command;
    }
    play_rest();
    return Outcome::played;
}

// The `||` chain stops at the first handler that takes the key. A key that none took is dropped if
// `mode_key_held()` says so, and thus becomes neither a note nor typed text.
Outcome dispatch(Key key) {
    if (apply_marking_rules(key) || handle_recorder_key(key) || handle_block_key(key) || handle_cursor_key(key) ||
        handle_editing_key(key) || handle_command_key(key) || key == kNoKey || mode_key_held()) {
        return Outcome::command;
    }
    if (key == kSpace) return handle_space();
    // Has to precede the piano and the test for leaving, as both would look at the same Enter.
    if (key == kEnter && shift_pressed()) {
        toggle_fixed_notes(selection());
        return Outcome::command;
    }
    // The piano sees Enter before the editor leaves on it: with the recorder on, Enter starts the
    // recording and counts as played.
    if (play_into_pattern(key)) return Outcome::played;
    if (key == kEnter) return Outcome::leave;
    type_into_pattern(key);
    return Outcome::command;
}

// Where the cursor cannot move on, only a key's repeats are kept out: a wrong note must be open to correction.
void unlock_notes_for_new_key(Key key) {
    static Key previous = kNoKey;
    // `std::exchange` stores the new key and gives the old one, so `previous` is kept up to date
    // even while the recorder is on and the locks are left alone.
    if (std::exchange(previous, key) != key && !note_recorder) tracks.user_note_lock = {};
}

Outcome take_key(Key key) {
    unlock_notes_for_new_key(key);
    // The place before the key is kept, because the tests after `dispatch` depend on whether the
    // cursor has moved.
    const int pattern = current_pattern;
    const int line = current_line;
    const int track = cursor_track();
    const Outcome outcome = dispatch(key);

    // A played note counts like a cursor key: both leave the preview sounding. Del, for example,
    // ends it unless the song is being traced.
    const bool only_moved = outcome == Outcome::played || key_in_list(key, kNavigationKeys);
    // Stepping that has just begun in the monitor goes on in trace mode.
    if (!only_moved && !tracing) debug_play_mode = false;
    // A held key enters its note once on each line.
    if (current_pattern != pattern || current_line != line || piano_stays_on_line()) tracks.user_note_lock = {};
    // Recalling a range takes the cursor along to it.
    if (cursor_track() != track && key != kAltQ) leave_note_recorder();
    return outcome;
}

}  // namespace

void PATTERN_edit() {
    Outcome outcome = Outcome::command;
    while (outcome != Outcome::leave && !quit_program) {
        begin_editor_pass(pattern_cursor_cell);
        // Without a waiting key `outcome` keeps its last value. That cannot be `leave`, or the
        // loop would have ended.
        if (const std::optional<Key> key = poll_key()) outcome = take_key(meaning_of(*key));
        finish_pass();
    }
    // The caller sees one of two keys, whichever key it was that led to quitting.
    current_key = quit_program ? kEsc : kEnter;

    // The recorder does not outlast the editor, and neither does the playback that goes with it.
    if (note_recorder) {
        leave_note_recorder();
        stop_playing();
    }
    refresh_views();
}

}  // namespace editors
