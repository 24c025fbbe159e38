#include "instruments.hpp"

#include <algorithm>
#include <initializer_list>

#include "engine/instrument_pairs.hpp"

namespace demo {
namespace {

using namespace engine;

struct Envelope {
    int attack, decay, sustain, release;
};

// A held sound stays at its sustain level until the key is released; a struck one dies away.
enum Character { kHeld, kHeldWithVibrato, kStruck };

struct Operator {
    int multiplier;
    int level;  // attenuation, in steps of 0.75 dB
    Envelope envelope;
    Character character = kHeld;
};

enum Connection { kFm, kAdditive };

struct Voice {
    Operator modulator, carrier;
    int feedback = 0;
    Connection connection = kFm;

    constexpr Voice with_levels(int modulator_level, int carrier_level) const {
        Voice voice = *this;
        voice.modulator.level = modulator_level;
        voice.carrier.level = carrier_level;
        return voice;
    }
};

// Each is {modulator, carrier, feedback}, and an operator {multiplier, level, envelope}.
//
// The lead is two FM pairs side by side: a reed, and an octave above it a shimmer that fades as the note goes on.
constexpr Voice kReed{{2, 32, {8, 4, 1, 5}}, {1, 3, {8, 2, 1, 7}}, 5};
constexpr Voice kShimmer{{2, 38, {10, 5, 3, 6}}, {2, 10, {9, 4, 2, 7}}, 0, kAdditive};

constexpr Voice kFingeredBass{{1, 25, {15, 7, 3, 7}}, {1, 0, {13, 3, 2, 9}}, 5};
constexpr Voice kPluck{{2, 28, {15, 6, 6, 5}, kStruck}, {1, 5, {13, 5, 4, 5}, kStruck}, 3};
constexpr Voice kStrings{{1, 35, {4, 1, 1, 3}}, {1, 14, {4, 1, 1, 4}, kHeldWithVibrato}, 7};
constexpr Voice kGlass{{4, 35, {15, 5, 4, 4}, kStruck}, {1, 5, {13, 4, 3, 3}, kStruck}};

// Two sines for a drum's skin. For noise, a modulator at full level with full feedback.
constexpr Voice skin(int level, int decay) {
    return {{1, level, {15, decay + 1, 15, 9}, kStruck}, {1, level, {15, decay, 15, 9}, kStruck}, 2, kAdditive};
}
constexpr Voice noise(int level, int decay) {
    return {{15, 0, {15, 0, 0, 0}}, {1, level, {15, decay, 15, decay}, kStruck}, 7};
}

// The engine's scale lies nine cents below A = 440 Hz.
constexpr int kConcertPitch = 2;

enum MacroSlot { kNoSlot, kLateVibrato, kOctaveChirp };

struct Patch {
    Instrument number;
    std::string_view name;
    Voice voice;
    Panning panning = kPanCenter;
    int fine_tune = 0;  // detuning the two sides against each other makes them wide
    MacroSlot vibrato = kNoSlot;
    MacroSlot arpeggio = kNoSlot;
};

constexpr Patch kPatches[] = {
    {kLeadShimmer, "Lead, 4-op: shimmer", kShimmer},
    {kLead, "Lead, 4-op: reed (vibrato macro)", kReed, kPanCenter, 0, kLateVibrato},
    {kLeadEcho, "Lead echo, right", kReed.with_levels(38, 17), kPanRight, 1, kLateVibrato},
    {kBass, "Fingered bass", kFingeredBass},
    {kHarp, "Harp, left", kPluck, kPanLeft},
    {kHarpEcho, "Harp echo, right", kPluck.with_levels(32, 9), kPanRight, 1},
    {kPadLeft, "String pad, left", kStrings, kPanLeft, -1},
    {kPadRight, "String pad, right", kStrings, kPanRight, 1},
    {kBell, "Glass bell (arpeggio macro)", kGlass, kPanCenter, 0, kNoSlot, kOctaveChirp},
    {kBellEcho, "Glass bell echo, left", kGlass.with_levels(40, 17), kPanLeft, 1},
    {kKick, "Kick (pitch macro)", skin(0, 6)},
    {kSnare, "Snare (register macro)", noise(0, 7)},
    {kHiHat, "Hi-hat", noise(9, 9), kPanRight},
    {kOpenHiHat, "Hi-hat, open", noise(14, 7), kPanRight},
    {kCrash, "Crash", noise(10, 4)},
    {kHighTom, "High tom, left", skin(2, 6), kPanLeft},
    {kLowTom, "Low tom, right", skin(2, 6), kPanRight},
};

tFM_INST_DATA registers_of(const Voice& voice) {
    using Byte = std::uint8_t;
    const auto flags = [](const Operator& op) -> Byte {
        return fm::kVibrato.bits(op.character == kHeldWithVibrato) | fm::kSustaining.bits(op.character != kStruck) |
               fm::kMultiplier.bits(op.multiplier);
    };
    const auto level = [](const Operator& op) -> Byte { return fm::kLevel.bits(op.level); };
    const auto onset = [](const Operator& op) -> Byte {
        return fm::kAttack.bits(op.envelope.attack) | fm::kDecay.bits(op.envelope.decay);
    };
    const auto tail = [](const Operator& op) -> Byte {
        return fm::kSustain.bits(op.envelope.sustain) | fm::kRelease.bits(op.envelope.release);
    };
    const auto& [mod, car, feedback, connection] = voice;
    const Byte wiring = fm::kFeedback.bits(feedback) | fm::kConnection.bits(connection);
    return {flags(mod), flags(car), level(mod), level(car), onset(mod), onset(car), tail(mod), tail(car), 0, 0, wiring};
}

// A macro tick is 1/120 of a second.

struct MacroRow {
    int slide;  // 344 is an octave
    int ticks;
    int modulator_volume = 0;
};

// The columns of a register macro that the drums use. The others are switched off, so Cxx still sets the volume.
constexpr int kModulatorVolumeColumn = fmreg_column::kModulatorBase + fmreg_column::kLevel;
constexpr int kSlideColumn = fmreg_column::kSlide;

void add_register_macro(tFIXED_SONGDATA& song, Instrument number, std::initializer_list<int> columns,
                        std::initializer_list<MacroRow> rows) {
    song.dis_fmreg_cols[number].fill(true);
    for (const int column : columns) song.dis_fmreg_cols[number][column] = false;

    tREGISTER_TABLE& table = song.fmreg_tables[number];
    for (const MacroRow& row : rows) {
        tREGISTER_TABLE_DEF& stored = table.rows[++table.length];
        stored.fm_data.mod_ksl_level = row.modulator_volume;
        stored.freq_slide = static_cast<std::int16_t>(row.slide);
        stored.duration = row.ticks;
    }
}

void add_drum_macros(tFIXED_SONGDATA& song) {
    add_register_macro(song, kKick, {kSlideColumn},
                       {{0, 1}, {-170, 1}, {-140, 1}, {-110, 1}, {-80, 1}, {-60, 2}, {-50, 2}, {-40, 2}});
    for (const Instrument tom : {kHighTom, kLowTom})
        add_register_macro(song, tom, {kSlideColumn}, {{0, 1}, {-50, 2}, {-40, 2}, {-30, 3}, {-30, 4}, {-20, 4}});

    // The stick, then the skin alone, then the wires.
    add_register_macro(song, kSnare, {kModulatorVolumeColumn, kSlideColumn},
                       {{0, 1, 63}, {-30, 1, 0}, {-60, 1, 0}, {0, 1, 63}});
}

void add_shared_macros(tARP_VIB_MACRO_TABLE& tables) {
    // Like a singer's, it sets in only on a long note: five and a half swings a second.
    tables[kLateVibrato].vibrato = {.length = 22, .speed = 1, .delay = 36, .loop_begin = 1, .loop_length = 22};
    constexpr std::int8_t kSwing[] = {1, 2, 3, 4, 5, 5, 4, 3, 2, 1, 0, -1, -2, -3, -4, -5, -5, -4, -3, -2, -1, 0};
    std::copy(std::begin(kSwing), std::end(kSwing), tables[kLateVibrato].vibrato.data.begin());

    tables[kOctaveChirp].arpeggio = {.length = 3, .speed = 1, .data = {kNotesPerOctave, kNotesPerOctave, 0}};
}

}  // namespace

void add_instruments(tFIXED_SONGDATA& song) {
    for (const Patch& patch : kPatches) {
        set_instrument_description(song, patch.number, patch.name);
        song.instruments[patch.number] = {.fm_data = registers_of(patch.voice),
                                          .panning = patch.panning,
                                          .fine_tune = static_cast<std::int8_t>(kConcertPitch + patch.fine_tune)};
        song.fmreg_tables[patch.number].vibrato_table = patch.vibrato;
        song.fmreg_tables[patch.number].arpeggio_table = patch.arpeggio;
    }
    add_4op_flag(song, kLeadShimmer);
    update_4op_markers(song);
    add_drum_macros(song);
    add_shared_macros(song.arp_vib_tables);
}

}  // namespace demo
