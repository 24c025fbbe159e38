/*
 * A block stretches from an anchor, set here, to the cursor, so moving the cursor resizes it.
 * `mark_start` is something else: the place where the cursor stood before the marking, to which
 * letting go of the block returns it. apply_marking_rules() has to see each key before the other
 * handlers, since it ends the marking and also resets the Alt+Q cycle.
 */
#include "editors/patterns/marking.hpp"

#include <algorithm>

#include "engine/current_song.hpp"
#include "ui/keyboard.hpp"
#include "workspace/marked_block.hpp"
#include "workspace/recorder_state.hpp"

namespace editors {
namespace {

using engine::songdata;
using namespace ui;
using namespace workspace;

const KeyList kArrows = {kLeft, kRight, kUp, kDown};

// The keys that leave the marking on: with or without Shift, only with it, and only without it. Whether plus and minus
// need Shift is the layout's business.
const KeyList kBlockKeys = {kAltF5,    kAltF6,     kAltF8,     kAltF9, kCtrlF8, kCtrlF9,
                            kCtrlLeft, kCtrlRight, kCtrlEnter, kF1,    kPlus,   kMinus};
const KeyList kShiftedBlockKeys = {kLeft, kRight,   kUp,      kDown,    kPgUp,    kPgDn, kHome,
                                   kEnd,  kShiftF5, kShiftF6, kShiftF8, kShiftF9, kEnter};
const KeyList kPlainBlockKeys = {kAltB,  kAltC,  kAltL,  kAltM,  kAltQ,     kAltV,     kCtrlB,    kCtrlC,  kCtrlD,
                                 kCtrlH, kCtrlM, kCtrlN, kCtrlR, kCtrlT,    kCtrlV,    kCtrlX,    kCtrlZ,  kF5,
                                 kF6,    kF7,    kF8,    kF9,    kCtrlPgUp, kCtrlPgDn, kNumMinus, kNumPlus};

// What the last Alt+Q marked. It outlives the call, so that the next press can go one step
// further.
enum class QuickMark { nothing, track, pattern };
QuickMark alt_q_step = QuickMark::nothing;

// The song may have shrunk since an old anchor was set.
void mark_from(int track, int line) {
    block_anchor_track = std::min<int>(track, songdata.nm_tracks);
    block_anchor_line = std::min(line, songdata.patt_len - 1);
    block_marking = true;
    leave_note_recorder();
}

void let_go_of_block() {
    end_marking();
    move_cursor_to(mark_start);
}

bool keeps_marking(Key key) {
    return key_in_list(key, kBlockKeys) || key_in_list(key, shift_pressed() ? kShiftedBlockKeys : kPlainBlockKeys);
}

}  // namespace

bool apply_marking_rules(Key key) {
    if (key != kAltQ) alt_q_step = QuickMark::nothing;

    if (block_marking) {
        if (keeps_marking(key)) return false;
        // Unlike let_go_of_block(), this does not send the cursor back to `mark_start`.
        end_marking();
    } else {
        if (note_recorder || !shift_pressed() || !key_in_list(key, kArrows)) return false;
        // The anchor is set at the cursor and the arrow is used up, so the first press marks one
        // event without moving.
        mark_start = cursor_place();
        mark_from(cursor_track(), current_line);
    }
    return true;
}

void quick_mark() {
    const int last_line = songdata.patt_len - 1;
    switch (alt_q_step) {
    case QuickMark::nothing:
        mark_start = cursor_place();
        current_line = 0;
        mark_from(cursor_track(), last_line);
        alt_q_step = QuickMark::track;
        break;
    case QuickMark::track:
        // `mark_start` is left alone here, so the third press still returns to where the first one
        // was made.
        move_cursor_to({});
        mark_from(songdata.nm_tracks, last_line);
        alt_q_step = QuickMark::pattern;
        break;
    case QuickMark::pattern:
        let_go_of_block();
        alt_q_step = QuickMark::nothing;
        break;
    }
}

void toggle_last_block() {
    if (block_marking) return let_go_of_block();
    // Saved before the cursor jumps to the old block, or letting go could not bring it back.
    mark_start = cursor_place();
    move_cursor_to(mark_end);
    mark_from(block_anchor_track, block_anchor_line);
}

}  // namespace editors
