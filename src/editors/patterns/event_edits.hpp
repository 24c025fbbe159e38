// Changes to the events of the current pattern that are not typed: moving lines, clearing, nudging. Each can be undone.
#pragma once

#include "engine/current_song.hpp"
#include "workspace/event_area.hpp"
#include "workspace/pattern_cursor.hpp"

namespace editors {

// Lets `change` alter one event of the current pattern. It takes no copy for undo.
template <class Change>
void edit_event(int track, int line, Change change) {
    engine::tCHUNK event = engine::get_chunk(workspace::current_pattern, line, track);
    change(event);
    engine::put_chunk(workspace::current_pattern, line, track, event);
}

// The marked block, or without one the event under the cursor.
workspace::EventArea selection();

// Empties the area by moving it and all below it down; what passes the pattern's end is lost.
void insert_lines(const workspace::EventArea& area);
// Moves what lies below the area up over it.
void delete_lines(const workspace::EventArea& area);
void clear_events(const workspace::EventArea& area);

// Makes plain notes fixed, and fixed notes plain.
void toggle_fixed_notes(const workspace::EventArea& area);

// Steps the volumes of the first kind that the area has: instrument, modulator, carrier, global. If one of them would
// leave its range none changes, so that their balance is kept.
void adjust_block_effects(const workspace::EventArea& area, int delta);

}  // namespace editors
