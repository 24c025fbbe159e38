/*
 * Converts between an entry's number and its page, column and row in the order box. The three
 * cursor variables together are the position; no entry number is stored beside them.
 */
#include "workspace/order_cursor.hpp"

#include <algorithm>

#include "engine/song.hpp"
#include "workspace/views/layout.hpp"

namespace workspace {

int max_order_page() { return engine::kOrderEntries / kOrderRows - ui::geometry.order_columns; }

int order_cursor_entry() { return (pattern_order_page + pattern_order_hpos - 1) * kOrderRows + pattern_order_vpos - 1; }

void move_order_cursor_to(int entry) {
    entry = std::clamp(entry, 0, engine::kOrderEntries - 1);
    const int column = entry / kOrderRows;
    // Entry 30 is in column 7, row 3. With five columns in the box, the page is kept within 3 to
    // 7, so a page already in that range does not scroll.
    pattern_order_page = std::clamp(pattern_order_page, first_order_page_showing(entry), column);
    pattern_order_hpos = column - pattern_order_page + 1;
    pattern_order_vpos = entry % kOrderRows + 1;
}

int first_order_page_showing(int entry) { return std::max(entry / kOrderRows - ui::geometry.order_columns + 1, 0); }

ui::Point order_cursor_cell() {
    return {layout::order_x(pattern_order_hpos) + layout::kOrderPatternOffset,
            layout::kOrderTitleRow + pattern_order_vpos};
}

}  // namespace workspace
