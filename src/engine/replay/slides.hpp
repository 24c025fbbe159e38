// One step of a slide, in pitch or in volume.
#pragma once

#include "engine/frequency.hpp"

namespace engine {

// These stop at the limit, and leave a track alone that has had no note.
void portamento_up(Frequency limit, int amount, int track);
void portamento_down(Frequency limit, int amount, int track);

// These move the operators that the track's slide type names. The peak lock ends a rise at the instrument's levels.
void raise_volume(int amount, int track);
void lower_volume(int amount, int track);

void global_volume_slide(int change);

}  // namespace engine
