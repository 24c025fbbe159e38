// The keyboard's side of a wait: when the host's key events become interrupts.
#pragma once

#include "platform/machine.hpp"

namespace platform::keyboard {

// Delivers the next events if the program has had its turn on the last ones; says whether it did.
bool deliver_input();

// Repeats the key pressed last if it is still held and its time has come; says whether it did.
bool repeat_held_key();

// Whether an idle step should return at once, because input is waiting for the program. It says so only a few times
// for each event, so that a loop that takes no keys does not spin.
bool should_hurry();

// Whether a key is held, or events wait for their turn.
bool is_in_use();

void count_waiting_time(Samples time);

}  // namespace platform::keyboard
