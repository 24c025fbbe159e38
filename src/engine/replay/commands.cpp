/*
 * Turns the commands of a song's effect columns into changes of the replay's state.
 * `dispatch_command` sorts a command by its family: one that lasts is stored in `slot.state` with
 * what it needs to run on, and the others act on levels, waveforms, timing or position at once. A
 * lasting command often looks at `last_effect`, to take over its parameter or to leave a counter
 * running from row to row. Global slides and table swaps have entry points of their own, because
 * the first reach beyond their track and the second must follow the note.
 */
#include "engine/replay/commands.hpp"

#include <algorithm>

#include "engine/clock.hpp"
#include "engine/macros.hpp"
#include "engine/replay/position_commands.hpp"
#include "engine/replay/running_effects.hpp"
#include "engine/replay/wave_table.hpp"
#include "engine/track_layout.hpp"
#include "engine/voice.hpp"
#include "engine/volume.hpp"

namespace engine {
namespace {

using E = Effect;

// Running effects

// The commands that continue one another share a family, which is named after the first of them.
Effect family_of(Effect effect) {
    switch (effect) {
    case E::extra_fine_vibrato: return E::vibrato;
    case E::extra_fine_tremolo: return E::tremolo;
    case E::tone_portamento_fine_volume_slide: return E::tone_portamento_volume_slide;
    case E::vibrato_fine_volume_slide: return E::vibrato_volume_slide;
    case E::arpeggio_fine_volume_slide: return E::arpeggio_volume_slide;
    case E::multi_retrigger: return E::retrigger;
    default:
        // Relies on the order of the enumerators: all that stand between these two count as one
        // family.
        const bool slides_on = effect >= E::slide_up_volume_slide && effect <= E::fine_slide_down_fine_volume_slide;
        return slides_on ? E::slide_up_volume_slide : effect;
    }
}

bool continues_last_effect(const Slot& slot) {
    // Compares families and not effects, so a vibrato goes on after an extra fine vibrato.
    return family_of(slot.state.last_effect.effect) == family_of(slot.command.effect);
}

// The command, with the last effect's parameter in place of 00 if that was of its family.
Command continued(const Slot& slot) {
    // Only the parameter is taken over. A vibrato with 00 after an extra fine vibrato with 48
    // becomes a vibrato with 48. A parameter of which just one half is 0 is used as it stands.
    if (slot.command.param != 0 || !continues_last_effect(slot)) return slot.command;
    return {slot.command.effect, slot.state.last_effect.param};
}

// For the commands that are nothing without a parameter.
bool run_unless_zero(const Slot& slot, Command effect) {
    if (effect.param != 0) {
        slot.state.effect = effect;
    } else {
        // Only the effect is dropped. The parameter stays behind, and `start_vibrato_volume_slide`
        // reads it there when its own is 00.
        slot.state.effect.effect = kNotRunning;
    }
    return effect.param != 0;
}

// A parameter of 00 is not replaced by the last one here: it gives a slide of speed 0.
void start_slide(const Slot& slot) {
    slot.state.effect = slot.command;
    slot.state.slide_speed = slot.command.param;
}

void start_tone_portamento(const Slot& slot) {
    // The note is where the slide goes. Without one the old target is kept, but only while the
    // last effect was a tone portamento too; otherwise the command does nothing.
    if (is_note(slot.note)) {
        slot.state.porta_state.target = tuned_note(slot.note, tracks.event_table[slot.track].instrument);
    } else if (!continues_last_effect(slot)) {
        return;
    }
    slot.state.effect = continued(slot);
    slot.state.porta_state.speed = slot.state.effect.param;
}

// Speed and depth come from one parameter, so 00 brings back both from the last effect of the
// family. The fine mode is only switched on here: a row without the switch does not end it.
void start_wave(const Slot& slot, WaveState& wave, Switch makes_fine) {
    slot.state.effect = continued(slot);
    wave.speed = slot.state.effect.x();
    wave.depth = slot.state.effect.y();
    if (slot.other.is(makes_fine)) wave.fine = true;
}

void start_vibrato_volume_slide(const Slot& slot) {
    // Unlike the others this goes on with what is left in the running effect, which an empty slot has cleared.
    Command effect = slot.command;
    if (effect.param == 0 && continues_last_effect(slot)) effect.param = slot.state.effect.param;
    run_unless_zero(slot, effect);
    if (slot.other.is(Switch::force_fine)) slot.state.vibrato_state.fine = true;
}

// Gives a running arpeggio its base note, or drops it where the track has none.
bool find_arpeggio_note(const Slot& slot) {
    // A row without a note uses the track's last one, even if its key has been released, for the
    // mark of the release is taken off first.
    const int note = without_released_mark(slot.note != 0 ? slot.note : tracks.event_table[slot.track].note);
    if (!is_note(note)) {
        slot.state.effect = {};
        return false;
    }
    // The plain arpeggio is looked up as `kRunningArpeggio`, since `start_arpeggio` stores it
    // under that name.
    const bool goes_on = is_any(slot.state.last_effect.effect, kRunningArpeggio, E::extra_fine_arpeggio,
                                E::arpeggio_volume_slide, E::arpeggio_fine_volume_slide);
    // A new note or a new arpeggio starts the cycle over; otherwise it runs on across the rows.
    if (slot.note != 0 || !goes_on) slot.state.arpeggio_state.due = 0;
    slot.state.arpeggio_state.note = note;
    return true;
}

void start_arpeggio(const Slot& slot, Effect runs_as) {
    // Stored before the note is looked for, because `find_arpeggio_note` clears the effect again
    // when there is none.
    slot.state.effect = {runs_as, slot.command.param};
    if (find_arpeggio_note(slot)) slot.state.arpeggio_state.tones = {0, slot.command.x(), slot.command.y()};
}

void start_arpeggio_volume_slide(const Slot& slot) {
    // The tones are left alone, so the arpeggio goes on with those that an earlier command set.
    if (run_unless_zero(slot, continued(slot))) find_arpeggio_note(slot);
}

void start_retrigger(const Slot& slot, int interval) {
    if (interval == 0) return;
    // A row that goes on with the retrigger keeps the count, so the strikes stay evenly spaced
    // across rows.
    if (!continues_last_effect(slot)) slot.state.retrig_count = 1;
    slot.state.effect = slot.command;
}

void start_tremor(const Slot& slot) {
    if (slot.command.x() == 0 || slot.command.y() == 0) return;
    // The volume is saved only when the tremor begins. Later rows keep that value and do not save
    // what the track has in the middle of a tremor.
    if (!continues_last_effect(slot)) slot.state.tremor_state = {.saved = tracks.volume_table[slot.track]};
    slot.state.effect = slot.command;
}

// Commands that act at once

int level_asked_by(Command command) { return kFullVolume - std::min<int>(command.param, kFullVolume); }

// Sets the operators that are heard; one that only modulates gets `modulation_level`.
void set_sounding_level(int level, int modulation_level, int track) {
    // For a drum of one operator the second level is `kKeepLevel`, so its command cannot change
    // the carrier.
    set_channel_volume(modulator_sounds(track) ? level : modulation_level,
                       is_single_operator_drum(track) ? kKeepLevel : level, track);
}

void set_instrument_volume(int level, int track) {
    // Outside a locked four-operator voice, a modulator that is not heard keeps its level, and
    // with it the timbre stays.
    check_4op_volume_lock(track) ? set_4op_volume(level, track) : set_sounding_level(level, kKeepLevel, track);
}

void force_instrument_volume(int level, int track) {
    // Here a modulator that is not heard follows the volume, scaled from the instrument's own
    // level and not from the present one, so repeated commands do not add up.
    const Levels own = instrument_levels(song_instrument(tracks.voice_table[track]).fm_data);
    set_sounding_level(level, scale_volume(level, own.modulator), track);
}

void set_waveforms(Command command, int track) {
    // A value of `kWaveformCount` or more leaves that operator as it is, so a command can change
    // one of the two alone.
    if (command.x() < kWaveformCount) {
        tracks.fm_param_table[track].carrier.waveform = command.x();
        write_carrier_envelope(track);
    }
    if (command.y() < kWaveformCount) {
        tracks.fm_param_table[track].modulator.waveform = command.y();
        write_modulator_envelope(track);
    }
}

void swap_arpeggio_table(const Slot& slot) {
    MacroState& macros = tracks.channel_macro_state[slot.track];
    macros.arp_table = slot.command.param;
    if (slot.other.is(Switch::no_macro_restart)) {
        // The macro goes on from the same row, or from the last one of a shorter table: row 12
        // becomes row 8 in a table of eight.
        macros.arp_pos = std::min<int>(macros.arp_pos, macro_slot(macros.arp_table).arpeggio.length);
    } else {
        // `step` moves on before a row is read, so position 0 makes row 1 the first to be played.
        macros.arp_pos = 0;
        macros.arp_count = 1;
        macros.note = tracks.event_table[slot.track].note;
    }
}

void swap_vibrato_table(const Slot& slot) {
    MacroState& macros = tracks.channel_macro_state[slot.track];
    macros.vib_table = slot.command.param;
    const tVIBRATO_TABLE& table = macro_slot(macros.vib_table).vibrato;
    if (slot.other.is(Switch::no_macro_restart)) {
        macros.vib_pos = std::min<int>(macros.vib_pos, table.length);
    } else {
        // The restart includes the new table's delay, but `vib_base_freq` stays, so the vibrato
        // swings around the same pitch as before.
        macros.vib_pos = 0;
        macros.vib_count = 1;
        macros.vib_delay = table.delay;
    }
}

Effect global_slide_effect(bool up, Command modifier) {
    if (modifier.is(Switch::force_extra_fine)) {
        // The extra fine slides are `Extended2` commands, which `running` turns into an `Effect`
        // that can be stored.
        return running(up ? Extended2::extra_fine_slide_up : Extended2::extra_fine_slide_down);
    }
    if (modifier.is(Switch::force_fine)) return up ? E::fine_slide_up : E::fine_slide_down;
    return up ? E::slide_up : E::slide_down;
}

}  // namespace

void start_global_slide(const Slot& slot) {
    const auto [effect, amount] = slot.command;
    if (!is_any(effect, E::global_slide_up, E::global_slide_down)) return;
    const bool up = effect == E::global_slide_up;
    // With this switch the amount changes the playback speed at once, and no slide is stored.
    if (slot.other.is(Switch::tempo_slide)) return update_playback_speed(up ? amount : -amount);

    slot.state.effect = {global_slide_effect(up, slot.other), amount};
    // Tracks before this one are spared: on track 5 of a song with nine, the slide reaches 5 to 9,
    // in the same column of each.
    for (int track = slot.track; track <= songdata.nm_tracks; ++track) {
        ColumnState& column = tracks.columns[track][slot.column];
        column.global_effect = slot.state.effect;
        column.slide_speed = amount;
    }
}

void dispatch_command(const Slot& slot) {
    const Command command = slot.command;
    const int track = slot.track;
    if (command.empty()) return;

    // A case stands for its whole family; where the members differ, the code below looks at
    // `command.effect` itself.
    switch (family_of(command.effect)) {
    case E::arpeggio: start_arpeggio(slot, kRunningArpeggio); break;
    case E::extra_fine_arpeggio: start_arpeggio(slot, command.effect); break;
    case E::arpeggio_volume_slide: start_arpeggio_volume_slide(slot); break;
    case E::slide_up:
    case E::slide_down:
    case E::fine_slide_up:
    case E::fine_slide_down: start_slide(slot); break;
    case E::tone_portamento: start_tone_portamento(slot); break;
    case E::tone_portamento_volume_slide:
    case E::slide_up_volume_slide: run_unless_zero(slot, continued(slot)); break;
    case E::vibrato: start_wave(slot, slot.state.vibrato_state, Switch::force_fine); break;
    case E::tremolo: start_wave(slot, slot.state.tremolo_state, Switch::force_extra_fine); break;
    case E::vibrato_volume_slide: start_vibrato_volume_slide(slot); break;
    case E::volume_slide:
    case E::fine_volume_slide: slot.state.effect = command; break;
    case E::retrigger: start_retrigger(slot, command.effect == E::retrigger ? command.param : command.x()); break;
    case E::tremor: start_tremor(slot); break;

    // Levels count downwards from full volume, so a parameter of 0 gives the quietest level, and
    // one of `kFullVolume` or more gives 0, the loudest.
    case E::set_modulator_volume: set_operator_volume(Operator::modulator, level_asked_by(command), track); break;
    case E::set_carrier_volume: set_operator_volume(Operator::carrier, level_asked_by(command), track); break;
    case E::set_instrument_volume: set_instrument_volume(level_asked_by(command), track); break;
    case E::force_instrument_volume: force_instrument_volume(level_asked_by(command), track); break;
    case E::set_global_volume: set_global_volume(command.param); break;
    case E::set_waveform: set_waveforms(command, track); break;
    case E::position_jump: request_position_jump(command.param, track); break;
    case E::pattern_break: request_pattern_break(command.param, track); break;
    case E::set_tempo: update_timer(command.param); break;
    // A speed of 0 is accepted, and `run_fmreg_macro` stands still while it lasts.
    case E::set_speed: speed = command.param; break;
    case E::extended: dispatch_extended(slot); break;
    case E::extended2: dispatch_extended2(slot); break;
    case E::set_fm_field: dispatch_fm_field(slot); break;
    // Global slides and table swaps end up here and do nothing; `start_global_slide` and
    // `dispatch_after_note` deal with them.
    default: break;
    }
}

// Has to run after the row's note has been started: `start_channel_macros` overwrites the whole
// macro state with the instrument's own tables, and a table swapped in earlier would be lost.
void dispatch_after_note(const Slot& slot) {
    switch (slot.command.effect) {
    case E::swap_arpeggio_table: swap_arpeggio_table(slot); break;
    case E::swap_vibrato_table: swap_vibrato_table(slot); break;
    case E::set_custom_speed_table: set_vibtrem_table(slot.command.param); break;
    default: break;
    }
}

}  // namespace engine
