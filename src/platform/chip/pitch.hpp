// A channel's pitch, and the three things that its operators take from it: speed, envelope rate and level.
#pragma once

#include <algorithm>
#include <array>

#include "platform/chip/run.hpp"

namespace platform::chip {

struct Pitch {
    int f_number = 0;  // 10 bits
    int block = 0;     // the octave, 3 bits

    // The top three bits of the F-number stand for the whole, so the bend is about the same interval on every note.
    constexpr Pitch bent(int vibrato) const { return {f_number + field(f_number, 7, 3) * vibrato / 4, block}; }

    // How far the phase moves in a sample at multiplier 1; a cycle is 2^19.
    constexpr int phase_step() const { return (f_number << block) / 2; }

    // The height of the note in half octaves, 0 to 15. Note select chooses the bit that splits the octave.
    constexpr int key_number(bool note_select) const { return 2 * block + field(f_number, note_select ? 8 : 9, 1); }

    // An attenuation that grows by 6 dB an octave, in envelope steps.
    constexpr int treble_loss() const {
        // 8 log2 of the F-number's top four bits, rounded up; the first entry is low enough to give no loss at all.
        constexpr std::array kEighthsOfOctave{-32, 0, 8, 13, 16, 19, 21, 23, 24, 26, 27, 28, 29, 30, 31, 32};
        return 4 * std::max(0, kEighthsOfOctave[field(f_number, 6, 4)] + 8 * (block - 4));
    }
};

}  // namespace platform::chip
