/*
 * Reads, steps and stores the numbers in a macro table's header. read_header_value() runs the line
 * editor on the field under the cursor, stores what was typed and returns the key that ended the
 * input; header_field_keys() and table_shape_keys() then act on such a key, starting from the
 * value just stored. Typed and stepped values both go through store(), which holds the range and
 * the fit between loop and key-off.
 */
#include "editors/instruments/macros/header_keys.hpp"

#include <algorithm>

#include "base/settings.hpp"
#include "editors/instruments/macros/clipboard.hpp"
#include "ui/keyboard.hpp"
#include "ui/line_editor.hpp"

namespace editors::macros {
namespace {

using namespace ui;
using base::colors;
using workspace::MacroHeader;

constexpr int kDigits = 2;
constexpr int kLargestValue = 0xFF;

// All that the window acts on while a header has the cursor. The line editor keeps the rest.
KeyList window_keys() {
    // A key that header_field_keys() or table_shape_keys() handles must also stand here, or it
    // never ends the input and so never reaches them from a header field.
    return {kF1,     kEsc,     kEnter, kSpace,    kTab,      kShiftTab,  kUp,           kDown,         kCtrlO, kF2,
            kCtrlF2, kF3,      kCtrlL, kCtrlS,    kCtrlM,    kCtrlEnter, kAltC,         kAltP,         kCtrlC, kCtrlV,
            kPlus,   kNumPlus, kMinus, kNumMinus, kCtrlPgUp, kCtrlPgDn,  kCtrlLBracket, kCtrlRBracket, kAlt0,  kAlt1,
            kAlt2,   kAlt3,    kAlt4,  kCtrlHome, kCtrlEnd,  kCtrlLeft,  kCtrlRight};
}

// Stepping below 0 or above 255 stays at the limit instead of wrapping. The new value is written
// first, because fit_keyoff() works on the header as it then stands.
void store(Editor& editor, Role role, int value) {
    editor.header_value(editor.table(), role) = std::clamp(value, 0, kLargestValue);
    if (role == Role::loop_begin || role == Role::loop_length || role == Role::keyoff) editor.fit_keyoff();
}

// Beside a loop a key-off steps only through the rows behind it, and up from none to the first of them.
int stepped_keyoff(const MacroHeader& header, int step) {
    // With row_after_loop() at 9, a step up from 0 gives 1, which is short of 9, so the result is
    // 9. A step down from 9 gives 8 and the key-off stays at 9, while a step down from 12 gives a
    // plain 11. If the loop runs to the last row, row_after_loop() is above 255 and the key-off
    // doesn't move.
    const int next = header.keyoff_pos + step;
    if (!header.has_loop() || next >= header.row_after_loop()) return next;
    const bool enters = step == kForward && header.row_after_loop() <= kLargestValue;
    return enters ? header.row_after_loop() : header.keyoff_pos;
}

void step_value(Editor& editor, Role role, int step) {
    store(editor, role,
          role == Role::keyoff ? stepped_keyoff(editor.header(), step)
                               : editor.header_value(editor.table(), role) + step);
}

// From a header's first field it goes to the rows of `table`.
void go_back(Editor& editor, Table table) {
    editor.at.field = editor.field().role == Role::length ? rows_field(table) : editor.at.field - 1;
}

}  // namespace

Key read_header_value(Editor& editor) {
    const Role role = editor.field().role;
    const auto [x, y] = editor.layout.value_position(editor.at.field);
    for (;;) {
        // A refused key-off brings the loop back here, and the input starts again from the stored
        // value rather than from the typed one.
        const InputResult input =
            InputStr(base::byte2hex(editor.header_value(editor.table(), role)), x, y, kDigits, kDigits,
                     colors.macro_input_bckg + colors.macro_input, colors.macro_def_bckg + colors.macro_def,
                     {.valid_chars = kHexChars, .terminate_keys = window_keys()});
        const int value = base::Str2Num(input.text, 16);
        // Esc must not be refused, so its key-off is moved out of the loop instead.
        if (role == Role::keyoff && !editor.header().allows_keyoff_at(value) && input.keystroke != kEsc) continue;
        // The value is stored whichever key ended the input, so a command such as F2 or Ctrl-C
        // finds it already in the header.
        store(editor, role, value);
        return input.keystroke;
    }
}

// Steps start from the stored value: 1F typed and then plus gives 20.
void header_field_keys(Editor& editor, Key key) {
    switch (key) {
    case kPlus:
    case kNumPlus: step_value(editor, editor.field().role, kForward); break;
    case kMinus:
    case kNumMinus: step_value(editor, editor.field().role, kBack); break;
    case kEnter:
    case kTab:
    case kDown: ++editor.at.field; break;
    // Up and Shift-Tab differ only on a header's first field, where Up goes to the rows of the
    // same table and Shift-Tab to those of the table beside it.
    case kUp: go_back(editor, editor.table()); break;
    case kShiftTab: go_back(editor, editor.table_beside(kBack)); break;
    case kCtrlLeft: editor.cross_to_table(kBack); break;
    case kCtrlRight: editor.cross_to_table(kForward); break;
    case kCtrlC: copy_object(editor, workspace::objMacroTable); break;
    case kCtrlV:
    case kAltP: paste_object(editor); break;
    }
}

// Works on editor.table(), so it doesn't matter whether the cursor is in the header or in the
// rows. Shift turns the length keys to the loop's beginning and the slot keys to the loop's
// length.
void table_shape_keys(Editor& editor, Key key) {
    const auto length_or_loop_begin = [&](int step) {
        step_value(editor, shift_pressed() ? Role::loop_begin : Role::length, step);
    };
    const auto slot_or_loop_length = [&](int step) {
        shift_pressed() ? step_value(editor, Role::loop_length, step) : editor.step_slot(step);
    };
    switch (key) {
    case kCtrlHome: length_or_loop_begin(kBack); break;
    case kCtrlEnd: length_or_loop_begin(kForward); break;
    case kCtrlPgUp: slot_or_loop_length(kBack); break;
    case kCtrlPgDn: slot_or_loop_length(kForward); break;
    }
}

}  // namespace editors::macros
