// The back end for a real host: SDL's audio device drives the clock, and the display is a window. A program's main()
// is one call of it.
#pragma once

#include <span>

#include "platform/chip/chip.hpp"
#include "platform/program.hpp"

namespace platform {

enum class KeysFrom {
    window,
    window_and_terminal,  // the terminal that the program was started in, if there is one, is put into raw mode
};

// Returns the exit code. Neither a display nor an audio device is touched until the program asks for it.
int run_on_desktop(Program program, int argc, char** argv, KeysFrom keys = KeysFrom::window);

// The longest that the audio callback has had to wait for the processor since the last call. Beyond a few
// milliseconds the sound gaps.
double take_longest_audio_wait_ms();

// For measurements: `watcher` is called on the audio thread, with the processor held, with every buffer that leaves
// the audio callback. Null for none.
void watch_audio(void (*watcher)(std::span<const chip::Frame> frames));

// Whether the audio device rests, as it does once the chip has been silent for a while.
bool audio_rests();

// How often so far in this process the sound ran out while it played, because it was not made in time: the gaps that
// are heard. The sound server tells of them where it is played to in its own protocol. A run that had any ends with a
// line about them on standard error.
int audio_underruns();

}  // namespace platform
