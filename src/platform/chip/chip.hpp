// The OPL3 FM synthesis chip in software: registers go in, stereo samples come out.
//
// The model keeps the chip's own integer arithmetic, because songs depend on its rounding. Time passes only in
// render(); the delays that a sound card puts between two writes are the caller's business.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace platform::chip {

// The chip's 14.31818 MHz clock divided by the 288 cycles that it spends on a sample.
inline constexpr int kSampleRate = 49716;

struct Frame {
    std::int16_t left = 0;
    std::int16_t right = 0;

    bool operator==(const Frame&) const = default;
};

class Chip {
public:
    // The chip as it is at power-on: every register zero.
    Chip();
    ~Chip();

    // Takes effect at once. 000h-0FFh is the first register bank and 100h-1FFh the second; higher bits are ignored.
    // A channel and a four-operator pair take in the mode and the note select that are in force when their own
    // registers are written, and keep them until those are written again.
    void write(int reg, std::uint8_t value);

    // Runs the chip, and its timers, for as many samples as there are frames. How a stretch of time is cut into calls
    // makes no difference to the sound.
    void render(std::span<Frame> frames);

    // Bit 6: timer 1 has run out; bit 5: timer 2 has; bit 7: either.
    std::uint8_t status() const;

private:
    class Circuit;
    std::unique_ptr<Circuit> circuit_;
};

}  // namespace platform::chip
