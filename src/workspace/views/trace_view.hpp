// Keeps the order box and the pattern view in step with playback.
#pragma once

namespace workspace {

// Redraws them when another row is being played. While `tracing`, both cursors first move onto that row.
void trace_update_proc();

// Makes the next update redraw, whichever row is being played. Trace mode calls it as it begins.
void forget_traced_position();

// While `tracing`, shows where a seek has arrived.
void show_seek_end(int target_line);

}  // namespace workspace
