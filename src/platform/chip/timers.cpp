/*
 * Turns elapsed samples into timer counts and latches each unmasked overflow as a flag, which
 * status() reports without clearing; only a control() write with bit 7 set clears it.
 */
#include "platform/chip/timers.hpp"

#include "platform/chip/run.hpp"

namespace platform::chip {
namespace {

constexpr int kInterruptBit = 7;
constexpr int kOverflow = 256;

}  // namespace

void Timers::control(int value) {
    for (Timer& timer : timers_) {
        // A write that clears the flags does nothing else.
        if (bit(value, kInterruptBit)) {
            timer.ran_out = false;
            continue;
        }
        // Loads the preset only from standstill; a running timer keeps its count.
        if (!timer.running) timer.count = timer.preset;
        timer.running = bit(value, timer.start_bit);
        timer.masked = bit(value, timer.flag_bit);
    }
}

void Timers::advance(std::uint64_t from, std::uint64_t to) {
    for (Timer& timer : timers_) {
        if (!timer.running) continue;
        // Counts multiples passed on the shared sample clock: at 4 samples a count, 3 to 5 gives
        // one.
        std::uint64_t count = timer.count + (to / timer.samples_per_count - from / timer.samples_per_count);
        if (count >= kOverflow) {
            // Takes several overflows at once: preset 200 and count 300 give 200 + 44 % 56 = 244.
            count = timer.preset + (count - kOverflow) % (kOverflow - timer.preset);
            if (!timer.masked) timer.ran_out = true;
        }
        timer.count = static_cast<int>(count);
    }
}

// Bits 1 and 2 stay clear, which tells an OPL3 from an OPL2.
std::uint8_t Timers::status() const {
    int status = 0;
    for (const Timer& timer : timers_) {
        if (timer.ran_out) status |= 1 << timer.flag_bit | 1 << kInterruptBit;
    }
    return static_cast<std::uint8_t>(status);
}

}  // namespace platform::chip
