// The chip behind its ports: writes queue up and reach it one after another, each after the time that it takes.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <span>

#include "platform/chip/chip.hpp"
#include "platform/machine.hpp"
#include "platform/ring.hpp"

namespace platform {

class SoundCard {
public:
    // Returns how long the write will take to arrive.
    Samples write(int reg, std::uint8_t value, int status_reads);

    void render(std::span<chip::Frame> frames);

    // The writes arrive, but the chip stands still.
    void skip(Samples count);

    std::uint8_t status() const { return chip_.status(); }

    // The time from which the card has been silent: no note struck since, none on its way, and the chip's output no
    // more than a murmur, so that release tails have died away. kNotSilent while a struck note waits to arrive.
    Samples silent_since() const { return waiting_strikes_ > 0 ? kNotSilent : silent_since_; }
    static constexpr Samples kNotSilent = std::numeric_limits<Samples>::max();

private:
    // A bit for each of the 18 channels, and for each of the five drums.
    using Voices = std::uint32_t;
    static constexpr int kVoiceCount = 23;
    static constexpr std::size_t kMostWaitingWrites = 1 << 14;

    struct Write {
        int reg;
        std::uint8_t value;
        Voices struck;
        Voices released;
        Samples due;
    };

    void apply_oldest();
    void catch_up();
    void listen(std::span<const chip::Frame> frames);

    chip::Chip chip_;
    Ring<Write, kMostWaitingWrites> backlog_;
    Samples time_ = 0;
    std::int64_t ports_free_ = 0;  // in millionths of a sample
    Voices keyed_on_ = 0;
    Voices recently_released_ = 0;
    std::array<Samples, kVoiceCount> earliest_strike_{};

    int waiting_strikes_ = 0;
    Samples silent_since_ = 0;
};

}  // namespace platform
