// A register write on its way to the chip.
#pragma once

#include <cstdint>

#include "platform/machine.hpp"

namespace platform {

struct ChipWrite {
    int reg = 0;
    std::uint8_t value = 0;
    Samples time = 0;  // when it arrives

    bool operator==(const ChipWrite&) const = default;
};

}  // namespace platform
