// The pattern editor's one level of undo: a copy of one pattern.
#pragma once

namespace workspace {

// Copies the current pattern, in place of the last copy.
void undo_snapshot();

// Writes the copy back to the pattern that it was taken from, whichever is shown, and uses it up.
void undo_restore();

// For whatever loads, clears or moves patterns: the copy would then overwrite a pattern that it has nothing to do
// with. `init_songdata` calls it through its hook.
void undo_drop();

}  // namespace workspace
