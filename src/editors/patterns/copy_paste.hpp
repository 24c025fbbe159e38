// Events on their way to and from the clipboard: a field, a line, a track, a pattern or the marked block.
#pragma once

#include "workspace/clipboard.hpp"

namespace editors {

// Copies from a pattern, at the cursor's track and line.
void copy_object(workspace::tCOPY_OBJECT type, int pattern);
// Copies a pattern over the one in the clipboard, which keeps whatever it held beyond the song's tracks and lines.
void copy_pattern_over(int pattern);
// Pastes into a pattern, at the cursor's track and line: only the events, and without undo.
void paste_object_alt(int pattern);

// The pattern editor's keys

// Ctrl+C: the marked block, or else the field under the cursor.
void copy_selection();
// Alt+C.
void copy_by_menu();
// Ctrl+V. With Shift, only the cursor's field of each event of a block.
void paste_object();
// Alt+V: a block fills only what is empty. With Shift it is pasted whole instead, upside down.
void mix_block();
// Shift+Alt+P: into a pattern that is chosen from the list, or into all the marked ones.
void paste_into_other_patterns();

}  // namespace editors
