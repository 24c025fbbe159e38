// Steps that the readers of old modules and the importers share in setting up a song.
#pragma once

#include "engine/song.hpp"

namespace formats {

/// Formats without settings for each track have their locks in the song's flags only: gives them to every track.
void apply_song_lock_flags(engine::tFIXED_SONGDATA& data);

/// With `adjust_tracks` the song gets just that many tracks; without, at least that many.
void fit_track_count(engine::tFIXED_SONGDATA& data, int tracks, bool adjust_tracks);

}  // namespace formats
