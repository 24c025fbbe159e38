// The commands that steer the song position: jumps, breaks and pattern loops. They only leave word, in `next_line`, of
// where playback is to go when the line is over.
#pragma once

#include "engine/effects.hpp"

namespace engine {

void request_position_jump(int order, int track);
void request_pattern_break(int line, int track);
// ZCy and ZDy.
void request_pattern_loop(Command command, int track);

// Uses up one of the jumps of the track's loop on the playing line, and gives the line to go back to.
int take_loop_jump(int track);

void forget_loops();
// Before each line: a loop never reaches across order entries.
void forget_loops_of_other_orders();

}  // namespace engine
