// Instruments and notes on the chip's channels: loading, tuning, striking and releasing them.
#pragma once

#include "engine/frequency.hpp"
#include "engine/tracks.hpp"

namespace engine {

// Loads an instrument of the song, unless the track's last event named it already, and resets the volume.
void set_channel_instrument(int instrument, int track);
// Loads an instrument that need not be in the song. `voice_table` stays as it is.
void set_channel_fm_data(const tZENKOVRA_INS& instrument, int track);
// Makes an edit heard in every channel that holds the instrument.
void reload_instrument(int instrument);

tFM_PARAMETER_TABLE decode_fm_parameters(const tFM_INST_DATA& voice);
// A stored panning that is none of the three is the centre.
constexpr Panning bounded_panning(int stored) {
    return stored <= kPanRight ? static_cast<Panning>(stored) : kPanCenter;
}

// From `fm_param_table` to the chip.
void write_modulator_envelope(int track);
void write_carrier_envelope(int track);
// The rest of the voice: multipliers and flags, feedback, connection, panning and levels.
void write_fm_parameters(int track);
// All three.
void write_voice(int track);

// Changes the pitch and keeps the track's key-on bit. A muted track only remembers it.
void set_channel_freq(int track, Frequency freq);
// The same, and the vibrato macro starts afresh around the new pitch.
void set_freq_and_vibrato_base(int track, Frequency freq);

// The pitch of a note, 1 to 97, with the fine tuning of an instrument of the song.
Frequency tuned_note(int note, int instrument);

struct NoteOptions {
    bool restart_macros = false;
    bool restart_keyon = false;  // a note that is sounding is struck anew
};

// Sounds a note. With note 0 it only applies the line's fine tuning to the sounding one.
void output_channel_note(int note, int instrument, int track, NoteOptions how);

// Takes the key off on the chip only, so that the next write of the frequency strikes the note again.
void clear_keyon_register(int track);
// Clears the key on the chip and writes the frequency again.
void restart_envelope(int track);
void key_off(int track);
// Ends the sound at once and forgets the instrument.
void release_sustaining_sound(int track);
// Ends the sound at once; the track goes on with its instrument from the next note.
void reset_channel(int track);
// Whatever still sounds ends at once.
void reset_all_channels();

}  // namespace engine
