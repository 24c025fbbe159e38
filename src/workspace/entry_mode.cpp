/*
 * Answers the editors' questions about typing from the settings and steps those settings through
 * the entry modes; nothing is cached, so a changed setting counts from the next call.
 */
#include "workspace/entry_mode.hpp"

#include "base/settings.hpp"

namespace workspace {
namespace {

using base::config;

// The values of `command_typing`.
constexpr int kInputField = 0, kOneDigit = 1, kDigitsInTurn = 2;

constexpr int kBackspaceUp = 2;

}  // namespace

std::optional<int> cycled(int place, int last) {
    if (place >= 1 && place <= last) return place;
    if (!config.cycle_pattern) return std::nullopt;
    // With `last` at 64, place 0 comes round to 64, and place 65 to 1.
    return place < 1 ? last : 1;
}

bool types_into_input_field() { return config.command_typing == kInputField; }

bool types_digits_in_turn() { return config.command_typing == kDigitsInTurn; }

bool backspace_steps_back() { return config.backspace_dir == kBackspaceUp; }

void cycle_entry_mode() {
    if (types_into_input_field()) return;
    if (config.command_typing == kOneDigit && !config.cycle_pattern) {
        config.cycle_pattern = true;
    } else {
        // The letters thus run A, F, S and back to A, and both changes here leave wrapping off.
        config.command_typing = types_digits_in_turn() ? kOneDigit : kDigitsInTurn;
        config.cycle_pattern = false;
    }
}

std::optional<char> entry_mode_letter() {
    if (config.command_typing == kOneDigit) return config.cycle_pattern ? 'F' : 'A';
    if (types_digits_in_turn() && !config.cycle_pattern) return 'S';
    return std::nullopt;
}

}  // namespace workspace
