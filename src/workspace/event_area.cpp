/*
 * Builds rectangles of events from corners, sizes or whole rows, and passes them through one
 * clipping step that fits them to the current song.
 */
#include "workspace/event_area.hpp"

#include <algorithm>

#include "engine/current_song.hpp"

namespace workspace {

// An area wholly outside ends up with a first edge beyond its last, so `for_each` visits nothing.
EventArea EventArea::clipped() const {
    return {std::max(first_track, 1), std::max(first_line, 0), std::min<int>(last_track, engine::songdata.nm_tracks),
            std::min(last_line, engine::songdata.patt_len - 1)};
}

EventArea whole_pattern() { return area_at(1, 0, engine::kTracks, engine::kLines); }

EventArea whole_track(int track) { return area_at(track, 0, 1, engine::kLines); }

EventArea whole_line(int line) { return area_at(1, line, engine::kTracks, 1); }

EventArea area_at(int track, int line, int tracks, int lines) {
    // The last edges are inclusive: two tracks from track 3 end at 4.
    return EventArea{track, line, track + tracks - 1, line + lines - 1}.clipped();
}

EventArea area_between(int track, int line, int other_track, int other_line) {
    const auto [first_track, last_track] = std::minmax(track, other_track);
    const auto [first_line, last_line] = std::minmax(line, other_line);
    return EventArea{first_track, first_line, last_track, last_line}.clipped();
}

}  // namespace workspace
