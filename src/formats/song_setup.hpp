// Steps that the module readers and the importers share in setting up a song.
#pragma once

#include "engine/song.hpp"
#include "formats/load_result.hpp"

namespace formats {

// The first version of the module and the tiny module that has settings for each track.
inline constexpr int kTrackLocksVersion = 10;

// Formats without settings for each track have their locks in the song's flags only: gives them to every track.
void apply_song_lock_flags(engine::tFIXED_SONGDATA& data);

// With `adjust_tracks` the song gets just that many tracks; without, at least that many.
void fit_track_count(engine::tFIXED_SONGDATA& data, int tracks, bool adjust_tracks);

// The last step of a good load: puts the song through `engine::check_song`.
LoadResult finish_song(engine::tFIXED_SONGDATA& data, ModuleFormat format);

}  // namespace formats
