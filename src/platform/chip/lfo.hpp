// The two low-frequency oscillators. All operators share them, and both are only views of the sample counter.
#pragma once

#include <array>
#include <cstdint>

namespace platform::chip {

enum class Depth { shallow, deep };

inline constexpr int kSamplesPerTremoloStep = 64;
inline constexpr int kSamplesPerVibratoStep = 1024;

// A triangle of 3.7 Hz that takes away up to 1 dB, or 4.8 dB when deep. In envelope steps.
constexpr int tremolo_at(std::uint64_t sample, Depth depth) {
    constexpr int kSteps = 210;
    const int step = static_cast<int>(sample / kSamplesPerTremoloStep % kSteps);
    const int height = step < kSteps / 2 ? step : kSteps - step;
    return height / (depth == Depth::deep ? 4 : 16);
}

// A coarse triangle of 6.1 Hz that bends by up to 7 cents, or 14 when deep. In quarters of the deep swing.
constexpr int vibrato_at(std::uint64_t sample, Depth depth) {
    constexpr std::array kShape{0, 1, 2, 1, 0, -1, -2, -1};
    return kShape[sample / kSamplesPerVibratoStep % kShape.size()] * (depth == Depth::deep ? 2 : 1);
}

}  // namespace platform::chip
