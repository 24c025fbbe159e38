// The order editor's cursor. The order box shows the list in columns of four entries and scrolls by columns.
#pragma once

#include "ui/geometry.hpp"

namespace workspace {

inline constexpr int kOrderRows = 4;

// The columns that are scrolled out on the left.
inline int pattern_order_page = 0;
// The cursor's column and row in the box, from 1.
inline int pattern_order_hpos = 1;
inline int pattern_order_vpos = 1;

int max_order_page();

// The entry under the cursor, 0 to 127.
int order_cursor_entry();

// Moves the cursor onto an entry, or to the end of the list that it lies beyond. The box scrolls no further than it
// must.
void move_order_cursor_to(int entry);

// The first page on which an entry can be seen.
int first_order_page_showing(int entry);

// Where the text cursor and the input field belong on the screen: on the entry's pattern number.
ui::Point order_cursor_cell();

}  // namespace workspace
