// Playing one line of a pattern on all tracks.
#pragma once

namespace engine {

// Plays `playing_line` of `playing_pattern`. It goes over the tracks several times, since a command may reach beyond
// its own: events and instruments, what ends, the first column, the second column, and at last the notes.
void play_line();

}  // namespace engine
