// The command-line module player.
#pragma once

#include <span>
#include <string>

namespace player {

// Plays the files that the arguments name, and returns the exit code. A file that cannot be played is reported, but
// is no failure of the program.
int run(std::span<const std::string> arguments);

}  // namespace player
