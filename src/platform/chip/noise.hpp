// The drums' noise: a shift register of 23 bits that moves once for every operator's turn, from power-on.
#pragma once

#include <cstdint>

#include "platform/chip/run.hpp"

namespace platform::chip {

class Noise {
public:
    // Moves on to the start of a later sample. Nobody has to call this while no drum listens.
    void seek(std::uint64_t sample) {
        int shifts = static_cast<int>((sample - sample_) * kShiftsPerSample % kPeriod);
        sample_ = sample;
        for (; shifts > kWidth - kTap; shifts -= kWidth - kTap) shift(kWidth - kTap);
        shift(shifts);
    }

    // The bit that comes out during the turn of an operator of the first bank.
    bool at_slot(int slot) const { return bit(bits_, slot); }

private:
    static constexpr int kWidth = 23;
    static constexpr int kTap = 14;
    static constexpr int kPeriod = (1 << kWidth) - 1;
    static constexpr int kShiftsPerSample = 36;

    // Several shifts can be made as one, as long as no new bit reaches the tap.
    void shift(int count) {
        const int incoming = field(bits_ ^ (bits_ >> kTap), 0, count);
        bits_ = bits_ >> count | incoming << (kWidth - count);
    }

    std::uint64_t sample_ = 0;
    int bits_ = 1;
};

}  // namespace platform::chip
