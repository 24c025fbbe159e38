/*
 * Changes the shared editing choices and keeps the engine and the screen in step with them: a
 * chosen instrument goes to the status line, a speed-up step to the song and the player, and a
 * reset of the positions ends by redrawing the views.
 */
#include "workspace/editing_state.hpp"

#include <algorithm>

#include "base/settings.hpp"
#include "base/trace.hpp"
#include "engine/clock.hpp"
#include "engine/current_song.hpp"
#include "engine/sequencer.hpp"
#include "engine/song_queries.hpp"
#include "workspace/order_cursor.hpp"
#include "workspace/pattern_cursor.hpp"
#include "workspace/views/pattern_view.hpp"
#include "workspace/views/status_line.hpp"

namespace workspace {

bool line_marking_active() { return base::config.mark_lines && engine::rows_per_beat_setting != 0; }

void select_instrument(int instrument) {
    current_instrument = instrument_list_pos = instrument;
    STATUS_LINE_refresh();
}

void step_macro_speedup(int step) {
    using namespace engine;
    // The bound of 1 is applied last, so it holds even where the tempo would allow less.
    macro_speedup = std::max(1, std::min(songdata.macro_speedup + step, calc_max_speedup(songdata.tempo)));
    songdata.macro_speedup = macro_speedup;
}

void POSITIONS_reset() {
    base::trace("ZNKVEXTN:POSITIONS_reset");
    const int first_entry = engine::songdata.pattern_order[0];
    // The order may begin with a jump, which names no pattern; pattern 0 is shown then.
    current_pattern = engine::is_order_jump(first_entry) ? 0 : first_entry;
    move_cursor_to({});
    move_order_cursor_to(0);
    instrument_list_pos = 1;
    refresh_views();
}

}  // namespace workspace
