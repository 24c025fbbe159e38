// The two sums that become the left and the right output.
//
// The chip sends the sides to its converter one after the other while the operators go on taking their turns. So each
// side has this sample from some operators and still the last one from the rest, and the right is a frame behind.
#pragma once

#include <array>
#include <span>

#include "platform/chip/chip.hpp"
#include "platform/chip/operator.hpp"
#include "platform/chip/run.hpp"

namespace platform::chip {

// How many times an output counts on each side.
struct Gain {
    int left = 0;
    int right = 0;
};

class Mixer {
public:
    void begin(int length);
    void add(const Operator& source, Gain gain);
    // Adds a value that holds for the whole run.
    void add_steady(int value, Gain gain);
    void finish(std::span<Frame> frames);

private:
    struct Side {
        int first_late_slot;
        int steady = 0;
        std::array<int, kLongestRun> sums{};

        void add(const Operator& source, int gain, int length);
        std::int16_t clipped(int index) const;
    };

    int length_ = 0;
    Side left_{.first_late_slot = 15};
    Side right_{.first_late_slot = 33};
    std::int16_t waiting_right_ = 0;
};

}  // namespace platform::chip
