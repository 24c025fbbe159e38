// The keys of the vibrato rows.
#include <algorithm>
#include <cstdlib>

#include "editors/instruments/macros/row_keys.hpp"
#include "workspace/entry_mode.hpp"

namespace editors::macros {
namespace {

using namespace ui;
using workspace::types_digits_in_turn;

// The same limit on both sides lets any offset change its sign, and 7F still fits the two digits.
constexpr int kLargestOffset = 127;

// The places of `vib_digit`.
constexpr int kSign = 1, kHighDigit = 2, kLowDigit = 3;

int offset(const Editor& editor) { return editor.vibrato().data[editor.row()]; }

void set_offset(Editor& editor, int value) {
    // Clamped before the cast, which would otherwise wrap: F typed as the high digit of 12 hex
    // makes F2, or 242, and is stored as 127.
    editor.vibrato().data[editor.row()] = static_cast<std::int8_t>(std::clamp(value, -kLargestOffset, kLargestOffset));
}

void enter_offset(Editor& editor, int value) {
    set_offset(editor, value);
    editor.step_row(kForward);
}

// On the sign's place the key sets the sign and goes to the next row, so plus turns -5 into 5. On
// a digit it adds or subtracts one and stays, so plus turns -5 into -4.
void press_sign(Editor& editor, int sign) {
    if (editor.at.vib_digit == kSign) return enter_offset(editor, sign * std::abs(offset(editor)));
    set_offset(editor, offset(editor) + sign);
}

void type_digit(Editor& editor, int digit) {
    int& place = editor.at.vib_digit;
    if (place == kSign) return;
    // Row 1 has none above it and looks at itself, so a zero there becomes positive.
    const int above = editor.vibrato().data[std::max(1, editor.row() - 1)];
    set_offset(editor, with_digit(offset(editor), kLowDigit - place, digit, above));

    // Must come before the place changes: typing in turn goes from the high digit to the low one
    // and then to the next row's high digit. Otherwise each digit moves down a row and keeps its
    // place.
    if (!types_digits_in_turn() || place == kLowDigit) editor.step_row(kForward);
    if (types_digits_in_turn()) place = place == kHighDigit ? kLowDigit : kHighDigit;
}

}  // namespace

void vibrato_table_keys(Editor& editor, Key key) {
    int& place = editor.at.vib_digit;
    switch (key) {
    case kLeft: place = place == kSign ? kLowDigit : place - 1; return;
    case kRight: place = place == kLowDigit ? kSign : place + 1; return;
    case kBackspace: return enter_offset(editor, 0);
    }
    if (character_of(key) == '+') return press_sign(editor, kForward);
    if (character_of(key) == '-') return press_sign(editor, kBack);
    if (const auto digit = typed_digit(key)) return type_digit(editor, *digit);
    row_keys(editor, key);
}

}  // namespace editors::macros
