// The order box of the main screen.
#pragma once

#include "workspace/order_cursor.hpp"

namespace workspace {

// While an entry is being typed the pattern numbers are not redrawn, which would wipe the input field.
inline bool order_input_active = false;

// Draws the entries from a column of the list on.
void PATTERN_ORDER_page_refresh(int page = pattern_order_page);

}  // namespace workspace
