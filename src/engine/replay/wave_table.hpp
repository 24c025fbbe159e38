// The wave that the vibrato and tremolo effects of all tracks follow.
#pragma once

#include "engine/effect_state.hpp"

namespace engine {

// The sine, at its normal speed.
void reset_vibtrem_table();

// 00h is the sine again, 01h to EFh a triangle with that peak, and F0h to FFh the highest triangle in one of four
// lengths (bits 2 and 3) at one of four speeds (bits 0 and 1). Only the last kind changes the speed.
void set_vibtrem_table(int shape);

struct Deviation {
    int amount;
    bool upwards;  // a wave goes down first
};

// Advances a vibrato or tremolo by one step.
Deviation calc_vibtrem_shift(WaveState& state);

}  // namespace engine
