// Four-operator instruments: a song's list of the neighbouring instruments that form one voice, and the markers with
// which their names show it.
#pragma once

#include <optional>

#include "engine/song.hpp"

namespace engine {

// The first character of an instrument's name.
inline constexpr char kPlainMarker = ' ';
inline constexpr char kPairFirstMarker = '\xAC';
inline constexpr char kPairSecondMarker = '\xAD';

// `second` is `first` + 1. It holds operators 1 and 2, and `first` holds 3 and 4.
struct InstrumentPair {
    int first;
    int second;

    friend bool operator==(const InstrumentPair&, const InstrumentPair&) = default;
};

bool is_4op_pair_start(const tFIXED_SONGDATA& song, int instrument);
std::optional<InstrumentPair> get_4op_pair_of(const tFIXED_SONGDATA& song, int instrument);

// Joins the instrument to the next one, dissolving the pairs that either belonged to. The last has no next one.
void add_4op_flag(tFIXED_SONGDATA& song, int first);
void remove_4op_flag(tFIXED_SONGDATA& song, int first);

char instrument_marker(const tFIXED_SONGDATA& song, int instrument);
void set_instrument_marker(tFIXED_SONGDATA& song, int instrument, char marker);

// Brings the markers in line with the list. Any other marker, such as the musician's mark, stays.
void update_4op_markers(tFIXED_SONGDATA& song);

}  // namespace engine
