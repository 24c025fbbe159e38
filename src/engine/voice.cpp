/*
 * Holds each track's voice twice, as fields in tracks and as registers on the chip. Loading an
 * instrument writes its stored bytes to the chip and decodes them into fm_param_table, from which
 * the write functions can rebuild the registers later. Pitch and key-on go out through
 * set_channel_freq, which takes the key bit from freq_table, so callers change that bit first.
 * Levels are left to the volume functions, which rely on voice_table, volume_table and ksl_table
 * being current.
 */
#include "engine/voice.hpp"

#include <utility>

#include "engine/analyser.hpp"
#include "engine/macros.hpp"
#include "engine/playback.hpp"
#include "engine/register_map.hpp"
#include "engine/volume.hpp"

namespace engine {
namespace {

// The outputs of register C0h, by panning.
constexpr int pan_bits[] = {0x30, 0x10, 0x20};

// The level that shares a byte with the key scaling is not decoded here; it travels through
// volume_table.
OperatorParameters decode_operator(int flags, int ksl_level, int attack_decay, int sustain_release, int waveform) {
    return {
        .attack = fm::kAttack.get(attack_decay),
        .decay = fm::kDecay.get(attack_decay),
        .sustain_level = fm::kSustain.get(sustain_release),
        .release = fm::kRelease.get(sustain_release),
        .waveform = fm::kWaveform.get(waveform),
        .multiplier = fm::kMultiplier.get(flags),
        .ksl = fm::kKeyScaleLevel.get(ksl_level),
        .tremolo = fm::kTremolo.get(flags),
        .vibrato = fm::kVibrato.get(flags),
        .ksr = fm::kKeyScaleRate.get(flags),
        .env_type = fm::kSustaining.get(flags),
    };
}

int flags_register(const OperatorParameters& op) {
    return fm::kTremolo.bits(op.tremolo) | fm::kVibrato.bits(op.vibrato) | fm::kSustaining.bits(op.env_type) |
           fm::kKeyScaleRate.bits(op.ksr) | fm::kMultiplier.bits(op.multiplier);
}

void write_operators(int base, int modulator_value, int carrier_value, int track) {
    const TrackRegisters& registers = track_registers(track);
    write_register(base, registers.modulator, modulator_value);
    write_register(base, registers.carrier, carrier_value);
}

void write_envelope(const OperatorParameters& op, int offset) {
    write_register(reg::kAttackDecay, offset, fm::kAttack.bits(op.attack) | fm::kDecay.bits(op.decay));
    write_register(reg::kSustainRelease, offset, fm::kSustain.bits(op.sustain_level) | fm::kRelease.bits(op.release));
    write_register(reg::kWaveform, offset, op.waveform);
}

// Outputs, feedback and connection share one register, so a change to one writes all three. The
// panning serves as the index into pan_bits and must be one of the three known values.
void write_connection(int feedback_connection, int track) {
    write_register(reg::kFeedbackConnection, track_registers(track).channel,
                   feedback_connection | pan_bits[tracks.pan_table[track]]);
}

void update_key_scaling(int track) {
    const tFM_PARAMETER_TABLE& voice = tracks.fm_param_table[track];
    tracks.ksl_table[track] = {fm::kKeyScaleLevel.bits(voice.modulator.ksl),
                               fm::kKeyScaleLevel.bits(voice.carrier.ksl)};
}

void mute_operators(int track) { write_operators(reg::kLevel, kSilentLevel, kSilentLevel, track); }

// Leaves fm_param_table untouched, so the real envelope can be written back later. The key is
// first cleared directly because key_off writes no frequency for a muted track; key_off then
// brings freq_table and the released mark up to date.
void cut_sound(int track) {
    mute_operators(track);
    clear_keyon_register(track);
    write_operators(reg::kAttackDecay, reg::kFastestEnvelope, reg::kFastestEnvelope, track);
    write_operators(reg::kSustainRelease, reg::kFastestEnvelope, reg::kFastestEnvelope, track);
    key_off(track);
}

void clear_envelope(OperatorParameters& op) { op.attack = op.decay = op.sustain_level = op.release = op.waveform = 0; }

void restart_macros_on_last_note(int instrument, int track) {
    const int note = without_released_mark(tracks.event_table[track].note);
    start_channel_macros(track, is_note(note) ? note : 0, instrument, tracks.freq_table[track]);
}

// Writes all of the voice but its levels and key scaling: the channel stays muted until the caller
// sets the volume.
void load_instrument(int number, int track) {
    const tZENKOVRA_INS& instrument = song_instrument(number);
    const tFM_INST_DATA& voice = instrument.fm_data;
    const int locked_panning = track_lock::kPanning.get(songdata.initial_lock_settings[track]);
    tracks.pan_table[track] = bounded_panning(tracks.pan_lock[track] ? locked_panning : instrument.panning);
    tracks.fm_param_table[track] = decode_fm_parameters(voice);

    mute_operators(track);  // half an instrument would click
    write_operators(reg::kFlagsMultiplier, voice.mod_flags_mult, voice.car_flags_mult, track);
    write_operators(reg::kAttackDecay, voice.mod_attack_decay, voice.car_attack_decay, track);
    write_operators(reg::kSustainRelease, voice.mod_sustain_release, voice.car_sustain_release, track);
    write_operators(reg::kWaveform, voice.mod_waveform, voice.car_waveform, track);
    write_connection(voice.feedback_connection, track);
}

bool keeps_macros_running(const tCHUNK& event) {
    return event.commands[1].is(Switch::no_macro_restart) || event.commands[2].is(Switch::no_macro_restart);
}

}  // namespace

tFM_PARAMETER_TABLE decode_fm_parameters(const tFM_INST_DATA& voice) {
    return {
        .modulator = decode_operator(voice.mod_flags_mult, voice.mod_ksl_level, voice.mod_attack_decay,
                                     voice.mod_sustain_release, voice.mod_waveform),
        .carrier = decode_operator(voice.car_flags_mult, voice.car_ksl_level, voice.car_attack_decay,
                                   voice.car_sustain_release, voice.car_waveform),
        .connection = fm::kConnection.get(voice.feedback_connection),
        .feedback = fm::kFeedback.get(voice.feedback_connection),
    };
}

void set_channel_instrument(int instrument, int track) {
    // Compared with the last event and not with voice_table, so clearing the event's instrument is
    // enough to have the same voice loaded again.
    const bool is_new = instrument != tracks.event_table[track].instrument;
    const bool forced = std::exchange(tracks.force_instrument_reload[track], false);
    tracks.voice_table[track] = instrument;
    tracks.event_table[track].instrument = instrument;

    if (is_new || forced) {
        load_instrument(instrument, track);
        if (forced) {
            reset_instrument_volume(track);
        } else {
            tracks.keyoff_loop[track] = false;
        }
        restart_macros_on_last_note(instrument, track);
    }
    // The volume reset below writes these bits along with the level, so they must be the new
    // voice's by then.
    update_key_scaling(track);
    // A volume lock holds only while the same instrument is named again; a fresh load takes the
    // instrument's own volume.
    if (is_new || forced || !tracks.volume_lock[track]) reset_instrument_volume(track);
    if (instrument != 0) instrument_played[instrument] = true;
}

void set_channel_fm_data(const tZENKOVRA_INS& instrument, int track) {
    tracks.fm_param_table[track] = decode_fm_parameters(instrument.fm_data);
    tracks.pan_table[track] = bounded_panning(instrument.panning);
    tracks.volume_table[track] = instrument_levels(instrument.fm_data);
    write_voice(track);
}

void reload_instrument(int instrument) {
    for (int track = 1; track <= kTracks; ++track) {
        if (tracks.voice_table[track] != instrument) continue;
        // Without this, an instrument that the last event already names would not be loaded again.
        tracks.force_instrument_reload[track] = true;
        set_channel_instrument(instrument, track);
        // The edit may have changed the fine tuning, so the pitch is worked out again; the key bit
        // stays as it was.
        set_freq_and_vibrato_base(track, tuned_note(without_released_mark(tracks.event_table[track].note), instrument));
    }
}

void write_modulator_envelope(int track) {
    write_envelope(tracks.fm_param_table[track].modulator, track_registers(track).modulator);
}

void write_carrier_envelope(int track) {
    write_envelope(tracks.fm_param_table[track].carrier, track_registers(track).carrier);
}

void write_fm_parameters(int track) {
    const tFM_PARAMETER_TABLE& voice = tracks.fm_param_table[track];
    write_operators(reg::kFlagsMultiplier, flags_register(voice.modulator), flags_register(voice.carrier), track);
    write_connection(fm::kFeedback.bits(voice.feedback) | fm::kConnection.bits(voice.connection), track);
    update_key_scaling(track);
    reapply_channel_volume(track);
}

void write_voice(int track) {
    write_modulator_envelope(track);
    write_carrier_envelope(track);
    write_fm_parameters(track);
}

// Both halves of a four-operator pair remember the same word, but only the second track's channel
// is written. With pair 1 joined, a call for track 1 stores into tracks 1 and 2 and writes at
// channel offset 0x000, that of track 2. Muting is judged by that keyed track too.
void set_channel_freq(int track, Frequency freq) {
    const Frequency word = tracks.freq_table[track].with_pitch(freq);
    for (const int half : {track, partner_track(track)}) {
        tracks.freq_table[half] = tracks.output_freq_table[half] = word;
    }

    const int keyed = keyed_track(track);
    if (!tracks.channel_on[keyed]) return;
    const int channel = track_registers(keyed).channel;
    write_register(reg::kFrequencyHigh, channel, word.high_byte());
    write_register(reg::kFrequencyLow, channel, word.low_byte());
}

void set_freq_and_vibrato_base(int track, Frequency freq) {
    set_channel_freq(track, freq);
    for (const int half : {track, partner_track(track)}) {
        MacroState& macros = tracks.channel_macro_state[half];
        macros.vib_pos = 0;
        macros.vib_count = 1;
        macros.vib_base_freq = freq;
    }
}

Frequency tuned_note(int note, int instrument) {
    return note_to_freq(note - 1) + song_instrument(instrument).fine_tune;
}

void output_channel_note(int note, int instrument, int track, NoteOptions how) {
    const int fine_tune = tracks.fine_tune_table[track];
    // Going on would send the vibrato macro back to its start though nothing changes.
    if (note == 0 && fine_tune == 0) return;

    Frequency freq = tracks.freq_table[track];
    if (is_note(note)) {
        freq = tuned_note(note, instrument);
        // The chip strikes a note when the key bit goes from 0 to 1. Without this, a note that is
        // sounding only moves to the new pitch while its envelope runs on.
        if (how.restart_keyon) clear_keyon_register(track);
        // Must precede the frequency write, which copies the key bit from this table.
        tracks.freq_table[track] = tracks.freq_table[track].keyed_on();
        if (tracks.channel_on[track]) kick_analyser(note, track);
    }
    freq = freq + fine_tune;
    set_freq_and_vibrato_base(track, freq);
    if (note == 0) return;

    tracks.event_table[track].note = tracks.event_table[partner_track(track)].note = note;
    if (!how.restart_macros) return;
    if (keeps_macros_running(tracks.event_table[track])) {
        tracks.channel_macro_state[track].note = note;
    } else {
        start_channel_macros(track, note, instrument, freq);
    }
}

// The zero wipes the octave and the upper pitch bits as well. The record in freq_table does not
// change, so the next frequency write brings back the key bit stored there.
void clear_keyon_register(int track) {
    write_register(reg::kFrequencyHigh, track_registers(keyed_track(track)).channel, 0);
}

// The note is struck again only if freq_table still has its key on; a released one just gets its
// pitch back.
void restart_envelope(int track) {
    clear_keyon_register(track);
    set_channel_freq(track, tracks.freq_table[track]);
}

// The bit is cleared in freq_table first, since set_channel_freq would otherwise write the old key
// again. The note stays readable under the mark: 49 (0x31) becomes 0xB1, and a second call leaves
// it so.
void key_off(int track) {
    tracks.freq_table[track] = tracks.freq_table[track].keyed_off();
    set_channel_freq(track, tracks.freq_table[track]);
    tracks.event_table[track].note |= kReleasedMark;
}

void release_sustaining_sound(int track) {
    cut_sound(track);
    // The stored envelope is zeroed too, so that writing it out again cannot bring the old sound
    // back.
    clear_envelope(tracks.fm_param_table[track].modulator);
    clear_envelope(tracks.fm_param_table[track].carrier);
    tracks.event_table[track].instrument = 0;
    tracks.force_instrument_reload[track] = true;
}

// After the cut, write_fm_parameters restores flags and levels from the record, but the chip keeps
// the fastest envelope, which the pending flag notes for later.
void reset_channel(int track) {
    if (!is_single_operator_drum(track)) {
        cut_sound(track);
        write_fm_parameters(track);
    } else if (tracks.channel_on[track]) {
        reset_instrument_volume(track);  // its key is another drum's too, and stays
    } else {
        reapply_channel_volume(track);  // which a muted drum takes as silence
    }
    tracks.envelope_restore_pending[track] = true;
    if (play_status != isStopped) restart_macros_on_last_note(tracks.voice_table[track], track);
}

void reset_all_channels() {
    for (int track = 1; track <= kTracks; ++track) reset_channel(track);
}

}  // namespace engine
