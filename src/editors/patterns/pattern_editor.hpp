// The pattern editor: the first window of the main loop, from which every other one is opened.
#pragma once

namespace editors {

// Edits at the pattern cursor until Enter or a confirmed quit. The key that ended it is left in `current_key`.
void PATTERN_edit();

}  // namespace editors
