// Questions about a song: how much of it is in use, and where its order list leads.
#pragma once

#include <optional>

#include "engine/current_song.hpp"

namespace engine {

// The order entries up to the end mark, or up to the jump with which the song repeats.
int count_order(const tFIXED_SONGDATA& song = songdata);
// One more than the highest pattern that holds anything.
int count_patterns(const tPATTERN_DATA& patterns = pattern_data);
// The highest instrument that is not all zeros.
int count_instruments(const tFIXED_SONGDATA& song = songdata);

// The entry that plays when this one is reached; none when the jumps from it form a cycle.
std::optional<int> calc_following_order(int order, const tFIXED_SONGDATA& song = songdata);
// The first entry, in playing order, that holds the pattern.
std::optional<int> calc_pattern_pos(int pattern, const tFIXED_SONGDATA& song = songdata);

// The highest macro speed-up that the timer can serve at this tempo.
int calc_max_speedup(int tempo);

// All eight rates and levels of the two envelopes are 0.
bool instrument_adsr_is_zero(const tFM_INST_DATA& voice);

}  // namespace engine
