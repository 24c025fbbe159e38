// A run: a few samples during which no register and neither low-frequency oscillator changes.
//
// The chip visits its 36 operators in turn for every sample. The model instead takes each operator through a whole run
// before it turns to the next, which gives the same numbers from short, tight loops.
#pragma once

#include <array>
#include <cstdint>

#include "base/bit_field.hpp"

namespace platform::chip {

inline constexpr int kLongestRun = 64;

// One value for each sample of a run.
using Signal = std::array<std::int16_t, kLongestRun>;

struct Run {
    std::uint64_t start = 0;  // samples since power-on
    int length = 0;
    int tremolo = 0;  // attenuation, in envelope steps
    int vibrato = 0;  // -4 to 4 quarters of the widest swing
    bool opl3_mode = false;
};

// The field of a register that has `width` bits from bit `lowest` up.
constexpr int field(int value, int lowest, int width) { return base::BitField{lowest, width}.get(value); }

constexpr bool bit(int value, int position) { return field(value, position, 1) != 0; }

}  // namespace platform::chip
