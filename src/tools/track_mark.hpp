// The sign beside a track's number in the windows that list all tracks.
#pragma once

#include "engine/track_layout.hpp"
#include "ui/glyphs.hpp"

namespace tools {

// The drum that the track plays, its half of the bracket around a four-operator pair, or a blank.
inline char track_mark(int track) {
    if (engine::percussion_mode && track >= engine::kBassDrumTrack) {
        return ui::glyph::drum(track - engine::kBassDrumTrack + 1);
    }
    if (!engine::in_4op_pair(track)) return ' ';
    return engine::is_4op_first_track(track) ? ui::glyph::kPairTop : ui::glyph::kPairBottom;
}

}  // namespace tools
