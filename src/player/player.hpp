// The command-line module player.
#pragma once

#include <span>
#include <string>

namespace player {

// The exit code when a name matched nothing or a file could not be played, even when the others were; a line on
// the console names each. It is neither the code of too little memory (1) nor that of no display (2), and the crash
// report does not come with it.
inline constexpr int kSomeFileNotPlayed = 4;

// Plays the files that the arguments name, and returns the exit code: 0 once every one of them was played, to its end
// or until the listener left it, and 0 after the syntax text that no arguments bring.
int run(std::span<const std::string> arguments);

}  // namespace player
