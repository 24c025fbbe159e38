// Turns a module or tiny module of versions 1 to 8 into a current song.
#pragma once

#include "engine/song.hpp"
#include "formats/container.hpp"
#include "formats/old/records.hpp"

namespace formats {

// The old record of an empty song.
tOLD_FIXED_SONGDATA init_old_songdata();

// Takes the record from `old` and the patterns from the groups of `file`. False when a group is damaged.
bool import_old_song(const tOLD_FIXED_SONGDATA& old, const Container& file, bool adjust_tracks, engine::Song& song);

}  // namespace formats
