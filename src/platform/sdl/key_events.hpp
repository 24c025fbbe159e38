// Turns SDL's key and text events into the PC keyboard's.
#pragma once

#include <SDL.h>

#include <span>
#include <vector>

#include "platform/key_codes.hpp"

namespace platform::sdl {

// Takes the events of one poll, among which a press is followed by the text that the user's layout makes of it. The
// host's own repeats are dropped: the machine makes its own.
std::vector<HostKey> translate_keys(std::span<const SDL_Event> events);

}  // namespace platform::sdl
