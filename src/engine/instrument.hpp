// An instrument and its macro tables. These records are stored in files as they stand.
#pragma once

#include <cstdint>

#include "base/array1.hpp"
#include "base/bit_field.hpp"
#include "base/stored.hpp"

namespace engine {

inline constexpr int kInstruments = 255;
inline constexpr int kMacroSlots = 255;
inline constexpr int kMacroRows = 255;
inline constexpr int kMaxFourOpPairs = 128;

// The bits of the chip's voice registers.
namespace fm {
inline constexpr base::BitField kTremolo{7, 1}, kVibrato{6, 1}, kSustaining{5, 1}, kKeyScaleRate{4, 1};
inline constexpr base::BitField kMultiplier{0, 4};
inline constexpr base::BitField kKeyScaleLevel{6, 2}, kLevel{0, 6};
inline constexpr base::BitField kAttack{4, 4}, kDecay{0, 4};
inline constexpr base::BitField kSustain{4, 4}, kRelease{0, 4};
inline constexpr base::BitField kWaveform{0, 3};
inline constexpr base::BitField kFeedback{1, 3}, kConnection{0, 1};

// A macro row keeps its triggers in the spare bits of `feedback_connection`.
inline constexpr base::BitField kZeroFrequency{5, 1}, kEnvelopeRestart{6, 1}, kNoteRetrigger{7, 1};
}  // namespace fm

// The registers of one two-operator voice.
struct tFM_INST_DATA {
    std::uint8_t mod_flags_mult, car_flags_mult;            // 20h
    std::uint8_t mod_ksl_level, car_ksl_level;              // 40h
    std::uint8_t mod_attack_decay, car_attack_decay;        // 60h
    std::uint8_t mod_sustain_release, car_sustain_release;  // 80h
    std::uint8_t mod_waveform, car_waveform;                // E0h
    std::uint8_t feedback_connection;                       // C0h, without the outputs

    friend bool operator==(const tFM_INST_DATA&, const tFM_INST_DATA&) = default;
};
static_assert(sizeof(tFM_INST_DATA) == 11);

// Stored as plain bytes, which a file may fill with anything: bound them before they index a table.
enum Panning : std::uint8_t { kPanCenter, kPanLeft, kPanRight };
enum PercussionVoice : std::uint8_t { kMelodic, kBassDrum, kSnareDrum, kTomTom, kTopCymbal, kHiHat };

// All zeros is an unused instrument.
struct tZENKOVRA_INS {
    tFM_INST_DATA fm_data;
    std::uint8_t panning;
    std::int8_t fine_tune;  // added to the frequency word of every note
    std::uint8_t perc_voice;

    friend bool operator==(const tZENKOVRA_INS&, const tZENKOVRA_INS&) = default;
};
static_assert(sizeof(tZENKOVRA_INS) == 14);

// Snare drum, tom-tom, cymbal and hi-hat.
constexpr bool has_single_operator(const tZENKOVRA_INS& instrument) {
    return instrument.perc_voice >= kSnareDrum && instrument.perc_voice <= kHiHat;
}

// One row of an FM-register macro. Its two levels are volumes (63 is loudest), where an instrument's attenuate.
struct tREGISTER_TABLE_DEF {
    tFM_INST_DATA fm_data;
    base::LittleEndian<std::int16_t> freq_slide;
    std::uint8_t panning;
    std::uint8_t duration;  // in macro ticks
};
static_assert(sizeof(tREGISTER_TABLE_DEF) == 15);

// An instrument's FM-register macro. In all three kinds of table a position, length or slot of 0 means none.
struct tREGISTER_TABLE {
    std::uint8_t length;
    std::uint8_t loop_begin, loop_length;
    std::uint8_t keyoff_pos;
    std::uint8_t arpeggio_table, vibrato_table;
    base::Array1<tREGISTER_TABLE_DEF, kMacroRows> rows;
};
static_assert(sizeof(tREGISTER_TABLE) == 3831);

// In an arpeggio table 1 to 96 raise the note by semitones, and this plus n plays note n itself.
inline constexpr int kArpeggioFixedNote = 0x80;

struct tARPEGGIO_TABLE {
    std::uint8_t length;
    std::uint8_t speed;  // macro ticks a row; 0 turns the table off
    std::uint8_t loop_begin, loop_length;
    std::uint8_t keyoff_pos;
    base::Array1<std::uint8_t, kMacroRows> data;
};
static_assert(sizeof(tARPEGGIO_TABLE) == 260);

struct tVIBRATO_TABLE {
    std::uint8_t length;
    std::uint8_t speed;  // macro ticks a row; 0 turns the table off
    std::uint8_t delay;
    std::uint8_t loop_begin, loop_length;
    std::uint8_t keyoff_pos;
    base::Array1<std::int8_t, kMacroRows> data;  // offsets from the note's frequency
};
static_assert(sizeof(tVIBRATO_TABLE) == 261);

struct tMACRO_TABLE {
    tARPEGGIO_TABLE arpeggio;
    tVIBRATO_TABLE vibrato;
};

// Shared by all instruments, which choose an arpeggio and a vibrato slot by number.
using tARP_VIB_MACRO_TABLE = base::Array1<tMACRO_TABLE, kMacroSlots>;

// The columns of an FM-register macro.
namespace fmreg_column {
// An operator's, to which its base is added
inline constexpr int kAttack = 1, kDecay = 2, kSustain = 3, kRelease = 4, kWaveform = 5, kLevel = 6;
inline constexpr int kKeyScaleLevel = 7, kMultiplier = 8, kTremolo = 9, kVibrato = 10, kKeyScaleRate = 11;
inline constexpr int kSustaining = 12;
inline constexpr int kModulatorBase = 0, kCarrierBase = 12;

// The whole voice's
inline constexpr int kConnection = 25, kFeedback = 26, kSlide = 27, kPanning = 28;
}  // namespace fmreg_column

// By column: those that are not applied.
using tDIS_FMREG_COL = base::Array1<base::StoredBool, fmreg_column::kPanning>;

// The four-operator instruments: each entry n, in ascending order, joins instruments n and n + 1.
struct tINS_4OP_FLAGS {
    std::uint8_t count;
    base::Array1<std::uint8_t, kMaxFourOpPairs> pairs;
};

}  // namespace engine
