// The second pass over an FMK module, which writes out what its player would work out while playing: remembered
// parameters, volume resets, the ends of vibratos and the second instrument of a four-operator voice.
#pragma once

#include "importers/songs/conversion.hpp"

namespace importers {

// Stands for "go on with the last volume slide" until that slide is known.
inline constexpr Effect kPendingVolumeSlide{0xFE};

void resolve_fmk_patterns(Song& song, int pattern_count);

}  // namespace importers
