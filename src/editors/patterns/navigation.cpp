/*
 * Moves the cursor over lines, fields, tracks and patterns. Its place across the screen is made of
 * two numbers: the first visible track and a position, counted from 1, within the visible tracks.
 * The helpers that move it report whether anything changed, and their callers use that answer to
 * decide whether to wrap around or go on to the next edge.
 */
#include "editors/patterns/navigation.hpp"

#include <algorithm>
#include <utility>

#include "base/settings.hpp"
#include "engine/current_song.hpp"
#include "ui/keyboard.hpp"
#include "workspace/marked_block.hpp"

namespace editors {
namespace {

using base::config;
using namespace ui;
using namespace workspace;

constexpr int kPageLines = 16;

int last_line() { return engine::songdata.patt_len - 1; }
bool wraps() { return config.cycle_pattern && !block_marking; }

// While a block is marked, Shift only says that the marking goes on.
bool shifted() { return shift_pressed() && !block_marking; }

// Both say whether the cursor moved.
bool go_to_line(int line) { return std::exchange(current_line, line) != line; }
// Compares the place before and after, so a scroll counts as a move even if the position on the
// screen is the same.
bool go_to_position(int first_track, int hpos) {
    const CursorPlace before = cursor_place();
    first_visible_track = first_track;
    pattern_hpos = hpos;
    return cursor_place() != before;
}

bool go_to_first_position() { return go_to_position(1, 1); }
bool go_to_last_position() { return go_to_position(max_first_visible_track(), max_pattern_hpos()); }

// To the same field of the next track, scrolling at the edge of the view. False at the edge of the song.
bool step_track(int step) {
    // With 4 positions per track and 20 in view, position 3 goes to 7. From 19 it would be 23, so
    // the position stays 19 and the view scrolls by one track.
    const int hpos = pattern_hpos + step * positions_per_track();
    if (hpos >= 1 && hpos <= max_pattern_hpos()) return go_to_position(first_visible_track, hpos);
    return go_to_position(std::clamp(first_visible_track + step, 1, max_first_visible_track()), pattern_hpos);
}

void wrap_around(int step) {
    if (step > 0) {
        go_to_first_position();
    } else {
        go_to_last_position();
    }
}

void step_position(int step) {
    const int field = track_in_page(pattern_hpos) + step;
    // A block consists of whole events, so the arrows then move by tracks and not by fields.
    if (block_marking) {
        step_track(step);
    } else if (field >= 0 && field < positions_per_track()) {
        pattern_hpos += step;
    } else if (step_track(step)) {
        // step_track() kept the field. With 4 positions per track this takes off 3 when going
        // right, from the last field to the next track's first, and adds 3 when going left.
        pattern_hpos -= step * (positions_per_track() - 1);
    } else if (wraps()) {
        wrap_around(step);
    }
}

void tab(int step) {
    if (step_track(step)) {
        if (!config.keep_track_pos) move_cursor_to_track(cursor_track());
    } else if (wraps()) {
        const int hpos = pattern_hpos;
        wrap_around(step);
        if (config.keep_track_pos) pattern_hpos = hpos;
    }
}

void turn_page(int step) {
    if (shifted()) return step_pattern(step);
    current_line = std::clamp(current_line + step * kPageLines, 0, last_line());
}

// Each press goes on to the next edge that the cursor has not reached yet.
void home() {
    if (!shifted()) {
        // Without Shift the line goes to its edge first and then the track. With Shift the track
        // goes first, then the line, and a third press changes the pattern.
        if (!go_to_line(0)) go_to_first_position();
    } else if (!go_to_first_position() && !go_to_line(0)) {
        current_pattern = 0;
    }
}

void end() {
    if (!shifted()) {
        if (!go_to_line(last_line())) go_to_last_position();
    } else if (!go_to_last_position() && !go_to_line(last_line())) {
        current_pattern = kLastPattern;
    }
}

void enter_pattern(int pattern, int line) {
    // Returns before the line is set, so Ctrl+Home in pattern 0 does not jump to its last line.
    if (pattern < 0 || pattern > kLastPattern) return;
    current_pattern = pattern;
    current_line = line;
}

}  // namespace

// True means that the key was recognised, even if the cursor was at an edge and could not move.
bool handle_cursor_key(Key key) {
    switch (key) {
    case kUp: line_up(); break;
    case kDown: line_down(); break;
    case kLeft: step_position(-1); break;
    case kRight: step_position(+1); break;
    case kShiftTab: tab(-1); break;
    case kTab: tab(+1); break;
    case kPgUp: turn_page(-1); break;
    case kPgDn: turn_page(+1); break;
    case kHome: home(); break;
    case kEnd: end(); break;
    case kCtrlHome: enter_pattern(current_pattern - 1, last_line()); break;
    case kCtrlEnd: enter_pattern(current_pattern + 1, 0); break;
    default: return false;
    }
    return true;
}

void line_up() {
    if (current_line > 0) {
        --current_line;
    } else if (wraps()) {
        current_line = last_line();
    }
}

void line_down() {
    if (current_line < last_line()) {
        ++current_line;
    } else if (wraps()) {
        current_line = 0;
    }
}

void feed_line() {
    if (config.linefeed) line_down();
}

// The line can be kept because all patterns share the length `patt_len`.
void step_pattern(int step) { enter_pattern(current_pattern + step, current_line); }

}  // namespace editors
