/*
 * Works out the marked block anew at each request, from the anchor and a second corner. That
 * corner is the live cursor or, while `tracing` is set, the place that `freeze_block_corner`
 * stored, so the freeze has to come before the block is read in trace mode.
 */
#include "workspace/marked_block.hpp"

#include "workspace/editing_state.hpp"

namespace workspace {
namespace {

int trace_block_track = 1;
int trace_block_line = 0;

}  // namespace

void freeze_block_corner() {
    trace_block_pattern = current_pattern;
    trace_block_track = cursor_track();
    trace_block_line = current_line;
}

EventArea marked_block() {
    if (tracing) return area_between(block_anchor_track, block_anchor_line, trace_block_track, trace_block_line);
    return area_between(block_anchor_track, block_anchor_line, cursor_track(), current_line);
}

void end_marking() {
    mark_end = cursor_place();
    block_marking = false;
}

void reset_marked_block() {
    block_marking = false;
    block_anchor_track = 1;
    block_anchor_line = 0;
    mark_start = mark_end = {};
}

}  // namespace workspace
