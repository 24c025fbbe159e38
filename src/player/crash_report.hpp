// What the player leaves on the console when it dies of an error.
#pragma once

#include "platform/program.hpp"

namespace player {

// The screen operation last entered. The report names this one, and not the engine's trace steps.
inline const char* screen_step = "";

void player_exit_proc(const platform::Crash& crash);

}  // namespace player
