// The vocabulary of the two effect columns: the 48 commands, the sub-commands of Z, & and #, and the letters and names
// under which they are shown. The numbers are stored in song files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/bit_field.hpp"

namespace engine {

// A stored code may be any byte; those from kEffectCount on do nothing.
enum class Effect : std::uint8_t {
    arpeggio,                           // 0, and the empty slot when the parameter is 0
    slide_up,                           // 1
    slide_down,                         // 2
    tone_portamento,                    // 3
    vibrato,                            // 4
    tone_portamento_volume_slide,       // 5
    vibrato_volume_slide,               // 6
    fine_slide_up,                      // 7
    fine_slide_down,                    // 8
    set_modulator_volume,               // 9
    volume_slide,                       // A
    position_jump,                      // B
    set_instrument_volume,              // C
    pattern_break,                      // D
    set_tempo,                          // E
    set_speed,                          // F
    tone_portamento_fine_volume_slide,  // G
    vibrato_fine_volume_slide,          // H
    set_carrier_volume,                 // I
    set_waveform,                       // J
    fine_volume_slide,                  // K
    retrigger,                          // L
    tremolo,                            // M
    tremor,                             // N
    arpeggio_volume_slide,              // O
    arpeggio_fine_volume_slide,         // P
    multi_retrigger,                    // Q
    slide_up_volume_slide,              // R
    slide_down_volume_slide,            // S
    fine_slide_up_volume_slide,         // T
    fine_slide_down_volume_slide,       // U
    slide_up_fine_volume_slide,         // V
    slide_down_fine_volume_slide,       // W
    fine_slide_up_fine_volume_slide,    // X
    fine_slide_down_fine_volume_slide,  // Y
    extended,                           // Z, see Extended
    extended2,                          // &, see Extended2
    set_global_volume,                  // %
    swap_arpeggio_table,                // !
    swap_vibrato_table,                 // @
    force_instrument_volume,            // =
    set_fm_field,                       // #, see FmField
    extra_fine_arpeggio,                // $
    extra_fine_vibrato,                 // ~
    extra_fine_tremolo,                 // ^
    set_custom_speed_table,             // `
    global_slide_up,                    // >
    global_slide_down,                  // <
};

inline constexpr int kEffectCount = 48;

// A nibble of Jxy from this value on leaves its operator as it is.
inline constexpr int kWaveformCount = 8;

// Zxy, by x.
enum class Extended : std::uint8_t {
    tremolo_depth,
    vibrato_depth,
    modulator_attack,
    modulator_decay,
    modulator_sustain,
    modulator_release,
    carrier_attack,
    carrier_decay,
    carrier_sustain,
    carrier_release,
    feedback,
    panning,
    pattern_loop,
    recursive_pattern_loop,
    switches,   // ZEy, see Switch
    switches2,  // ZFy, see Switch
};

// ZEy and ZFy, by their whole parameter.
enum class Switch : std::uint8_t {
    keyoff_loop_off = 0xE0,
    keyoff_loop_on,
    portamento_restart_off,
    portamento_restart_on,
    restart_envelope,
    volume_lock_4op_off,
    volume_lock_4op_on,
    tempo_slide,  // turns > and < of the other column into a change of the playback speed

    release_sound = 0xF0,
    reset_volume,
    volume_lock_on,
    volume_lock_off,
    peak_lock_on,
    peak_lock_off,
    slide_modulator,
    slide_carrier,
    slide_default,
    panning_lock_on,
    panning_lock_off,
    vibrato_off,
    tremolo_off,
    force_fine,        // for a vibrato or a global slide in the other column
    force_extra_fine,  // for a tremolo or a global slide in the other column
    no_macro_restart,
};

// &xy, by x.
enum class Extended2 : std::uint8_t {
    pattern_delay_ticks,
    pattern_delay_lines,
    note_delay,
    note_cut,
    fine_tune_up,
    fine_tune_down,
    global_volume_up,
    global_volume_down,
    fine_global_volume_up,
    fine_global_volume_down,
    extra_fine_global_volume_up,
    extra_fine_global_volume_down,
    extra_fine_volume_up,
    extra_fine_volume_down,
    extra_fine_slide_up,
    extra_fine_slide_down,
};

// #xy, by x.
enum class FmField : std::uint8_t {
    connection,
    modulator_multiplier,
    modulator_ksl,
    modulator_tremolo,
    modulator_vibrato,
    modulator_ksr,
    modulator_env_type,
    carrier_multiplier,
    carrier_ksl,
    carrier_tremolo,
    carrier_vibrato,
    carrier_ksr,
    carrier_env_type,
};

// The content of one effect column. The parameter is read whole or as the two nibbles x and y.
struct Command {
    Effect effect;
    std::uint8_t param;

    constexpr int x() const { return base::high_nibble(param); }
    constexpr int y() const { return base::low_nibble(param); }
    constexpr bool empty() const { return effect == Effect::arpeggio && param == 0; }

    constexpr bool is(Extended sub) const { return effect == Effect::extended && x() == static_cast<int>(sub); }
    constexpr bool is(Extended2 sub) const { return effect == Effect::extended2 && x() == static_cast<int>(sub); }
    constexpr bool is(Switch sub) const { return effect == Effect::extended && param == static_cast<int>(sub); }

    friend constexpr bool operator==(Command, Command) = default;
};

// These keep the low byte of a parameter and the low four bits of a nibble.
constexpr Command command(Effect effect, int param) { return {effect, static_cast<std::uint8_t>(param)}; }
constexpr Command command(Effect effect, int x, int y) { return command(effect, base::from_nibbles(x, y)); }
constexpr Command command(Extended sub, int y) { return command(Effect::extended, static_cast<int>(sub), y); }
constexpr Command command(Extended2 sub, int y) { return command(Effect::extended2, static_cast<int>(sub), y); }
constexpr Command command(FmField sub, int y) { return command(Effect::set_fm_field, static_cast<int>(sub), y); }
constexpr Command command(Switch sub) { return command(Effect::extended, static_cast<int>(sub)); }

// By effect code.
inline constexpr std::string_view effect_letters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ&%!@=#$~^`><";
static_assert(effect_letters.size() == kEffectCount && static_cast<int>(Effect::global_slide_down) == kEffectCount - 1);

// '?' for a code that is no command.
char effect_letter(Effect effect);

// The command that a typed character stands for, in either case.
std::optional<Effect> effect_code_of_letter(char letter);

// The eight characters under which the channel monitor shows a command; blanks for none. `other` is the effect in the
// other column of the same event.
std::string effect_monitor_name(Command command, Effect other);

}  // namespace engine
