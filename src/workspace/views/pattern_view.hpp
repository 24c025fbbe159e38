// The pattern editor's part of the main screen. Like all the live views it leaves open windows alone.
#pragma once

#include "workspace/marked_block.hpp"

namespace workspace {

// Draws the current pattern around a line, with its status line, and brings the cursor back into the song.
void PATTERN_page_refresh(int line = current_line);

// The order box and the pattern view, as most commands need them when they are done.
void refresh_views();

// Wipes the meters and "OFF" labels of the tracks that are on.
void draw_track_markers();

// Lets a tool point at events while it asks about them. The cursor comes back when it ends; meanwhile it drags the
// block, so take `marked_block()` before the first `show`.
class [[nodiscard]] PATTERN_position_preview {
public:
    PATTERN_position_preview();
    ~PATTERN_position_preview();
    PATTERN_position_preview(const PATTERN_position_preview&) = delete;
    PATTERN_position_preview& operator=(const PATTERN_position_preview&) = delete;

    // Moves the view there and shows that one event as marked.
    void show(int track, int line, int pattern);

private:
    int pattern_;
    CursorPlace place_;
};

// Whether the view shows a block that the musician has marked.
bool marked_block_shown();

}  // namespace workspace
