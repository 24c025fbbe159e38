/*
 * Handles the keys that the three kinds of macro rows share, and offers the digit helpers that a
 * page needs for typing. A page's own handler deals with its special keys first and passes the
 * rest to row_keys(), which moves the cursor, shifts rows or calls the clipboard. Rows count from
 * 1 to kMacroRows.
 */
#include "editors/instruments/macros/row_keys.hpp"

#include <algorithm>
#include <cstdlib>

#include "editors/instruments/macros/clipboard.hpp"
#include "ui/keyboard.hpp"
#include "ui/line_editor.hpp"

namespace editors::macros {
namespace {

using namespace ui;
using engine::kMacroRows;

constexpr int kPageStep = 16;

// Calls `edit` with the range from the cursor's row to the end of its table.
template <class Edit>
void edit_rest_of_table(Editor& editor, Edit edit) {
    const auto apply = [&](auto& rows) { edit(&rows[editor.row()], rows.end()); };
    switch (editor.table()) {
    case mttFM_reg_table: return apply(editor.fm().rows);
    case mttArpeggio_table: return apply(editor.arpeggio().data);
    case mttVibrato_table: return apply(editor.vibrato().data);
    }
}

// The rows from the cursor down move by one and the last row's content is lost. On the last row
// itself nothing can shift, and the row is just cleared.
void insert_row(Editor& editor) {
    edit_rest_of_table(editor, [](auto* row, auto* end) {
        std::shift_right(row, end, 1);
        *row = {};
    });
}

void delete_row(Editor& editor) {
    // shift_left() returns the end of what it moved, which is the table's last row, so that row is
    // the one cleared. On the last row it returns the row itself, with the same result.
    edit_rest_of_table(editor, [](auto* row, auto* end) { *std::shift_left(row, end, 1) = {}; });
}

// With Shift the other tables come along.
void press_arrow(Editor& editor, int step) {
    // The step comes first, since the other tables then take over the row that it reached.
    editor.step_row(step);
    if (!shift_pressed()) return;
    for (const Table table : kTables) {
        if (table == mttFM_reg_table || editor.has(table)) editor.row(table) = editor.row();
    }
}

void press_ctrl_arrow(Editor& editor, int step) {
    if (!shift_pressed()) return editor.cross_to_table(step);
    editor.row() =
        step == kBack ? editor.header().toward_start(editor.row()) : editor.header().toward_end(editor.row());
}

}  // namespace

void row_keys(Editor& editor, Key key) {
    // Row 5 less a page of 16 would be -11 and becomes 1.
    const auto go_to_row = [&](int row) { editor.row() = std::clamp(row, 1, kMacroRows); };
    switch (key) {
    case kUp: press_arrow(editor, kBack); break;
    case kDown: press_arrow(editor, kForward); break;
    case kPgUp: go_to_row(editor.row() - kPageStep); break;
    case kPgDn: go_to_row(editor.row() + kPageStep); break;
    case kHome: go_to_row(1); break;
    case kEnd: go_to_row(kMacroRows); break;
    case kCtrlLeft: press_ctrl_arrow(editor, kBack); break;
    case kCtrlRight: press_ctrl_arrow(editor, kForward); break;
    case kTab:
    case kEnter: editor.at.field = first_field(editor.table_beside(kForward)); break;
    // The rows' field comes right after the header's last one, so this goes up into the same
    // table's header.
    case kShiftTab: --editor.at.field; break;
    case kIns: insert_row(editor); break;
    case kDel: delete_row(editor); break;
    case kCtrlC:
        copy_object(editor, shift_pressed() ? workspace::objMacroTableColumn : workspace::objMacroTableLine);
        break;
    case kCtrlV:
    case kAltP: paste_object(editor); break;
    }
}

std::optional<int> typed_digit(Key key) {
    if (!kHexChars.contains(character_of(key))) return std::nullopt;
    return base::HexDigitValue(character_of(key));
}

// Works on the magnitude, because the bits of a negative number aren't its digits. Digit 3 with
// one lower digit turns -12 hex into -32 hex. A value of 0 with -5 above it and digit 3 at the
// right gives -3.
int with_digit(int value, int lower_digits, int digit, int value_above) {
    int magnitude = std::abs(value);
    base::BitField{4 * lower_digits, 4}.set(magnitude, digit);
    return (value != 0 ? value : value_above) < 0 ? -magnitude : magnitude;
}

}  // namespace editors::macros
