// Where the tracks lie on the chip: their registers, the four-operator pairs and the rhythm voices.
#pragma once

#include "engine/current_song.hpp"

namespace engine {

// The offset of a channel or operator that a track does not have. Nothing is written to it.
inline constexpr int kNoRegister = 0xFF;

// Offsets from a register's base; those from 100h lie in the chip's second bank.
struct TrackRegisters {
    int channel;
    int modulator;
    int carrier;
};

struct TrackLayouts {
    TrackRegisters melodic;
    TrackRegisters percussion = melodic;
};

// The rhythm voices exist only on channels 6 to 8 of the first bank, so for them tracks 7 to 9 move to the second.
inline constexpr PerTrack<TrackLayouts> kTrackLayouts{{
    {{0x003, 0x008, 0x00B}},
    {{0x000, 0x000, 0x003}},
    {{0x004, 0x009, 0x00C}},
    {{0x001, 0x001, 0x004}},
    {{0x005, 0x00A, 0x00D}},
    {{0x002, 0x002, 0x005}},
    {{0x006, 0x010, 0x013}, {0x106, 0x110, 0x113}},
    {{0x007, 0x011, 0x014}, {0x107, 0x111, 0x114}},
    {{0x008, 0x012, 0x015}, {0x108, 0x112, 0x115}},
    {{0x103, 0x108, 0x10B}},
    {{0x100, 0x100, 0x103}},
    {{0x104, 0x109, 0x10C}},
    {{0x101, 0x101, 0x104}},
    {{0x105, 0x10A, 0x10D}},
    {{0x102, 0x102, 0x105}},
    {{0x106, 0x110, 0x113}, {0x006, 0x010, 0x013}},                          // bass drum
    {{0x107, 0x111, 0x114}, {0x007, 0x014, kNoRegister}},                    // snare drum
    {{0x108, 0x112, 0x115}, {0x008, 0x012, kNoRegister}},                    // tom-tom
    {{kNoRegister, kNoRegister, kNoRegister}, {0x008, 0x015, kNoRegister}},  // top cymbal
    {{kNoRegister, kNoRegister, kNoRegister}, {0x007, 0x011, kNoRegister}},  // hi-hat
}};

// Follows `percussion_mode`: silence the tracks before that changes.
inline const TrackRegisters& track_registers(int track) {
    return percussion_mode ? kTrackLayouts[track].percussion : kTrackLayouts[track].melodic;
}

// In percussion mode tracks 16 to 20 are bass drum, snare drum, tom-tom, top cymbal and hi-hat.
inline constexpr int kBassDrumTrack = 16;
inline constexpr int kSnareDrumTrack = 17;
inline constexpr int kTomTomTrack = 18;

// A rhythm voice that has one operator, which counts as its modulator.
inline bool is_single_operator_drum(int track) { return percussion_mode && track > kBassDrumTrack; }

// The pairs of tracks that can be joined into one four-operator voice. The second track carries frequency and key.
inline constexpr int kTrackPairs = 6;
inline constexpr int kAllTrackPairs = 0x3F;
inline constexpr base::Array1<int, kTrackPairs> fourop_first_tracks{1, 3, 5, 10, 12, 14};
inline constexpr base::Array1<int, kTrackPairs> fourop_second_tracks{2, 4, 6, 11, 13, 15};

// The number of the pair that a track can be part of, or 0.
inline constexpr PerTrack<int> kPairOfTrack{1, 1, 2, 2, 3, 3, 0, 0, 0, 4, 4, 5, 5, 6, 6};

// The bit of `track_4op_flags` that joins a pair.
constexpr base::BitField pair_flag(int pair) { return {pair - 1, 1}; }

inline bool in_4op_pair(int track) {
    const int pair = kPairOfTrack[track];
    return pair != 0 && pair_flag(pair).get(songdata.track_4op_flags) != 0;
}

inline bool is_4op_first_track(int track) {
    return in_4op_pair(track) && fourop_first_tracks[kPairOfTrack[track]] == track;
}

// The other track of an enabled pair. A track outside one is its own partner.
inline int partner_track(int track) {
    if (!in_4op_pair(track)) return track;
    return is_4op_first_track(track) ? track + 1 : track - 1;
}

// The track whose channel carries this one's frequency and key.
inline int keyed_track(int track) { return is_4op_first_track(track) ? track + 1 : track; }

}  // namespace engine
