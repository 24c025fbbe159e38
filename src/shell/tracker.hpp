// The tracker from its start-up to its shut-down.
#pragma once

#include <span>
#include <string>

namespace shell {

// Takes the command line without the program's name and returns the exit code: 0 after a quit, 1 for too little
// memory, 2 without a display, 3 without a sound chip.
int run(std::span<const std::string> arguments);

}  // namespace shell
