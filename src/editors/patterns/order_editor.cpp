/*
 * Edits the song's pattern order in its own key loop until Enter is pressed or the program quits.
 * Each key is offered to the cursor keys, then to the editing keys, then to the commands, and the
 * first that takes it ends the search. Edits go straight into the song's list through
 * cursor_value(), with no working copy. An entry holds either a pattern number or, from
 * `kOrderJump` on, a jump whose target is the value less `kOrderJump`.
 */
#include "editors/patterns/order_editor.hpp"

#include <algorithm>

#include "base/scope.hpp"
#include "base/settings.hpp"
#include "editors/patterns/common_keys.hpp"
#include "editors/patterns/pattern_list.hpp"
#include "editors/patterns/play_keys.hpp"
#include "engine/song_queries.hpp"
#include "tools/file_commands.hpp"
#include "tools/quit.hpp"
#include "tools/song_variables.hpp"
#include "ui/keyboard.hpp"
#include "ui/line_editor.hpp"
#include "workspace/copy_menu.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/entry_mode.hpp"
#include "workspace/help.hpp"
#include "workspace/track_switches.hpp"
#include "workspace/transport.hpp"
#include "workspace/views/order_view.hpp"
#include "workspace/views/pattern_view.hpp"

namespace editors {
namespace {

using base::colors;
using namespace engine;
using namespace ui;
using namespace workspace;

constexpr int kLastEntry = kOrderEntries - 1;
constexpr int kPageColumns = 8;
// The jump to the last entry; no greater value names anything in the list.
constexpr int kHighestValue = kOrderJump + kLastEntry;

// A reference and not a copy, so whatever is assigned to it changes the song at once.
auto& order_list = songdata.pattern_order;
int copy_menu_pos = objPatternDef;

// The reference stays with the entry that the cursor was on at the call; after a move it has to be
// fetched again.
std::uint8_t& cursor_value() { return order_list[order_cursor_entry()]; }

// Stays put rather than leave the list.
void step_cursor(int entries) {
    const int entry = order_cursor_entry() + entries;
    if (entry >= 0 && entry <= kLastEntry) move_order_cursor_to(entry);
}

// Once the box can scroll no further, the cursor goes to the end of the list.
void turn_page(int step) {
    // If clamping gives back the current page, the box is already at its limit in that direction.
    const int page = std::clamp(pattern_order_page + step * kPageColumns, 0, max_order_page());
    if (page == pattern_order_page) move_order_cursor_to(step > 0 ? kLastEntry : 0);
    pattern_order_page = page;
}

bool handle_cursor_key(Key key) {
    switch (key) {
    case kLeft: step_cursor(-kOrderRows); break;
    case kRight: step_cursor(+kOrderRows); break;
    case kUp:
    case kShiftTab: step_cursor(-1); break;
    case kDown:
    case kTab: step_cursor(+1); break;
    case kPgUp: turn_page(-1); break;
    case kPgDn: turn_page(+1); break;
    case kHome: move_order_cursor_to(0); break;
    case kEnd: move_order_cursor_to(kLastEntry); break;
    default: return false;
    }
    return true;
}

void type_value(char first_digit) {
    // Stays set for as long as the field is open and is put back on every way out, Esc included.
    const base::ScopedValue typing(order_input_active, true);
    const Point at = order_cursor_cell();
    const tINPUT_STR_SETTING setting{.valid_chars = kHexChars,
                                     .max_num = kHighestValue,
                                     .cur_pos = 2,
                                     .replace_initial = false,
                                     .terminate_keys = {kEsc, kEnter, kUp, kDown, kTab, kShiftTab}};
    // On entry 5 this is `kOrderJump` + 5.
    const int jump_to_itself = kOrderJump + order_cursor_entry();

    // A jump to the entry itself leads nowhere, so the field stays open for another value; what was typed is kept.
    InputResult input{.text = {first_digit}};
    do {
        input = InputStr(input.text, at.x, at.y, 2, 2, colors.order_input_bckg + colors.order_input,
                         colors.order_input_warn + colors.order_input, setting);
        // Leaves before this round's text is written to the list, and without moving the cursor.
        if (input.keystroke == kEsc) return;
        cursor_value() = base::Str2Num(input.text, 16);
    } while (cursor_value() == jump_to_itself);

    // Enter acts like Down, and the other closing keys make their usual move, so values can be
    // typed one after another.
    handle_cursor_key(input.keystroke == kEnter ? kDown : input.keystroke);
}

// A pattern stays a pattern and a jump a jump, except that the first entry of an empty song becomes pattern 0.
void step_value(int step) {
    std::uint8_t& value = cursor_value();
    // Worked out as an int: in a byte 0 - 1 would become 255, and the test for less than zero
    // could never fail.
    const int stepped = value + step;
    // Has to come before the general case, which refuses any step from a jump to a pattern.
    if (step > 0 && value == kOrderJump && order_cursor_entry() == 0) {
        value = 0;
    } else if (stepped >= 0 && stepped <= kHighestValue && is_order_jump(stepped) == is_order_jump(value)) {
        value = stepped;
    }
}

void set_value(int value, int step) {
    // Written before the step, which changes the entry that cursor_value() refers to. On the last
    // entry a step forward does nothing, but the value is still stored.
    cursor_value() = value;
    step_cursor(step);
}

// Makes the entry a jump to the one after it: on entry 5 the target is 6. On the last entry the
// remainder is 0, so the jump leads to the start of the list.
void skip_entry() { set_value(kOrderJump + (order_cursor_entry() + 1) % kOrderEntries, +1); }

// Jumps keep their targets: they name entries, not what stood in them.
void insert_entry() {
    // The list has a fixed size, so its last entry drops out. The freed place becomes pattern 0.
    std::shift_right(order_list.begin() + order_cursor_entry(), order_list.end(), 1);
    cursor_value() = 0;
}

void delete_entry() {
    std::shift_left(order_list.begin() + order_cursor_entry(), order_list.end(), 1);
    // The shift leaves the last place without a new value, so it is filled with a jump to entry 0.
    order_list.back() = kOrderJump;
}

void copy_object(tCOPY_OBJECT type) {
    clipboard.object_type = type;
    if (type == objPatternTable) {
        clipboard.pattern_order = order_list;
    } else {
        // A single entry uses slot 0 of the clipboard's list, and `object_type` tells the two uses
        // apart when pasting.
        clipboard.pattern_order[0] = cursor_value();
    }
}

void copy_by_menu() {
    const std::optional<tCOPY_OBJECT> type = choose_copy_object({objPatternDef, objPatternTable}, copy_menu_pos);
    if (type) copy_object(*type);
}

void paste_object() {
    // The cursor moves on, so pasting repeatedly fills entry after entry. Clipboard contents of
    // any type but these two are ignored.
    if (clipboard.object_type == objPatternDef) set_value(clipboard.pattern_order[0], +1);
    if (clipboard.object_type == objPatternTable) order_list = clipboard.pattern_order;
}

bool handle_editing_key(Key key) {
    switch (key) {
    case kMinus:
    case kNumMinus: step_value(-1); break;
    case kPlus:
    case kNumPlus: step_value(+1); break;
    case kSpace:
        // Space without Ctrl is used up and does nothing.
        if (ctrl_pressed()) skip_entry();
        break;
    // The emptied entry becomes a jump to entry 0.
    case kBackspace: set_value(kOrderJump, backspace_steps_back() ? -1 : +1); break;
    case kIns: insert_entry(); break;
    case kDel: delete_entry(); break;
    case kCtrlC: copy_object(objPatternDef); break;
    case kAltC: copy_by_menu(); break;
    case kCtrlV:
    case kAltP: paste_object(); break;
    default:
        // A hex digit opens the entry field with itself as the first character; any other key is
        // left to the command keys.
        if (!kHexChars.contains(character_of(key))) return false;
        type_value(character_of(key));
    }
    return true;
}

// The cursor's entry, if it holds a pattern that the song ever plays.
std::optional<int> playable_entry() {
    // Jumps are sorted out first, so calc_pattern_pos() is asked only about pattern numbers.
    if (is_order_jump(cursor_value()) || !calc_pattern_pos(cursor_value())) return std::nullopt;
    return order_cursor_entry();
}

void handle_command_key(Key key) {
    switch (key) {
    case kShiftF6: step_through(playable_entry(), 0); break;
    case kCtrlEnter: skip_to_next_order(); break;
    case kAltM: toggle_line_marking(); break;
    case kF1: Help("pattern_order"); break;
    case kCtrlL:
    case kF3: tools::FILE_open(tools::kModuleMasks); break;
    case kShiftF3: break;  // there is no quick load here
    case kCtrlF: tools::SONG_VARIABLES(); break;
    case kCtrlP: PATTERN_LIST(current_pattern + 1); break;
    case kEsc:
    case kF10: tools::QUIT_request(); break;
    default:
        // Playing and track keys come before the keys that open windows; a key that none of them
        // knows has no effect.
        if (handle_play_key(key, playable_entry()) || handle_track_key(key)) break;
        if (const Action open_window = find_window_key(key)) open_window();
    }
}

void take_key(Key key) {
    if (!handle_cursor_key(key) && !handle_editing_key(key)) handle_command_key(key);
    // One check after each key covers every way of changing the list. It only ever clears the
    // flag, so undoing an edit by hand does not set it again.
    if (calc_order_crc() != order_crc) song_untouched = false;
}

}  // namespace

void PATTERN_ORDER_edit() {
    Key key = kNoKey;
    // Only an Enter read in this loop ends the editor. One that closes the entry field is read in
    // type_value(), and `key` still holds the digit that opened it.
    while (key != kEnter && !quit_program) {
        begin_editor_pass(order_cursor_cell);
        // Keys are fetched only when one is waiting, so a pass without input still gets to
        // finish_pass().
        if (keypressed()) {
            key = as_punctuation_command(getkey());
            take_key(key);
        }
        finish_pass();
    }
    // Leaves kEsc when the program is quitting, whatever key was pressed last.
    current_key = quit_program ? kEsc : kEnter;
    PATTERN_ORDER_page_refresh();
}

}  // namespace editors
