// Starting and ending the marking of a block in the pattern editor.
#pragma once

#include "ui/keys.hpp"

namespace editors {

// Sees every key first. Shift with an arrow starts a block, and a key that has nothing to do with blocks ends one;
// such a key is used up, and true is returned.
bool apply_marking_rules(ui::Key key);

// Alt+Q: marks the track, pressed again the pattern, and a third time nothing.
void quick_mark();

// Alt+B: lets go of the block, or takes the last one up again.
void toggle_last_block();

}  // namespace editors
