// The pattern editor's marked block. It spans from an anchor to the cursor, so moving the cursor drags it.
#pragma once

#include "workspace/event_area.hpp"
#include "workspace/pattern_cursor.hpp"

namespace workspace {

inline bool block_marking = false;

// The corner at which the marking started.
inline int block_anchor_track = 1;
inline int block_anchor_line = 0;

// Where the cursor was when the last marking started and ended. Alt+B and Alt+Q return there.
inline CursorPlace mark_start;
inline CursorPlace mark_end;

// While the view follows playback the cursor runs away, so the block keeps its second corner, in this pattern.
inline int trace_block_pattern = 0;

// Fixes that corner at the cursor. Trace mode calls it as it begins.
void freeze_block_corner();

// The block, clipped to the song. It is still right after `end_marking`, until the cursor moves.
EventArea marked_block();

// Remembers the cursor as `mark_end` and turns marking off.
void end_marking();

// Forgets the block and its corners, for a new song.
void reset_marked_block();

}  // namespace workspace
