#include "engine/macros.hpp"

#include <algorithm>
#include <utility>

#include "base/trace.hpp"
#include "engine/clock.hpp"
#include "engine/playback.hpp"
#include "engine/replay/slides.hpp"
#include "engine/song_queries.hpp"
#include "engine/track_layout.hpp"
#include "engine/voice.hpp"
#include "engine/volume.hpp"

namespace engine {
namespace {

// Steps a position through any of the three kinds of table, and says whether it now stands on a row.
template <class Table>
bool step(int& pos, const Table& table, int track) {
    // With the key-off loop a macro that ends parks instead, and from there its key-off part starts again.
    const int end = tracks.keyoff_loop[track] ? kMacroParked : kMacroFinished;
    const bool loops = table.loop_begin > 0 && table.loop_length > 0;
    if (loops && pos <= table.length && pos == table.loop_begin + table.loop_length - 1) {
        pos = table.loop_begin;
    } else {
        pos = pos < table.length ? pos + 1 : end;
    }

    if (table.keyoff_pos > 0) {
        if (tracks.freq_table[track].key_on()) {
            if (pos >= table.keyoff_pos) pos = kMacroParked;
        } else if (pos < table.keyoff_pos || pos == kMacroParked) {
            pos = table.keyoff_pos;
        }
    }
    return pos <= kMacroRows;
}

using namespace fmreg_column;
using Op = OperatorParameters;

void copy_enabled_columns(const Op& row, const tDIS_FMREG_COL& disabled, int operator_base, Op& voice) {
    const auto copy = [&](int column, int Op::*field) {
        if (!disabled[operator_base + column]) voice.*field = row.*field;
    };
    copy(kAttack, &Op::attack);
    copy(kDecay, &Op::decay);
    copy(kSustain, &Op::sustain_level);
    copy(kRelease, &Op::release);
    copy(kWaveform, &Op::waveform);
    copy(kKeyScaleLevel, &Op::ksl);
    copy(kMultiplier, &Op::multiplier);
    copy(kTremolo, &Op::tremolo);
    copy(kVibrato, &Op::vibrato);
    copy(kKeyScaleRate, &Op::ksr);
    copy(kSustaining, &Op::env_type);
}

void apply_voice_columns(const tREGISTER_TABLE_DEF& row, const tDIS_FMREG_COL& disabled, int track) {
    const tFM_PARAMETER_TABLE values = decode_fm_parameters(row.fm_data);
    tFM_PARAMETER_TABLE& voice = tracks.fm_param_table[track];
    copy_enabled_columns(values.modulator, disabled, kModulatorBase, voice.modulator);
    copy_enabled_columns(values.carrier, disabled, kCarrierBase, voice.carrier);
    if (!disabled[kConnection]) voice.connection = values.connection;
    if (!disabled[kFeedback]) voice.feedback = values.feedback;
    if (!disabled[kPanning] && !tracks.pan_lock[track]) tracks.pan_table[track] = bounded_panning(row.panning);

    const Levels volumes = instrument_levels(row.fm_data);
    set_channel_volume(disabled[kModulatorBase + kLevel] ? kKeepLevel : kFullVolume - volumes.modulator,
                       disabled[kCarrierBase + kLevel] ? kKeepLevel : kFullVolume - volumes.carrier, track);
    write_voice(track);
}

// An instrument without envelopes was struck in vain: the first row of its macro brings them, and strikes again.
bool brings_first_envelope(const tDIS_FMREG_COL& disabled, int track) {
    if (tracks.channel_macro_state[track].fmreg_pos != 1) return false;
    if (!instrument_adsr_is_zero(song_instrument(tracks.voice_table[track]).fm_data)) return false;
    for (int column = kAttack; column <= kRelease; ++column) {
        if (!disabled[kModulatorBase + column] || !disabled[kCarrierBase + column]) return true;
    }
    return false;
}

void strike_again(int track) {
    if (is_4op_first_track(track)) return;  // the key is the second track's
    const tCHUNK& event = tracks.event_table[track];
    output_channel_note(event.note, event.instrument, track, {.restart_keyon = true});
    if (in_4op_pair(track)) start_channel_macros(track - 1, 0, tracks.voice_table[track - 1], Frequency());
}

// The whole word is saved, key and all. So of two such rows on a held note the second saves the zero, and the note is
// gone for good; instruments are made with that in their ears.
void hold_frequency_at_zero(int track) {
    const Frequency freq = tracks.freq_table[track];
    if (freq == Frequency()) return;
    tracks.channel_macro_state[track].macro_saved_freq = freq;
    set_channel_freq(track, Frequency());
}

void restore_frequency(int track) {
    Frequency& saved = tracks.channel_macro_state[track].macro_saved_freq;
    if (saved == Frequency()) return;
    tracks.freq_table[track] = std::exchange(saved, Frequency());
    set_channel_freq(track, tracks.freq_table[track]);
}

void apply_row(const tREGISTER_TABLE_DEF& row, const tDIS_FMREG_COL& disabled, int track) {
    apply_voice_columns(row, disabled, track);

    const int triggers = row.fm_data.feedback_connection;
    if (fm::kNoteRetrigger.get(triggers) || brings_first_envelope(disabled, track)) {
        strike_again(track);
    } else if (fm::kEnvelopeRestart.get(triggers)) {
        restart_envelope(track);
    } else if (fm::kZeroFrequency.get(triggers)) {
        hold_frequency_at_zero(track);
    } else {
        restore_frequency(track);
    }

    if (disabled[kSlide]) return;
    if (row.freq_slide > 0) portamento_up(kHighestPitch, row.freq_slide, track);
    if (row.freq_slide < 0) portamento_down(kLowestPitch, -row.freq_slide, track);
}

void run_fmreg_macro(MacroState& state, int track) {
    if (state.fmreg_ins == 0 || speed == 0) return;
    if (state.fmreg_duration > 1) {
        --state.fmreg_duration;
        return;
    }
    const tREGISTER_TABLE& table = songdata.fmreg_tables[state.fmreg_ins];
    if (!step(state.fmreg_pos, table, track)) return;
    const tREGISTER_TABLE_DEF& row = table.rows[state.fmreg_pos];
    state.fmreg_duration = row.duration;
    // A row without duration is left out but still costs its tick, which songs use as a rest.
    if (row.duration != 0) apply_row(row, songdata.dis_fmreg_cols[state.fmreg_ins], track);
}

// Counts a tick and says whether the table's next row is due. The counter is a byte, so one that stands above the
// speed of a table that was swapped in or edited gets there by wrapping round.
bool row_is_due(int& count, int table_speed) {
    if (table_speed == 0) return false;
    if (count == table_speed) return true;
    count = (count + 1) % 256;
    return false;
}

std::optional<int> arpeggio_note(int value, int base_note) {
    if (value == 0) return base_note;
    if (value < kHighestNote) return std::min(kHighestNote, base_note + value);
    if (value >= kArpeggioFixedNote && value <= kArpeggioFixedNote + kHighestNote) return value - kArpeggioFixedNote;
    return std::nullopt;
}

void run_arpeggio_macro(MacroState& state, int track) {
    const tARPEGGIO_TABLE& table = macro_slot(state.arp_table).arpeggio;
    if (!row_is_due(state.arp_count, table.speed)) return;
    state.arp_count = 1;
    if (!step(state.arp_pos, table, track)) return;
    if (const auto note = arpeggio_note(table.data[state.arp_pos], state.note)) {
        set_freq_and_vibrato_base(track, tuned_note(*note, tracks.event_table[track].instrument));
    }
}

void run_vibrato_macro(MacroState& state, int track) {
    const tVIBRATO_TABLE& table = macro_slot(state.vib_table).vibrato;
    if (!row_is_due(state.vib_count, table.speed)) return;
    if (state.vib_delay > 0) {
        --state.vib_delay;
        return;
    }
    state.vib_count = 1;
    if (!step(state.vib_pos, table, track)) return;

    const int offset = table.data[state.vib_pos];
    Frequency pitch = state.vib_base_freq.pitch();
    if (offset > 0) pitch = std::min(calc_freq_slide_up(pitch, offset), kHighestPitch);
    if (offset < 0) pitch = std::max(calc_freq_slide_down(pitch, -offset), kLowestPitch);
    set_channel_freq(track, pitch);
}

}  // namespace

const tMACRO_TABLE& macro_slot(int slot) {
    static constexpr tMACRO_TABLE kNone{};
    return slot == 0 ? kNone : songdata.arp_vib_tables[slot];
}

void start_channel_macros(int track, int note, int instrument, Frequency freq) {
    MacroState& state = tracks.channel_macro_state[track];
    state = {.fmreg_ins = instrument, .arp_count = 1, .note = note, .vib_count = 1, .vib_base_freq = freq};
    if (instrument == 0) return;
    state.arp_table = songdata.fmreg_tables[instrument].arpeggio_table;
    state.vib_table = songdata.fmreg_tables[instrument].vibrato_table;
    state.vib_delay = macro_slot(state.vib_table).vibrato.delay;
}

void macro_poll_proc() {
    const base::InterruptTrace trace("ZNKVUNIT:macro_poll_proc");
    // Not only the song's tracks: an audition spreads its notes over all the channels.
    const int last_track = instrument_test_active ? kTracks : songdata.nm_tracks;
    for (int track = 1; track <= last_track; ++track) {
        MacroState& state = tracks.channel_macro_state[track];
        run_fmreg_macro(state, track);
        run_arpeggio_macro(state, track);
        run_vibrato_macro(state, track);
    }
}

}  // namespace engine
