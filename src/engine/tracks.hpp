// All that the engine knows of the twenty tracks while they sound, as one record that can be saved and put back.
#pragma once

#include <optional>

#include "engine/effect_state.hpp"
#include "engine/frequency.hpp"
#include "engine/song.hpp"

namespace engine {

struct OperatorParameters {
    int attack = 0, decay = 0, sustain_level = 0, release = 0, waveform = 0;
    int multiplier = 0, ksl = 0, tremolo = 0, vibrato = 0, ksr = 0, env_type = 0;
};

// A channel's voice, field by field, as effects and macros have left it.
struct tFM_PARAMETER_TABLE {
    OperatorParameters modulator;
    OperatorParameters carrier;
    int connection = 0;
    int feedback = 0;
};

// A macro's position is a row, 0 before the first step, or one of these.
inline constexpr int kMacroParked = 0x0FFF;  // waits for the key to be released
inline constexpr int kMacroFinished = 0xFFFF;

// A cleared record runs no macros.
struct MacroState {
    int fmreg_ins = 0;  // whose FM-register macro runs
    int fmreg_pos = 0;
    int fmreg_duration = 0;

    int arp_table = 0;
    int arp_pos = 0;
    int arp_count = 0;
    int note = 0;  // what the arpeggio works from

    int vib_table = 0;
    int vib_pos = 0;
    int vib_count = 0;
    int vib_delay = 0;
    Frequency vib_base_freq;

    Frequency macro_saved_freq;  // kept while a row holds the frequency at zero
};

// Set in the note of `event_table` once its key is released.
inline constexpr int kReleasedMark = 0x80;
constexpr bool is_released(int note) { return (note & kReleasedMark) != 0; }
constexpr int without_released_mark(int note) { return note & ~kReleasedMark; }

template <class T>
constexpr PerTrack<T> for_every_track(const T& value) {
    PerTrack<T> table{};
    table.fill(value);
    return table;
}

struct TrackState {
    // False while the musician has muted the track. `init_buffers` leaves this alone.
    PerTrack<bool> channel_on = for_every_track(true);

    // The voice
    PerTrack<int> voice_table{};     // the instrument in the channel, or 0
    PerTrack<tCHUNK> event_table{};  // the last note, instrument and commands
    PerTrack<tFM_PARAMETER_TABLE> fm_param_table{};
    PerTrack<Panning> pan_table{};
    PerTrack<Frequency> freq_table{};
    PerTrack<Frequency> output_freq_table{};  // as it sounds, with the vibrato
    PerTrack<int> fine_tune_table{};          // of this line only
    PerTrack<Levels> volume_table{};          // as asked for, before any scaling
    PerTrack<Levels> ksl_table{};             // the key scaling bits that share the level registers
    PerTrack<int> modulator_output_level{};   // volumes as they are heard, but for `sound_volume`
    PerTrack<int> carrier_output_level{};
    PerTrack<bool> force_instrument_reload{};
    PerTrack<bool> envelope_restore_pending{};  // `reset_channel` left the fastest envelope on the chip
    PerTrack<bool> voice_restore_pending{};     // an audition left its own voice there

    // Switches
    PerTrack<bool> pan_lock{};
    PerTrack<bool> volume_lock{};
    PerTrack<bool> volume_lock_4op{};
    PerTrack<bool> peak_lock{};
    PerTrack<VolumeSlideType> volume_slide_type{};
    PerTrack<bool> porta_env_restart{};
    PerTrack<bool> keyoff_loop{};

    // The line being played. Both tracks of a four-operator pair share the first two.
    PerTrack<bool> row_event_flag{};  // it holds a note or an effect
    PerTrack<bool> event_has_effects{};
    PerTrack<bool> user_note_lock{};  // the musician played a note into it, which the song's note must not cut off

    // Effects and macros
    PerTrack<base::Array1<ColumnState, kEffectColumns>> columns{};
    PerTrack<std::optional<int>> note_delay_count{};
    PerTrack<std::optional<int>> note_stop_count{};
    PerTrack<LoopState> loops{};
    PerTrack<MacroState> channel_macro_state{};
};

extern TrackState tracks;

// Which instruments have been loaded into a channel since `init_player`.
inline PerInstrument<bool> instrument_played{};

// Clears the tracks and the analyser, and sets the locks from the song.
void init_buffers();

// What becomes of the notes that an audition leaves sounding.
enum class Leftovers { ring_out, silence };

// Takes the tracks back from an audition or a preview that saved a copy of `tracks`: all is as it was, but no macro
// runs and the next line rewrites the voices. Restore the song's flags and four-operator pairs first.
void restore_tracks(const TrackState& saved, Leftovers leftovers);

}  // namespace engine
