// The editor of the order list.
#pragma once

namespace editors {

/// Edits at the cursor, which the main loop hands in, until Enter or a confirmed quit. The key that ended it is left in
/// `current_key`.
void PATTERN_ORDER_edit(int& vpos, int& hpos, int& page);

}  // namespace editors
