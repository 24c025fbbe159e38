// The back end without a host: no window, no audio device and no real time. A wait simply advances the clock, so every
// run is repeatable and as fast as the chip can be computed. The machine is headless until another back end is
// plugged in.
#pragma once

#include <string_view>

#include "platform/headless/equipment.hpp"
#include "platform/host.hpp"

namespace platform::headless {

// Whoever sits at the machine.
class User {
public:
    virtual ~User() = default;

    // The program is about to sleep until `time`. Returns how far the clock may go before the user is asked again.
    virtual Samples attend(Samples time) = 0;

    virtual void read_output(std::string_view bytes) = 0;
    virtual void read_error(std::string_view bytes) = 0;
};

Host& back_end();

// Without a user, no key is ever pressed and nobody reads the console.
void set_up(const Equipment& equipment, User* user);

}  // namespace platform::headless
