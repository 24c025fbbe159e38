// An instrument's three macros, which step through their tables while a note sounds: FM registers, arpeggio, vibrato.
#pragma once

#include "engine/frequency.hpp"
#include "engine/song.hpp"

namespace engine {

// Starts the macros of one of the song's instruments for a new note. Instrument 0 has none.
void start_channel_macros(int track, int note, int instrument, Frequency freq);

// One macro tick of all the song's tracks.
void macro_poll_proc();

// Slot 0 reads as all zeros.
const tMACRO_TABLE& macro_slot(int slot);

}  // namespace engine
