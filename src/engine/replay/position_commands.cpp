/*
 * Turns jumps, breaks and loops into a NextLine for the sequencer, and keeps count of each track's
 * loops. Requests all end in break_off, so the last one made on a line wins. In loop_table an
 * unset entry is a loop not yet begun, and 0 is one that has run out.
 */
#include "engine/replay/position_commands.hpp"

#include <algorithm>

#include "engine/current_song.hpp"
#include "engine/sequencer.hpp"
#include "engine/tracks.hpp"

namespace engine {
namespace {

int loop_order = 0;  // the order entry that the loops belong to

// A jump or break waits until the loops of the tracks before it have run out.
bool no_pending_loops(int line, int track) {
    for (int before = 1; before < track; ++before) {
        if (tracks.loops[before].loop_table[line].value_or(0) != 0) return false;
    }
    return true;
}

void break_off(NextLine target) {
    pattern_break = true;
    next_line = target;
}

}  // namespace

void request_position_jump(int order, int track) {
    if (!no_pending_loops(playing_line, track)) return;
    // An order past the table goes to the first entry.
    break_off({.kind = NextLine::Kind::position_jump, .order = order < kOrderEntries ? order : 0});
}

void request_pattern_break(int line, int track) {
    if (!no_pending_loops(playing_line, track)) return;
    pattern_break_seen = true;
    break_off({.line = std::min(line, songdata.patt_len - 1)});
}

void request_pattern_loop(Command command, int track) {
    LoopState& loops = tracks.loops[track];
    if (command.y() == 0) loops.loopback_line = playing_line;
    if (command.y() == 0 || !loops.loopback_line) return;

    auto& jumps_left = loops.loop_table[playing_line];
    // Armed only on the first pass. With y 2 the count goes 2, 1, 0 as jumps are taken, so the
    // passage plays three times.
    if (!jumps_left) jumps_left = command.y();
    if (*jumps_left != 0) {
        break_off({.kind = NextLine::Kind::pattern_loop, .track = track});
    } else if (command.is(Extended::recursive_pattern_loop)) {
        jumps_left.reset();  // an outer loop finds it armed again
    }
}

int take_loop_jump(int track) {
    LoopState& loops = tracks.loops[track];
    auto& jumps_left = loops.loop_table[playing_line];
    // Counted when the jump is taken, not when it is requested.
    if (jumps_left.value_or(0) != 0) --*jumps_left;
    return loops.loopback_line.value_or(0);
}

void forget_loops() {
    static constexpr LoopState kNoLoops{};
    tracks.loops.fill(kNoLoops);
}

void forget_loops_of_other_orders() {
    if (playing_order == loop_order) return;
    loop_order = playing_order;
    forget_loops();
}

}  // namespace engine
