// Keeps what the headless machine's chip is told, and what it plays, for as long as the recorder lives.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/headless/listener.hpp"

namespace drive {

using platform::ChipWrite;
using platform::chip::Frame;

class Recorder : platform::headless::Listener {
public:
    const std::vector<Frame>& sound() const { return sound_; }

    // A write is listed as soon as it is made, with the time at which it reaches the chip.
    const std::vector<ChipWrite>& writes() const { return writes_; }

    // The value last written to a register; clear() leaves it.
    int chip_register(int reg) const { return registers_.at(reg); }

    void clear();

private:
    void hear(std::span<const Frame> frames) override;
    void see(const ChipWrite& write) override;

    std::vector<Frame> sound_;
    std::vector<ChipWrite> writes_;
    std::array<std::uint8_t, 0x200> registers_{};
};

// The largest excursion on either side; one operator at full level reaches about 4,085.
int peak(std::span<const Frame> sound);

// How often a channel's key goes down, counting from a chip whose keys are all up.
int key_ons(std::span<const ChipWrite> writes);

}  // namespace drive
