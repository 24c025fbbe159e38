// What the settings make of the keys that type values and move a cursor.
#pragma once

#include <optional>

namespace workspace {

// The steps of a cursor or a value.
inline constexpr int kBack = -1;
inline constexpr int kForward = +1;

// Where a cursor arrives that is sent to `place` among 1 to `last`. Beyond an end it comes round to the other while
// `cycle_pattern` is on, and otherwise goes nowhere.
std::optional<int> cycled(int place, int last);

// Instruments and effects are typed whole into an input field, and not digit by digit into the pattern.
bool types_into_input_field();

// The cursor walks through a value's digits before it goes on to the next line.
bool types_digits_in_turn();

// Backspace moves the cursor up, and not down as an entry does.
bool backspace_steps_back();

// F11: from one digit on each line, to the same with a cursor that wraps, to a value's digits in turn.
void cycle_entry_mode();

// The status line's letter for each of those three. Nothing for any other combination of the settings.
std::optional<char> entry_mode_letter();

}  // namespace workspace
