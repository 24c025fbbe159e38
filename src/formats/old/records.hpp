// The records of versions 1 to 8: fewer and smaller instruments, shorter names, and events with one effect.
#pragma once

#include <array>
#include <cstdint>

#include "engine/song.hpp"

namespace formats {

inline constexpr int kLastOldVersion = 8;

// The first versions had nine tracks and effect numbers of their own, and a panning byte that meant nothing yet.
constexpr bool is_nine_track_version(int version) { return version <= 4; }

inline constexpr int kOldInstruments = 250;
inline constexpr int kOldLines = 64;
inline constexpr int kNineTracks = 9;
inline constexpr int kEighteenTracks = 18;

constexpr int old_track_count(int version) { return is_nine_track_version(version) ? kNineTracks : kEighteenTracks; }

// What an instrument file or a bank of these versions keeps of a description.
inline constexpr int kOldDescriptionLength = 22;

struct tOLD_ZENKOVRA_INS {
    engine::tFM_INST_DATA fm_data;
    std::uint8_t panning;
    std::int8_t fine_tune;
};
static_assert(sizeof(tOLD_ZENKOVRA_INS) == 13);

constexpr engine::tZENKOVRA_INS import_old_instrument(const tOLD_ZENKOVRA_INS& old, int version) {
    return {.fm_data = old.fm_data,
            .panning = is_nine_track_version(version) ? std::uint8_t{engine::kPanCenter} : old.panning,
            .fine_tune = old.fine_tune,
            .perc_voice = engine::kMelodic};
}

// A part of the song's record, and all of a bank.
struct OldBank {
    base::Array1<base::BoundedString<32>, kOldInstruments> instrument_names;  // with their labels
    base::Array1<tOLD_ZENKOVRA_INS, kOldInstruments> instruments;
};
static_assert(sizeof(OldBank) == 11'500);

struct tOLD_FIXED_SONGDATA {
    engine::Name song_name;
    engine::Name composer;
    OldBank bank;
    std::array<std::uint8_t, engine::kOrderEntries> pattern_order;
    std::uint8_t tempo;
    std::uint8_t speed;
    std::uint8_t song_flags;
};
static_assert(sizeof(tOLD_FIXED_SONGDATA) == 11'717);

struct tOLD_CHUNK {
    std::uint8_t note;
    std::uint8_t instrument;
    std::uint8_t effect;
    std::uint8_t param;
};

// Nine-track patterns are stored line by line, eighteen-track patterns track by track. A block holds a group of them.
using NineTrackPattern = std::array<base::Array1<tOLD_CHUNK, kNineTracks>, kOldLines>;
using EighteenTrackPattern = base::Array1<std::array<tOLD_CHUNK, kOldLines>, kEighteenTracks>;
using tOLD_VARIABLE_DATA1 = std::array<NineTrackPattern, 16>;
using tOLD_VARIABLE_DATA2 = std::array<EighteenTrackPattern, 8>;
static_assert(sizeof(tOLD_VARIABLE_DATA1) == 36'864 && sizeof(tOLD_VARIABLE_DATA2) == 36'864);

}  // namespace formats
