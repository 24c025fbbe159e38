// Draws the song variables window.
#pragma once

#include <optional>

#include "engine/song_queries.hpp"
#include "tools/song_variables/focus.hpp"
#include "ui/geometry.hpp"

namespace tools::song_variables {

// How much of the song is in use. Counting takes a while, and nothing in the window changes the result.
struct Counts {
    int instruments = engine::count_instruments();
    int patterns = engine::count_patterns();
    int order_entries = engine::count_order();
};

// What the beats per minute are worked out from.
struct Timing {
    int tempo = engine::songdata.tempo;
    int speed = engine::songdata.speed;
};

// Draws all of it afresh, with the cursor's label highlighted, and returns its top left corner.
ui::Point draw_window(const Counts& counts, const Focus& focus);

// The cell of a box, a button or a place in the grids, as an offset from that corner.
ui::Point focus_offset(const Focus& focus);

void draw_bpm(ui::Point corner, Timing timing);

// Below that readout, what the plus and minus keys would make of it; either may be missing.
void draw_bpm_previews(ui::Point corner, std::optional<Timing> plus, std::optional<Timing> minus);

}  // namespace tools::song_variables
