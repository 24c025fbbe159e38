// The list of the 128 patterns, in which they are named, marked, copied and moved. Its items count from 1.
#pragma once

#include <optional>

namespace editors {

// Opens the list on an item. The one last highlighted is left in `pattern_list_pos`.
void PATTERN_LIST(int item);

// Asks where the clipboard is to be pasted. Nothing after Esc, or if the clipboard holds no events.
std::optional<int> PATTERN_LIST_alt(int item);

}  // namespace editors
