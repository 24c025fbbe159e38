/*
 * Collects one run at a time: begin() clears both sums, the add calls pile operators and steady
 * values onto them, and finish() turns them into frames. Clipping waits until finish(), so loud
 * parts can still cancel out.
 */
#include "platform/chip/mixer.hpp"

#include <algorithm>

namespace platform::chip {

void Mixer::begin(int length) {
    length_ = length;
    for (Side* side : {&left_, &right_}) {
        side->steady = 0;
        std::fill_n(side->sums.begin(), length, 0);
    }
}

void Mixer::add(const Operator& source, Gain gain) {
    left_.add(source, gain.left, length_);
    right_.add(source, gain.right, length_);
}

void Mixer::add_steady(int value, Gain gain) {
    left_.steady += value * gain.left;
    right_.steady += value * gain.right;
}

void Mixer::finish(std::span<Frame> frames) {
    frames[0] = {left_.clipped(0), waiting_right_};
    for (int i = 1; i < length_; ++i) frames[i] = {left_.clipped(i), right_.clipped(i - 1)};
    // Kept already clipped, since the next begin() wipes the sums and the steady value. The run
    // needs at least one sample.
    waiting_right_ = right_.clipped(length_ - 1);
}

void Mixer::Side::add(const Operator& source, int gain, int length) {
    // A late slot starts at index -1, the last sample of the run before.
    const std::int16_t* in = source.output() - (source.slot() >= first_late_slot ? 1 : 0);
    for (int pass = 0; pass < gain; ++pass) {
        for (int i = 0; i < length; ++i) sums[i] += in[i];
    }
}

std::int16_t Mixer::Side::clipped(int index) const {
    return static_cast<std::int16_t>(std::clamp(sums[index] + steady, INT16_MIN, INT16_MAX));
}

}  // namespace platform::chip
