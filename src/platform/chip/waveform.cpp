/*
 * Builds the tables behind Waveform::sample(): a logarithm per phase for each shape, and one table
 * of powers that the shapes share. Both keep the sign in the lowest bit, and an attenuation adds
 * an even number, so the sign survives the sum. The first call of waveform() builds them all.
 */
#include "platform/chip/waveform.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::chip {
namespace {

constexpr int kHalf = kPhasesPerCycle / 2;
constexpr int kQuarter = kPhasesPerCycle / 4;
constexpr int kLogsPerHalving = 256;
// Twelve halvings bring even the largest magnitude, 4084, down to 0.
constexpr int kNothing = 12 * kLogsPerHalving;

// The chip stores only the rising quarter of the sine, taken at the middle of each step so that it is never zero.
int log_sine(int phase) {
    const double angle = (phase + 0.5) * std::numbers::pi / kHalf;
    return static_cast<int>(std::lround(-std::log2(std::sin(angle)) * kLogsPerHalving));
}

// Counts up through `width` phases and back down through the next.
int mirrored(int phase, int width) { return phase / width % 2 == 0 ? phase % width : width - 1 - phase % width; }

int log_magnitude(Shape shape, int phase) {
    const bool first_half = phase < kHalf;
    switch (shape) {
    case Shape::sine:
    case Shape::rectified: return log_sine(mirrored(phase, kQuarter));
    case Shape::half_sine: return first_half ? log_sine(mirrored(phase, kQuarter)) : kNothing;
    case Shape::quarter_pulses: return phase % kHalf < kQuarter ? log_sine(phase % kQuarter) : kNothing;
    case Shape::alternating:
    // Doubling the phase fits a whole hump into a quarter cycle. The two shapes differ only in the
    // sign mask that the constructor sets.
    case Shape::camel: return first_half ? log_sine(2 * mirrored(phase, kQuarter / 2)) : kNothing;
    case Shape::square: return 0;
    // Falls from full level at phase 0 to nothing at 384, and comes back mirrored in the second
    // half.
    case Shape::log_sawtooth: return std::min(8 * mirrored(phase, kHalf), kNothing);
    }
    return kNothing;
}

// The fraction of the logarithm picks an 11-bit mantissa, and its whole part shifts that down.
int magnitude(int logarithm) {
    // Logarithm 0 gives mantissa 2042 and magnitude 4084; logarithm 256 gives half of that.
    const double fraction = (logarithm % kLogsPerHalving + 1.0) / kLogsPerHalving;
    const int mantissa = static_cast<int>(std::lround(2048 * std::exp2(-fraction)));
    return (2 * mantissa) >> (logarithm / kLogsPerHalving);
}

}  // namespace

const Waveform::Powers& Waveform::power_table() {
    static const Powers table = [] {
        Powers powers;
        // The largest sum is a phase of kNothing at kInaudible, 3072 + 3072; with its sign bit it
        // lands on the last entry, 12289.
        for (int logarithm = 0; logarithm <= 2 * kNothing; ++logarithm) {
            const int value = magnitude(logarithm);
            powers[2 * logarithm] = static_cast<std::int16_t>(value);
            powers[2 * logarithm + 1] = static_cast<std::int16_t>(~value);
        }
        return powers;
    }();
    return table;
}

Waveform::Waveform(Shape shape) : powers_(power_table().data()) {
    if (shape == Shape::sine || shape == Shape::square || shape == Shape::log_sawtooth) {
        sign_mask_ = kHalf;
        negative_ = kHalf;
    } else if (shape == Shape::alternating) {
        sign_mask_ = kHalf | kQuarter;
        negative_ = kQuarter;
    }
    // residue() reads the sign mask, so this loop must come after it is set. The other shapes keep
    // 0 and -1, which never match.
    for (std::int16_t phase = 0; phase < kPhasesPerCycle; ++phase) {
        logarithms_[phase] = static_cast<std::uint16_t>(2 * log_magnitude(shape, phase) + (residue(phase) < 0));
    }
}

const Waveform& waveform(Shape shape) {
    using enum Shape;
    // Must follow the order of Shape, whose value is the index.
    static const std::array all{Waveform(sine),           Waveform(half_sine),   Waveform(rectified),
                                Waveform(quarter_pulses), Waveform(alternating), Waveform(camel),
                                Waveform(square),         Waveform(log_sawtooth)};
    return all[static_cast<int>(shape)];
}

}  // namespace platform::chip
