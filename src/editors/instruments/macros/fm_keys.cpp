// The keys of the FM-register rows.
#include <algorithm>
#include <cstdlib>

#include "base/strings.hpp"
#include "editors/instruments/macros/clipboard.hpp"
#include "editors/instruments/macros/row_keys.hpp"
#include "ui/keyboard.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/entry_mode.hpp"
#include "workspace/macros/fm_columns.hpp"

namespace editors::macros {
namespace {

using namespace ui;
using namespace workspace;
using engine::tREGISTER_TABLE_DEF;
using Kind = FmField::Kind;

// The whole range of an F-number. Larger slides can only be typed.
constexpr int kLargestSteppedSlide = 1023;

constexpr int kPannedLeft = -1, kCentered = 0, kPannedRight = +1;

// The field under the cursor, for the time of one key.
class FmCell {
public:
    // Binds the field and the row once, so row_ stays the row the key was pressed on even after
    // enter() has moved the cursor. A cell serves a single key for that reason.
    explicit FmCell(Editor& editor)
        : editor_(editor), field_(fm_field_at(editor.at.fm_column)), row_(editor.fm().rows[editor.at.fm_row]) {}

    void press(Key key) {
        if (scan_code_of(key) == Scan::backslash) return toggle();
        switch (key) {
        case kLeft: return step_column(kBack);
        case kRight: return step_column(kForward);
        case kBackspace: return clear();
        case kCtrlEnter: return take_instrument(editor_, current_instrument);
        case kCtrlE: return toggle_trigger(Trigger::envelope_restart);
        case kCtrlN: return toggle_trigger(Trigger::note_retrigger);
        case kCtrlZ: return toggle_trigger(Trigger::zero_frequency);
        case kCtrlBackspace: return toggle_column();
        case kAltR: return disabled_columns().fill(false);
        case kAltS: return solo_column();
        }
        // With Ctrl held, the Alt codes stand for Ctrl+Alt, so these commands on whole columns
        // need both. Keys not returned above go on to type() and then to row_keys().
        if (ctrl_pressed()) press_with_ctrl(key);
        type(key);
        row_keys(editor_, key);
    }

private:
    int value() const { return field_.value(row_); }
    void set(int value) { field_.set(row_, value); }
    void enter(int value) {
        set(value);
        editor_.step_row(kForward);
    }

    void press_with_ctrl(Key key) {
        switch (key) {
        case kAltE: return remove_triggers(Trigger::envelope_restart);
        case kAltN: return remove_triggers(Trigger::note_retrigger);
        case kAltZ: return remove_triggers(Trigger::zero_frequency);
        case kAltC: return copy_counterpart_into(FmField::Owner::modulator);
        case kAltM: return copy_counterpart_into(FmField::Owner::carrier);
        }
    }

    void type(Key key) {
        const char character = base::to_upper(character_of(key));
        // The signs are taken before the test for Shift, because many keyboards need Shift for *
        // and +.
        if (character == '*') return invert_columns();
        if (character == '+' || character == '-') return press_sign(character == '+' ? kForward : kBack);
        if (needlessly_shifted(key)) return;
        if (field_.kind == Kind::panning) return type_panning(character);
        if (const auto digit = typed_digit(key)) type_digit(*digit);
    }

    void step_column(int step) {
        if (const auto column = cycled(editor_.at.fm_column + step, kFmColumns)) go_to_fm_column(editor_, *column);
    }

    void clear() {
        // Shift resets the whole row, its trigger and duration included, and not just the field.
        if (shift_pressed()) row_ = {};
        enter(0);
    }

    void toggle() {
        // A flag flips between 0 and 1 and the cursor goes down; panning goes left, centre, right
        // and round again on the same row.
        if (field_.kind == Kind::flag) enter(value() == 0);
        if (field_.kind == Kind::panning) set(value() == kPannedRight ? kPannedLeft : value() + 1);
    }

    bool on_sign() const { return field_.kind == Kind::slide && editor_.at.fm_column == field_.first_column; }

    void press_sign(int sign) {
        // Limits the steps and not the value: a typed slide of 2000 is not stepped up any further
        // but can still be stepped down.
        const int largest = std::min(field_.largest(), kLargestSteppedSlide);
        const int smallest = field_.is_signed() ? -largest : 0;
        if (sign == kForward ? value() < largest : value() > smallest) set(value() + sign);
        if (on_sign()) enter(sign * std::abs(value()));
    }

    void type_panning(char letter) {
        switch (letter) {
        case 'L': return enter(kPannedLeft);
        case 'C': return enter(kCentered);
        case 'R': return enter(kPannedRight);
        }
    }

    void type_digit(int digit) {
        if (field_.kind == Kind::flag || on_sign()) return;
        // How many digits lie to the right of the cursor: 1 on the first digit of a two-digit
        // field, 0 on its last.
        const int lower_digits = field_.last_column() - editor_.at.fm_column;
        // On row 1 there is none above, so the row itself is read.
        const int above = field_.value(editor_.fm().rows[std::max(1, editor_.at.fm_row - 1)]);
        const int typed = with_digit(value(), lower_digits, digit, above);
        // A digit that would leave the range is dropped without moving the cursor; a slide may be
        // negative, hence the absolute value.
        if (std::abs(typed) > field_.largest()) return;

        if (types_digits_in_turn() && lower_digits > 0) {
            set(typed);
            return step_column(kForward);
        }
        // When digits are typed in turn, the last one ends the field, and the cursor returns to
        // the first digit on the next row, past the sign of a slide. Otherwise each digit goes
        // down its own column.
        enter(typed);
        if (types_digits_in_turn())
            go_to_fm_column(editor_, field_.first_column + (field_.kind == Kind::slide ? 1 : 0));
    }

    void toggle_trigger(Trigger trigger) {
        // A row holds one trigger at a time: pressing the same key again removes it, another key
        // replaces it.
        set_trigger(row_, trigger_of(row_) == trigger ? Trigger::none : trigger);
        editor_.step_row(kForward);
    }

    void remove_triggers(Trigger trigger) {
        // Goes through all rows of the table, including those beyond its length, and leaves other
        // triggers alone.
        for (tREGISTER_TABLE_DEF& row : editor_.fm().rows) {
            if (trigger_of(row) == trigger) set_trigger(row, Trigger::none);
        }
    }

    void copy_counterpart_into(FmField::Owner owner) {
        // Works only from a column of the operator to be filled; in a carrier column Ctrl+Alt+C
        // copies nothing.
        if (field_.owner != owner) return;
        for (tREGISTER_TABLE_DEF& row : editor_.fm().rows) field_.set(row, field_.counterpart().value(row));
    }

    void toggle_column() const {
        if (field_.can_be_disabled()) disabled_columns()[field_.number] = !disabled_columns()[field_.number];
    }

    void solo_column() const {
        if (!field_.can_be_disabled()) return;
        disabled_columns().fill(true);
        // Has to follow the fill, which switches this column off too.
        disabled_columns()[field_.number] = false;
    }

    static void invert_columns() {
        for (base::StoredBool& disabled : disabled_columns()) disabled = !disabled;
    }

    Editor& editor_;
    const FmField& field_;
    tREGISTER_TABLE_DEF& row_;
};

}  // namespace

void go_to_fm_column(Editor& editor, int column) {
    MacroEditorPosition& at = editor.at;
    at.fm_column = column;
    // The scroll offset comes first because the screen column is measured from it: position 12
    // with an offset of 5 gives 8.
    at.fm_hpos = scroll_to_fm_column(column, at.fm_hpos, editor.layout.fm_text_width());
    at.fm_xpos = fm_column_position(column) - at.fm_hpos + 1;
}

void fmreg_table_keys(Editor& editor, Key key) {
    // Shift makes digits of the keypad's Home and End. Without it those are Num Lock's, and are typed.
    if (shift_pressed() && (key == kHome || key == kNum7)) return go_to_fm_column(editor, 1);
    if (shift_pressed() && (key == kEnd || key == kNum1)) return go_to_fm_column(editor, kFmColumns);
    FmCell(editor).press(key);
}

}  // namespace editors::macros
