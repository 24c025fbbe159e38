/*
 * Turns one pattern line into notes, running effects and song time. Each event goes through
 * begin_event, carry_over, the dispatch of its commands and finish_event, and a stage is done for
 * all tracks before the next begins. The stages share the events read at the start and the state
 * in `tracks`; a Slot is a short-lived view that joins the two for one column. Commands are
 * dispatched before the notes because they decide whether a note is struck, held back or played
 * without a new key-on.
 */
#include "engine/replay/play_line.hpp"

#include <utility>

#include "engine/clock.hpp"
#include "engine/options.hpp"
#include "engine/replay/commands.hpp"
#include "engine/replay/position_commands.hpp"
#include "engine/replay/running_effects.hpp"
#include "engine/sequencer.hpp"
#include "engine/track_layout.hpp"
#include "engine/voice.hpp"
#include "engine/volume.hpp"

namespace engine {
namespace {

using E = Effect;

bool is_portamento(Effect effect) {
    return is_any(effect, E::tone_portamento, E::tone_portamento_volume_slide, E::tone_portamento_fine_volume_slide);
}

// Columns are numbered from 1, here as in the loops below, so index 0 is not looked at.
bool has_commands(const tCHUNK& event) { return !event.commands[1].empty() || !event.commands[2].empty(); }

// Whether the test holds for either of the event's two slots.
template <class Test>
bool either_slot(const tCHUNK& event, int track, Test test) {
    return test(Slot(event, track, 1)) || test(Slot(event, track, 2));
}

// Events and instruments

void restore_voice(int track) {
    // A channel that is off keeps its pending flags, so the restoring is put off until a line
    // finds it on again.
    if (!tracks.channel_on[track]) return;
    // The exchange reads and clears the flag in one go, so the envelopes are written back once for
    // each request.
    if (std::exchange(tracks.envelope_restore_pending[track], false)) {
        write_modulator_envelope(track);
        write_carrier_envelope(track);
        if (is_single_operator_drum(track)) reapply_channel_volume(track);  // it may have been muted
    }
    if (std::exchange(tracks.voice_restore_pending[track], false)) write_fm_parameters(track);
}

// With the note as it is played: a key-off is the track's last note, marked as released.
tCHUNK read_event(int track) {
    tCHUNK event = get_chunk(playing_pattern, playing_line, track);
    if (event.note == kKeyOff) {
        // The previous note is still in event_table, because begin_event stores only the commands
        // there. The mark makes play_note release the key instead of striking the note.
        event.note = tracks.event_table[track].note | kReleasedMark;
    } else if (is_fixed_note(event.note)) {
        event.note -= kFixedNoteMark;
    }
    return event;
}

// Makes room for the new line's command. The effect that ran is remembered in last_effect, unless
// there was none, and a global effect takes its place if the column has one. Otherwise kNotRunning
// keeps the old parameter readable until a command replaces it or finish_event clears the column.
void retire_running_effect(ColumnState& column) {
    if (!column.effect.empty()) column.last_effect = column.effect;
    column.effect = column.global_effect.empty() ? Command{kNotRunning, column.effect.param} : column.global_effect;
}

void load_named_instrument(int instrument, int track) {
    // Zero means that the event names no instrument, and the track stays with the one it has.
    if (instrument == 0) return;
    // An instrument equal to a default-built one is blank. What still sounds on the track is
    // released before it is set.
    if (song_instrument(instrument) == tZENKOVRA_INS{}) release_sustaining_sound(track);
    set_channel_instrument(instrument, track);
}

// The periodic effects keep their phase only from one line to the very next.
void end_periodic_effects(const Slot& slot) {
    const Effect effect = slot.command.effect;
    if (!is_any(effect, E::vibrato, E::vibrato_volume_slide, E::vibrato_fine_volume_slide, E::extra_fine_vibrato)) {
        slot.state.vibrato_state = {};
    }
    if (!is_any(effect, E::tremolo, E::extra_fine_tremolo)) slot.state.tremolo_state = {};
    if (!is_any(effect, E::retrigger, E::multi_retrigger)) slot.state.retrig_count = 0;

    ArpeggioState& arpeggio = slot.state.arpeggio_state;
    // The effect alone doesn't settle it: an empty command never counts as an arpeggio that goes
    // on.
    const bool goes_on = !slot.command.empty() && is_any(effect, E::arpeggio, E::extra_fine_arpeggio);
    // `due` is the tone that comes next, so 1 means that the first tone sounded last and the pitch
    // needs no correction. Any other value means that the arpeggio stopped on another tone, and
    // the track is put back on the arpeggio's own note.
    if (!goes_on && arpeggio.note != 0 && arpeggio.due != 1) {
        arpeggio.due = 1;
        set_freq_and_vibrato_base(slot.track, tuned_note(arpeggio.note, tracks.event_table[slot.track].instrument));
    }
}

// The old effects are retired first, so that whatever start_global_slide leaves in this track's
// columns isn't retired along with them.
void begin_event(const tCHUNK& event, int track) {
    for (ColumnState& column : tracks.columns[track]) retire_running_effect(column);
    tracks.fine_tune_table[track] = 0;
    tracks.event_has_effects[track] = has_commands(event);
    tracks.row_event_flag[track] = event.note != 0 || has_commands(event);
    // A wholly empty event leaves the remembered commands alone. The note is deliberately not
    // stored yet, since hold_note_back still needs the last one.
    if (event != tCHUNK{}) tracks.event_table[track].commands = event.commands;

    load_named_instrument(event.instrument, track);
    for (const int column : {1, 2}) end_periodic_effects(Slot(event, track, column));
    for (const int column : {1, 2}) start_global_slide(Slot(event, track, column));
}

// What carries over

void end_tremor(const Slot& slot) {
    auto& [counter, saved] = slot.state.tremor_state;
    // A counter of 0 means that no tremor is under way. Otherwise it may have ended in its silent
    // part, so the saved levels are put back, unless the new line goes on with it.
    if (counter == 0 || slot.command.effect == E::tremor) return;
    counter = 0;
    set_channel_volume(saved.modulator, saved.carrier, slot.track);
}

// Gives the partner track a share in this track's flags. This needs a pass of its own, because
// begin_event assigns the flags and would overwrite what an earlier track had handed on.
void carry_over(const tCHUNK& event, int track) {
    const int partner = partner_track(track);
    tracks.row_event_flag[partner] |= tracks.row_event_flag[track];
    tracks.event_has_effects[partner] |= tracks.event_has_effects[track];
    for (const int column : {1, 2}) end_tremor(Slot(event, track, column));
}

// Notes

// A note under a portamento or a delay is only noted, unless there is no sound to slide from or a strike is wanted.
void hold_note_back(const tCHUNK& event, int track) {
    if (event.note == 0) return;
    const int last_note = tracks.event_table[track].note;
    const bool slides = either_slot(event, track, [](const Slot& slot) { return is_portamento(slot.command.effect); });
    const bool restarts = slides && tracks.porta_env_restart[track];

    // The last note is struck again if it was released or if a restart is wanted, so that the
    // slide has a sounding pitch to start from. With portamento_strikes_target set, a restart on a
    // note that is still held strikes the new note below instead.
    const bool strikes_last =
        !play_single_line && slides && (is_released(last_note) || (restarts && !options.portamento_strikes_target));
    // When a single line is played there may be no earlier note at all. The event's own note is
    // then struck, provided that it names an instrument.
    const bool previews = play_single_line && slides && last_note == 0 && event.instrument != 0;
    if (strikes_last) {
        if (tracks.user_note_lock[track]) return;
        output_channel_note(without_released_mark(last_note), tracks.voice_table[track], track,
                            {.restart_keyon = true});
    } else if (previews || restarts) {
        output_channel_note(event.note, event.instrument, track, {.restart_keyon = true});
    } else {
        // This is what strike_last_note finds when the note delay runs out.
        tracks.event_table[track].note = event.note;
    }
}

bool holds_note_back(const Slot& slot) {
    // The running effect is tested and not the line's command, so a portamento that comes from a
    // global effect holds the note back too.
    const Effect effect = slot.state.effect.effect;
    return is_portamento(effect) || effect == running(Extended2::note_delay);
}

bool swaps_table_legato(const Slot& slot) {
    return is_any(slot.command.effect, E::swap_arpeggio_table, E::swap_vibrato_table) &&
           slot.other.is(Switch::no_macro_restart);
}

// The order of the tests matters: a key-off wins over a portamento or delay on the same line. The
// instrument comes from voice_table, so a note without an instrument plays with the track's
// current one.
void play_note(const tCHUNK& event, int track) {
    const int instrument = tracks.voice_table[track];
    if (is_released(event.note)) {
        key_off(track);
    } else if (either_slot(event, track, holds_note_back)) {
        hold_note_back(event, track);
    } else if (either_slot(event, track, swaps_table_legato)) {
        // The macros start over but the key is not struck again.
        output_channel_note(event.note, instrument, track, {.restart_macros = true});
    } else if (!tracks.user_note_lock[track]) {
        output_channel_note(event.note, instrument, track, {.restart_macros = true, .restart_keyon = true});
    }
}

void finish_event(const tCHUNK& event, int track) {
    for (const int column : {1, 2}) {
        const Slot slot(event, track, column);
        // This must come before play_note, which reads the running effect; a retired one would
        // otherwise linger in a column without a command.
        if (slot.command.empty() && slot.state.global_effect.empty()) slot.state.effect = {};
    }
    play_note(event, track);
    for (const int column : {1, 2}) dispatch_after_note(Slot(event, track, column));
    // Effects that act once a line come after the note, so that they change the new note and not
    // the one before it.
    row_fine_effects(track);
}

}  // namespace

void play_line() {
    const int last_track = songdata.nm_tracks;
    if (options.clock_restarts_with_song && at_song_start()) song_time = 0;
    forget_loops_of_other_orders();
    for (int track = 1; track <= last_track; ++track) restore_voice(track);

    PerTrack<tCHUNK> events{};
    for (int track = 1; track <= last_track; ++track) {
        events[track] = read_event(track);
        begin_event(events[track], track);
    }
    for (int track = 1; track <= last_track; ++track) carry_over(events[track], track);
    // The column is the outer loop, so the second column of track 1 is dispatched only after the
    // first column of the last track.
    for (const int column : {1, 2}) {
        for (int track = 1; track <= last_track; ++track) dispatch_command(Slot(events[track], track, column));
    }
    for (int track = 1; track <= last_track; ++track) finish_event(events[track], track);

    // Comes last because the commands on this line can set the pattern delay.
    advance_song_time(pattern_delay ? pattern_delay_count : ticks_per_line());
}

}  // namespace engine
