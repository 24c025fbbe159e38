/*
 * Turns an effect command into the short text that the channel monitor shows, and converts between
 * effect codes and typed letters. `effect_monitor_name` gets its text from `name_of`, which picks
 * a table by the effect and hands the Z commands on to `extended_name`. The tables are indexed by
 * the stored numbers, so their rows have to follow the order of the enums. A command without a
 * name gives an empty text, which is padded to blanks.
 */
#include "engine/effects.hpp"

#include <iterator>

#include "base/strings.hpp"

namespace engine {
namespace {

// Glyphs of the screen font, as macros so that they join the literals around them.
#define UP "\x18"
#define DOWN "\x19"
#define FINE_UP "\x12"
#define FINE_DOWN "\x17"
#define EXTRA "\x0C"
#define NOTE "\x0D"
// Escapes are read before neighbouring literals are joined, so the C in TO "C" stays a letter.
// Within one literal it would count as a further hex digit of the glyph's code.
#define TO "\x1A"
#define FOUR_OP "\x04\x03"

// A command that includes a volume slide has a second name, for a slide downwards.
struct Names {
    std::string_view plain;
    std::string_view down = {};
};

constexpr Names kEffectNames[] = {
    {"Arpeggio"},
    {"Porta" UP},
    {"Porta" DOWN},
    {"Porta" NOTE},
    {"Vibrato"},
    {"Por" NOTE "VSl" UP, "Por" NOTE "VSl" DOWN},
    {"VibrVSl" UP, "VibrVSl" DOWN},
    {"Porta" FINE_UP},
    {"Porta" FINE_DOWN},
    {"SetMVol"},
    {"VolSld" UP, "VolSld" DOWN},
    {"PosJump"},
    {"SetVol"},
    {"PatBreak"},
    {"SetTempo"},
    {"SetSpeed"},
    {"Por" NOTE "VSl" FINE_UP, "Por" NOTE "VSl" FINE_DOWN},
    {"VibrVSl" FINE_UP, "VibrVSl" FINE_DOWN},
    {"SetCVol"},
    {"SetWform"},
    {"VolSld" FINE_UP, "VolSld" FINE_DOWN},
    {"Retrig" NOTE},
    {"Tremolo"},
    {"Tremor"},
    {"ArpgVSl" UP, "ArpgVSl" DOWN},
    {"ArpgVSl" FINE_UP, "ArpgVSl" FINE_DOWN},
    {"MulRetr" NOTE},
    {"Por" UP "VSl" UP, "Por" UP "VSl" DOWN},
    {"Por" DOWN "VSl" UP, "Por" DOWN "VSl" DOWN},
    {"Por" FINE_UP "VSl" UP, "Por" FINE_UP "VSl" DOWN},
    {"Por" FINE_DOWN "VSl" UP, "Por" FINE_DOWN "VSl" DOWN},
    {"Por" UP "VSl" FINE_UP, "Por" UP "VSl" FINE_DOWN},
    {"Por" DOWN "VSl" FINE_UP, "Por" DOWN "VSl" FINE_DOWN},
    {"Por" FINE_UP "VSl" FINE_UP, "Por" FINE_UP "VSl" FINE_DOWN},
    {"Por" FINE_DOWN "VSl" FINE_UP, "Por" FINE_DOWN "VSl" FINE_DOWN},
    {},  // Z
    {},  // &
    {"SetGlVol"},
    {"ArpT" TO},
    {"VibT" TO},
    {"ForceVol"},
    {},  // #
    {"Arpggio" EXTRA},
    {"Vibrato" EXTRA},
    {"Tremolo" EXTRA},
    {"SetCusST"},
    {"GlPorta" UP},
    {"GlPorta" DOWN},
};
// Guards only the number of rows: two that are swapped still compile and mislabel both commands.
static_assert(std::size(kEffectNames) == kEffectCount);

using NamesByNibble = std::string_view[16];

// By x. The gap at 11 and the missing 14 and 15 are panning and the switches, which
// `extended_name` looks up by y first.
constexpr NamesByNibble kExtendedNames = {
    "SetTremD",      "SetVibrD",      "[A]DSR" TO "M", "A[D]SR" TO "M", "AD[S]R" TO "M", "ADS[R]" TO "M",
    "[A]DSR" TO "C", "A[D]SR" TO "C", "AD[S]R" TO "C", "ADS[R]" TO "C", "SetFeedb",      {},
    "PatLoop",       "PatLoopR",
};

constexpr NamesByNibble kPanningNames = {"SetPan" TO "C", "SetPan" TO "L", "SetPan" TO "R"};

constexpr NamesByNibble kSwitchNames = {
    EXTRA "LoopOff", EXTRA "LoopOn",      "Porta" NOTE "K-",   "Porta" NOTE "K+",
    "RstrtEnv",      "VLock" FOUR_OP "-", "VLock" FOUR_OP "+", "BpmSlide",
};

constexpr NamesByNibble kSwitch2Names = {
    "RelSS",         "ResetVol", "VolLock+", "VolLock-", "LockVP+", "LockVP-",  "VSld" TO "Mod", "VSld" TO "Car",
    "VSld" TO "Def", "PanLock+", "PanLock-", "VibrOff",  "TremOff", "VibrFine", "TremFine",      "ArpVibNR",
};

constexpr NamesByNibble kExtended2Names = {
    "PatDelF",
    "PatDelR",
    "Delay" NOTE,
    "Cut" NOTE,
    "FTune" UP,
    "FTune" DOWN,
    "GlVolSl" UP,
    "GlVolSl" DOWN,
    "GlVolSl" FINE_UP,
    "GlVolSl" FINE_DOWN,
    "GVolSl" EXTRA FINE_UP,
    "GVolSl" EXTRA FINE_DOWN,
    "VolSld" EXTRA FINE_UP,
    "VolSld" EXTRA FINE_DOWN,
    "Porta" EXTRA FINE_UP,
    "Porta" EXTRA FINE_DOWN,
};

constexpr NamesByNibble kFmFieldNames = {
    "Conct" TO "AM", "Multip" TO "M", "KSL" TO "M",  "Trem" TO "M", "Vibr" TO "M", "KSR" TO "M",   "Sustn" TO "M",
    "Multip" TO "C", "KSL" TO "C",    "Trem" TO "C", "Vibr" TO "C", "KSR" TO "C",  "Sustn" TO "C",
};

std::string_view extended_name(Command command, Effect other) {
    // Beside a global slide, ZFD and ZFE act on that slide, so this has to precede the table that
    // calls them VibrFine and TremFine.
    if (other == Effect::global_slide_up || other == Effect::global_slide_down) {
        if (command.is(Switch::force_fine)) return "GlPortaF";
        if (command.is(Switch::force_extra_fine)) return "GlPortXF";
    }
    if (command.is(Extended::panning)) return kPanningNames[command.y()];
    if (command.is(Extended::switches)) return kSwitchNames[command.y()];
    if (command.is(Extended::switches2)) return kSwitch2Names[command.y()];
    return kExtendedNames[command.x()];
}

std::string_view name_of(Command command, Effect other) {
    const int code = static_cast<int>(command.effect);
    // The range check has to come before `kEffectNames` is indexed.
    if (command.empty() || code >= kEffectCount) return {};

    switch (command.effect) {
    case Effect::extended: return extended_name(command, other);
    case Effect::extended2: return kExtended2Names[command.x()];
    // #00 alone is FM; #01 and the rest with x = 0 take the AM name from row 0.
    case Effect::set_fm_field: return command.param == 0 ? "Conct" TO "FM" : kFmFieldNames[command.x()];
    case Effect::set_waveform:
        // A nibble of 8 or more sets nothing, so the name tells the operator that is left: J2F
        // shows the carrier, JF2 the modulator.
        if (command.y() >= kWaveformCount) return "SetW" TO "Car";
        if (command.x() >= kWaveformCount) return "SetW" TO "Mod";
        break;
    default: break;
    }
    const Names& names = kEffectNames[code];
    // x = 0 means a slide downwards: A03 takes the second name, A30 the first. Without the test
    // for an empty `down`, a command such as 203 would come out blank.
    return command.x() == 0 && !names.down.empty() ? names.down : names.plain;
}

}  // namespace

char effect_letter(Effect effect) {
    const int code = static_cast<int>(effect);
    return code < kEffectCount ? effect_letters[code] : '?';
}

std::optional<Effect> effect_code_of_letter(char letter) {
    // The position found is the code itself: 'a' becomes 'A', which stands at 10, `volume_slide`.
    const auto code = effect_letters.find(base::to_upper(letter));
    if (code == effect_letters.npos) return std::nullopt;
    return static_cast<Effect>(code);
}

std::string effect_monitor_name(Command command, Effect other) {
    // The longest names in the tables fill this exactly, each glyph counting as one character, so
    // a new name must not exceed it.
    constexpr int kWidth = 8;
    std::string name(name_of(command, other));
    if (command.effect == Effect::swap_arpeggio_table || command.effect == Effect::swap_vibrato_table) {
        name += base::byte2hex(command.param);
    }
    return base::PadStrRight(name, kWidth);
}

}  // namespace engine
