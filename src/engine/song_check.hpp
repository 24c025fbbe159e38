// The one check that every loaded song goes through.
#pragma once

#include "engine/song.hpp"

namespace engine {

// Brings into range what the programs count, loop or divide by: tempo, macro speed-up, pattern length, track count,
// the list of four-operator pairs and the lengths of all strings. Values that only index a table (panning, waveform,
// note, effect code, percussion voice) stay as they were stored and are bounded where they are used.
void check_song(tFIXED_SONGDATA& song);

}  // namespace engine
