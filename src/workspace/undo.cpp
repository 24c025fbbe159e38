/*
 * Keeps the copied pattern, the number it came from and a flag that says whether the copy may be
 * used; dropping it clears just the flag.
 */
#include "workspace/undo.hpp"

#include "engine/current_song.hpp"
#include "workspace/pattern_cursor.hpp"

namespace workspace {
namespace {

engine::Pattern undo_buffer;
int undo_pattern = 0;
bool undo_available = false;

}  // namespace

void undo_snapshot() {
    undo_buffer = engine::pattern_data[current_pattern];
    undo_pattern = current_pattern;
    undo_available = true;
}

void undo_restore() {
    if (!undo_available) return;
    engine::pattern_data[undo_pattern] = undo_buffer;
    // Writing the copy back is itself a change to the song.
    engine::song_untouched = false;
    undo_available = false;
}

void undo_drop() { undo_available = false; }

}  // namespace workspace
