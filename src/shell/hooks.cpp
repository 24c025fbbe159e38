/*
 * Fills the function pointers through which the engine and the interface library reach views and
 * editors, so that neither has to include them. It stores pointers and calls none of them itself.
 */
#include "shell/hooks.hpp"

#include "editors/patterns/global_keys.hpp"
#include "engine/hooks.hpp"
#include "ui/file_selector.hpp"
#include "ui/keyboard.hpp"
#include "ui/window.hpp"
#include "workspace/help.hpp"
#include "workspace/undo.hpp"
#include "workspace/views/analyser.hpp"
#include "workspace/views/pattern_view.hpp"
#include "workspace/views/status_display.hpp"
#include "workspace/views/status_line.hpp"
#include "workspace/views/trace_view.hpp"

namespace shell {

// The engine's hooks for the keyboard and the display are filled by those two as they start.
void install_hooks() {
    using namespace workspace;

    engine::hooks.decay_bars_refresh = decay_bars_refresh;
    engine::hooks.status_refresh = status_refresh;
    engine::hooks.status_line_refresh = STATUS_LINE_refresh;
    engine::hooks.trace_update_proc = trace_update_proc;

    engine::hooks.draw_track_markers = draw_track_markers;
    engine::hooks.show_seek_start = show_seek_start;
    engine::hooks.update_status = update_status;
    engine::hooks.show_seek_end = show_seek_end;

    // The marked block and the undo steps describe the song that has just gone, so they go with
    // it.
    engine::hooks.song_cleared = [] {
        reset_marked_block();
        undo_drop();
    };

    ui::process_global_keys = editors::process_global_keys;
    ui::help_proc = Help;
    // Redraws the views, then the status and the decay bars through the same functions that the
    // engine calls by its own hooks.
    ui::redraw_proc = [] {
        refresh_views();
        status_refresh();
        decay_bars_refresh();
    };
}

}  // namespace shell
