/*
 * Checks a typed command against the limits of its effect and works out the nearest usable form.
 * The limits live in corrected, while correct_range decides by the entry mode whether a command
 * that had to be changed is refused or replaced.
 */
#include "editors/patterns/effect_ranges.hpp"

#include <array>

#include "engine/effect_state.hpp"
#include "workspace/entry_mode.hpp"

namespace editors {
namespace {

using namespace engine;

// The highest y of Zxy and of #xy, by x.
constexpr std::array kExtendedLimits = {1, 1, 15, 15, 15, 15, 15, 15, 15, 15, 7, 2, 15, 15, 7, 15};
constexpr std::array kFmFieldLimits = {1, 15, 3, 1, 1, 1, 1, 15, 3, 1, 1, 1, 1};

constexpr int kKeepWaveform = 0xF;

// The value 15 is let through although it is no waveform.
int waveform_or_zero(int nibble) { return nibble < kWaveformCount || nibble == kKeepWaveform ? nibble : 0; }

// A valid command is its own correction.
Command corrected(Command typed) {
    const auto [effect, param] = typed;
    const int x = typed.x();
    const int y = typed.y();
    switch (effect) {
    case Effect::set_tempo:
    case Effect::set_speed:
    case Effect::retrigger:
    case Effect::extra_fine_arpeggio: return param != 0 ? typed : command(effect, 1);
    case Effect::multi_retrigger: return param != 0 ? typed : command(effect, 1, 0);
    case Effect::set_modulator_volume:
    case Effect::set_instrument_volume:
    case Effect::set_carrier_volume:
    case Effect::set_global_volume:
    case Effect::force_instrument_volume: return param <= kFullVolume ? typed : command(effect, 0);
    case Effect::position_jump: return param < kOrderEntries ? typed : command(effect, 0);
    case Effect::set_waveform: return command(effect, waveform_or_zero(x), waveform_or_zero(y));
    // For x = 10 the limit is 7, so a y of 9 becomes 0 while x is kept.
    case Effect::extended: return y <= kExtendedLimits[x] ? typed : command(effect, x, 0);
    case Effect::extended2: return y != 0 ? typed : command(effect, x, 1);
    case Effect::set_fm_field:
        // The table ends at x = 12. A larger x falls back to parameter 1, that is x = 0 and y = 1,
        // which the table allows.
        if (x >= std::ssize(kFmFieldLimits)) return command(effect, 1);
        return y <= kFmFieldLimits[x] ? typed : command(effect, x, 1);
    default: return typed;
    }
}

}  // namespace

std::optional<Command> correct_range(Command typed) {
    if (static_cast<int>(typed.effect) >= kEffectCount) return std::nullopt;
    const Command valid = corrected(typed);
    // This comparison works because corrected returns valid input unchanged.
    if (valid != typed && workspace::types_into_input_field()) return std::nullopt;
    return valid;
}

}  // namespace editors
