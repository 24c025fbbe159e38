// From phase and attenuation to a sample.
//
// The chip has no multiplier. It looks up the logarithm of the wave, adds the attenuation, and looks the sum up in a
// table of powers of two. The rounding of those two tables is much of its sound.
#pragma once

#include <array>
#include <cstdint>

namespace platform::chip {

inline constexpr int kPhasesPerCycle = 1024;

// Attenuation counts in envelope steps of 3/16 dB, 32 to a halving. Twelve halvings leave nothing of a sample.
inline constexpr int kInaudible = 12 * 32;

enum class Shape { sine, half_sine, rectified, quarter_pulses, alternating, camel, square, log_sawtooth };

class Waveform {
public:
    explicit Waveform(Shape shape);

    // -4085 to 4084. The phase wraps; the attenuation is at most kInaudible.
    int sample(int phase, int attenuation) const {
        return powers_[logarithms_[phase & (kPhasesPerCycle - 1)] + attenuation * kEntriesPerStep];
    }

    // The same at kInaudible, without the tables. The chip negates by inverting the bits, so where the wave is negative
    // even a silent operator gives -1.
    std::int16_t residue(std::int16_t phase) const { return (phase & sign_mask_) == negative_ ? -1 : 0; }

private:
    // Logarithms are eight times finer than envelope steps, and carry the sign in one further bit at the bottom.
    static constexpr int kEntriesPerStep = 8 * 2;

    using Powers = std::array<std::int16_t, 2 * kInaudible * kEntriesPerStep + 2>;
    static const Powers& power_table();

    std::array<std::uint16_t, kPhasesPerCycle> logarithms_;
    const std::int16_t* powers_;
    std::int16_t sign_mask_ = 0;  // the wave is negative where these bits of the phase equal negative_
    std::int16_t negative_ = -1;
};

const Waveform& waveform(Shape shape);

}  // namespace platform::chip
