/*
 * Compares the row being played with the one last shown and refreshes the views when they differ.
 * Only trace mode moves the cursors along; without it the views are still redrawn for each new row
 * seen.
 */
#include "workspace/views/trace_view.hpp"

#include <optional>

#include "base/trace.hpp"
#include "engine/current_song.hpp"
#include "engine/playback.hpp"
#include "engine/sequencer.hpp"
#include "ui/keyboard.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/views/order_view.hpp"
#include "workspace/views/pattern_view.hpp"

namespace workspace {
namespace {

struct SongPosition {
    int order, pattern, line;

    friend bool operator==(const SongPosition&, const SongPosition&) = default;
};

// Empty means that nothing has been shown yet. An empty optional equals no position, so the next
// update during playback redraws.
std::optional<SongPosition> shown_position;

void follow(const SongPosition& position) {
    // The entry may have been turned into a jump while it played.
    const int pattern = engine::songdata.pattern_order[position.order];
    if (!engine::play_single_pattern && !engine::is_order_jump(pattern)) current_pattern = pattern;
    current_line = position.line;
    pattern_order_page = 0;
    move_order_cursor_to(position.order);
}

}  // namespace

void trace_update_proc() {
    base::trace("REALTIME:trace_update_proc");
    // Read before the early return, so that the key's state is kept current even when the row has
    // not changed or nothing plays.
    engine::space_held = ui::key_is_down(ui::Scan::space);

    const SongPosition position{engine::playing_order, engine::playing_pattern, engine::playing_line};
    if (engine::play_status != engine::isPlaying || shown_position == position) return;
    shown_position = position;
    if (tracing) follow(position);
    refresh_views();
}

void forget_traced_position() { shown_position.reset(); }

void show_seek_end(int target_line) {
    if (!tracing) return;
    PATTERN_ORDER_page_refresh(first_order_page_showing(engine::playing_order));
    PATTERN_page_refresh(target_line);
}

}  // namespace workspace
