#include "workspace/editing_state.hpp"

#include "base/trace.hpp"
#include "engine/current_song.hpp"
#include "workspace/order_cursor.hpp"
#include "workspace/pattern_cursor.hpp"
#include "workspace/views/pattern_view.hpp"

namespace workspace {

void POSITIONS_reset() {
    base::trace("ZNKVEXTN:POSITIONS_reset");
    const int first_entry = engine::songdata.pattern_order[0];
    current_pattern = engine::is_order_jump(first_entry) ? 0 : first_entry;
    move_cursor_to({});
    move_order_cursor_to(0);
    instrument_list_pos = 1;
    refresh_views();
}

}  // namespace workspace
