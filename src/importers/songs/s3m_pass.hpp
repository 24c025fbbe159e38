// The second pass over an S3M module, which writes out what its player would work out while playing: remembered
// parameters, the instruments' own pitches, slide speeds by octave, loop starts and the ends of vibratos.
#pragma once

#include "importers/songs/conversion.hpp"

namespace importers {

// How an instrument's base rate moves its notes.
struct Tuning {
    int semitones = 0;
    int fine_tune = 0;
};

Tuning tuning_of_base_rate(int rate);

void resolve_s3m_patterns(Song& song, int pattern_count, const engine::PerInstrument<int>& transpositions);

}  // namespace importers
