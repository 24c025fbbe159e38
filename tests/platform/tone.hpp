// A plain, quickly dying tone on the first channel, for the tests that need to hear something.
#pragma once

#include "platform/chip_ports.hpp"

namespace platform::tone {

inline constexpr int kKeyRegister = 0xB0;
inline constexpr int kReads = 26;

inline void set_up() {
    constexpr int kRegisters[][2] = {{0x23, 0x01}, {0x40, 0x3F}, {0x43, 0x00},
                                     {0x63, 0xF8}, {0x83, 0xF8}, {0xA0, 0x44}};
    for (const auto& [reg, value] : kRegisters) write_chip(reg, value, kReads);
}

inline void key_on() { write_chip(kKeyRegister, 0x32, kReads); }
inline void key_off() { write_chip(kKeyRegister, 0x12, kReads); }

}  // namespace platform::tone
