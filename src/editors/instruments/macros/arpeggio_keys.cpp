// The keys of the arpeggio rows. An interval or a fixed note is typed into a small input on its row.
#include <algorithm>
#include <string>

#include "base/settings.hpp"
#include "editors/instruments/macros/pages.hpp"
#include "editors/instruments/macros/row_keys.hpp"
#include "ui/keyboard.hpp"
#include "ui/line_editor.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/note_names.hpp"

namespace editors::macros {
namespace {

using namespace ui;
using base::colors;
using engine::kArpeggioFixedNote;
using engine::kHighestNote;

constexpr int kLargestInterval = 96;
constexpr int kInputWidth = 3;

enum class Input { interval, note };

constexpr base::tCHARSET kIntervalChars = kDecimalChars.with("+");

std::uint8_t& cell(const Editor& editor) { return editor.arpeggio().data[editor.row()]; }

// Neither kind of value steps over into the other, and none steps down to 0.
void step_cell(Editor& editor, int step) {
    const int value = cell(editor);
    const bool fixed = value >= kArpeggioFixedNote;
    const int smallest = fixed ? kArpeggioFixedNote + 1 : 1;
    const int largest = fixed ? kArpeggioFixedNote + kHighestNote : kLargestInterval;
    if (step == kForward ? value < largest : value > smallest) cell(editor) = value + step;
}

std::optional<int> parse_interval(std::string_view text) {
    if (text.starts_with('+')) text.remove_prefix(1);
    const auto is_digit = [](char c) { return kDecimalChars.contains(c); };
    if (text.empty() || !std::all_of(text.begin(), text.end(), is_digit)) return std::nullopt;
    const int interval = base::Str2Num(text, 10);
    return interval <= kLargestInterval ? std::optional(interval) : std::nullopt;
}

std::optional<int> parse_cell(std::string_view text) {
    if (const std::optional<int> interval = parse_interval(text)) return interval;
    const std::optional<int> note = workspace::parse_note(text);
    return note ? std::optional(kArpeggioFixedNote + *note) : std::nullopt;
}

std::string text_of(int value) {
    return value >= kArpeggioFixedNote ? workspace::note_names(value - kArpeggioFixedNote) : '+' + base::Num2Str(value);
}

// Asks until the text names a value, which it stores, or until Esc. Returns the key that ended the input.
Key read_cell(Editor& editor, Input input, std::string text) {
    tINPUT_STR_SETTING setting{.valid_chars = input == Input::note ? workspace::note_name_chars() : kIntervalChars,
                               .replace_initial = false,
                               .terminate_keys = {kEsc, kEnter, kUp, kDown, kTab, kShiftTab}};
    const auto [x, y] = page_cursor(editor);
    for (;;) {
        setting.cur_pos = base::length(text) + 1;
        const InputResult result =
            InputStr(text, x, y, kInputWidth, kInputWidth, colors.macro_input_bckg + colors.macro_input,
                     colors.macro_def_bckg + colors.macro_def, setting);
        if (result.keystroke == kEsc) return kEsc;

        if (const std::optional<int> value = parse_cell(result.text)) {
            cell(editor) = *value;
            return result.keystroke;
        }
        const bool lacks_letter = input == Input::note && result.text.find_first_not_of("#-") != 0;
        text = lacks_letter ? result.text : text_of(cell(editor));
        // The old value may fill the input, so typing has to replace it.
        setting.replace_initial = true;
    }
}

// How far the key that ended an input moves the cursor.
int row_step(Key key) { return key == kUp ? kBack : key == kEnter || key == kDown ? kForward : 0; }

void type_cell(Editor& editor, Input input, const std::string& text) {
    const Key key = read_cell(editor, input, text);
    if (key == kEsc) return;
    const bool interval_for_note = input == Input::note && cell(editor) < kArpeggioFixedNote;
    editor.step_row(interval_for_note ? kForward : row_step(key));
    if (key == kTab || key == kShiftTab) row_keys(editor, key);
}

}  // namespace

void arpeggio_table_keys(Editor& editor, Key key) {
    const char character = character_of(key);
    if (key == kBackspace) {
        cell(editor) = 0;
        return editor.step_row(kForward);
    }
    if (character == '+' || character == '-') step_cell(editor, character == '+' ? kForward : kBack);

    if (character == '+' && !shift_pressed()) return type_cell(editor, Input::interval, "+");
    if (!needlessly_shifted(key)) {
        if (workspace::note_letters().contains(character)) return type_cell(editor, Input::note, {character});
        if (kDecimalChars.contains(character)) return type_cell(editor, Input::interval, {'+', character});
    }
    row_keys(editor, key);
}

}  // namespace editors::macros
