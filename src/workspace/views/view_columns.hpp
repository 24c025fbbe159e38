// The columns of the pattern view, which its headers, its meters and the analyser share.
#pragma once

#include "engine/song.hpp"
#include "workspace/pattern_cursor.hpp"
#include "workspace/views/layout.hpp"

namespace workspace {

struct ViewColumn {
    int track;  // may lie beyond the song's last
    int x;
    bool is_first;
    bool is_last;
};

// From left to right.
template <class Visit>
void for_each_view_column(Visit&& visit) {
    const int columns = ui::geometry.pattern_tracks_visible;
    for (int column = 1; column <= columns; ++column) {
        const int track = first_visible_track + column - 1;
        if (track <= engine::kTracks) visit(ViewColumn{track, layout::track_x(column), column == 1, column == columns});
    }
}

}  // namespace workspace
