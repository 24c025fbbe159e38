// The editor of the order list.
#pragma once

namespace editors {

// Edits at the order cursor until Enter or a confirmed quit. The key that ended it is left in `current_key`.
void PATTERN_ORDER_edit();

}  // namespace editors
