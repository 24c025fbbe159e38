// Turns the patterns of versions 1 to 8 into current ones.
#pragma once

#include "engine/song.hpp"
#include "formats/old/records.hpp"

namespace formats {

// Nine-track songs had one set of envelope effects, and a switch that aimed them at the carrier or the modulator of a
// track. Now each operator has its own effects, so the conversion must know how the switch stands at every event.
using OldCarrierMode = base::Array1<bool, kNineTracks>;

enum class ModeSwitches {
    drop,
    mark,  // leaves a mark in the event, for `fix_old_effect_states`
};

// These write only the tracks and lines that the old pattern has.
void import_old_pattern(const NineTrackPattern& old, engine::Pattern& pattern, OldCarrierMode& old_carrier_mode,
                        ModeSwitches switches);
void import_old_pattern(const EighteenTrackPattern& old, engine::Pattern& pattern);

// A song is converted in the order in which it is stored, but its switches act in the order in which it plays. This
// follows the order list, aims the envelope effects anew and removes the marks from the patterns that it meets.
void fix_old_effect_states(engine::Song& song, int pattern_count);

}  // namespace formats
