// An ear on the headless machine's sound card. It listens for as long as it lives.
#pragma once

#include <span>

#include "platform/chip_write.hpp"

namespace platform::headless {

class Listener {
public:
    Listener();
    virtual ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    virtual void hear(std::span<const chip::Frame> frames) = 0;
    virtual void see(const ChipWrite& write) = 0;
};

}  // namespace platform::headless
