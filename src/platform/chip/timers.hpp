// The two timers and the status byte. They make no sound; programs use them to tell that the chip is there.
#pragma once

#include <array>
#include <cstdint>

namespace platform::chip {

class Timers {
public:
    // Registers 2 and 3: what timer 0 or 1 counts up from.
    void set_preset(int timer, int value) { timers_[timer].preset = value; }
    // Register 4.
    void control(int value);

    // Lets the samples from `from` up to `to` pass.
    void advance(std::uint64_t from, std::uint64_t to);
    std::uint8_t status() const;

private:
    struct Timer {
        int samples_per_count;
        int flag_bit;  // in the status byte, and of its mask in register 4
        int start_bit;
        int preset = 0;
        int count = 0;
        bool running = false;
        bool masked = false;
        bool ran_out = false;
    };

    // 80 and 320 microseconds a count.
    std::array<Timer, 2> timers_{{{.samples_per_count = 4, .flag_bit = 6, .start_bit = 0},
                                  {.samples_per_count = 16, .flag_bit = 5, .start_bit = 1}}};
};

}  // namespace platform::chip
