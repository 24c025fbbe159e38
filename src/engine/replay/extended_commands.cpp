// The sub-commands of Z, & and #.
#include "engine/clock.hpp"
#include "engine/playback.hpp"
#include "engine/register_map.hpp"
#include "engine/replay/commands.hpp"
#include "engine/replay/position_commands.hpp"
#include "engine/replay/running_effects.hpp"
#include "engine/sequencer.hpp"
#include "engine/voice.hpp"
#include "engine/volume.hpp"

namespace engine {
namespace {

// The register's other depth goes back to the song's own.
void set_depth(bool& depth, base::BitField bit, int value) {
    // Only 0 and 1 are meaningful here. A higher value returns before anything is touched, so the
    // flag and the register keep what they had.
    if (value > 1) return;
    depth = value == 1;
    // The register holds more than this one bit and is written whole, so its remaining bits are
    // taken along from bd_register_value.
    int bits = bd_register_value;
    bit.set(bits, value);
    opl3out(reg::kDepthsRhythm, bits);
}

// Both tracks of a four-operator pair get the same lock, whichever of them carries the command, so
// the two can't disagree. On a track outside such a pair the command does nothing.
void switch_volume_lock_4op(const Slot& slot) {
    const int track = slot.track;
    const bool locked = slot.command.is(Switch::volume_lock_4op_on);
    if (in_4op_pair(track)) tracks.volume_lock_4op[track] = tracks.volume_lock_4op[partner_track(track)] = locked;
}

// One operator in each column makes it both.
void set_slide_type(const Slot& slot, VolumeSlideType type, Switch complement) {
    // Each column looks at the other for the complement, so the order in which the columns are
    // dispatched doesn't matter. With slide_modulator in column 1 and slide_carrier in column 2,
    // both calls store VolumeSlideType::both. Alone, either one stores its own type.
    tracks.volume_slide_type[slot.track] = slot.other.is(complement) ? VolumeSlideType::both : type;
}

// Tremolo puts the track's stored level back after each step, so sending the stored level out
// again is enough to undo the last deviation. Under the four-operator volume lock that has to go
// through set_4op_volume, with kKeepLevel in place of a new level.
void end_tremolo(int track) {
    check_4op_volume_lock(track) ? set_4op_volume(kKeepLevel, track) : reapply_channel_volume(track);
}

void dispatch_switch(const Slot& slot) {
    const int track = slot.track;
    // The whole parameter is looked up and not just y, because two values of x lead here (switches
    // and switches2) and the same y can mean something else under each.
    switch (static_cast<Switch>(slot.command.param)) {
    case Switch::keyoff_loop_off: tracks.keyoff_loop[track] = false; break;
    case Switch::keyoff_loop_on: tracks.keyoff_loop[track] = true; break;
    case Switch::portamento_restart_off: tracks.porta_env_restart[track] = false; break;
    case Switch::portamento_restart_on: tracks.porta_env_restart[track] = true; break;
    case Switch::restart_envelope: restart_envelope(track); break;
    case Switch::volume_lock_4op_off:
    case Switch::volume_lock_4op_on: switch_volume_lock_4op(slot); break;
    case Switch::release_sound: release_sustaining_sound(track); break;
    case Switch::reset_volume: reset_instrument_volume(track); break;
    case Switch::volume_lock_on: tracks.volume_lock[track] = true; break;
    case Switch::volume_lock_off: tracks.volume_lock[track] = false; break;
    case Switch::peak_lock_on: tracks.peak_lock[track] = true; break;
    case Switch::peak_lock_off: tracks.peak_lock[track] = false; break;
    case Switch::slide_modulator: set_slide_type(slot, VolumeSlideType::modulator, Switch::slide_carrier); break;
    case Switch::slide_carrier: set_slide_type(slot, VolumeSlideType::carrier, Switch::slide_modulator); break;
    case Switch::slide_default: tracks.volume_slide_type[track] = VolumeSlideType::by_connection; break;
    case Switch::panning_lock_on: tracks.pan_lock[track] = true; break;
    case Switch::panning_lock_off: tracks.pan_lock[track] = false; break;
    // The table still holds the undeviated pitch, since step_vibrato restores it after each step.
    // Setting the track to it removes the shift.
    case Switch::vibrato_off: set_freq_and_vibrato_base(track, tracks.freq_table[track]); break;
    case Switch::tremolo_off: end_tremolo(track); break;
    default: break;  // the modifiers, which the other column's command looks for
    }
}

// Sets the length of the whole line: play_line advances the song time by this count in place of
// the usual ticks. Delays on the same line don't add up; the one dispatched last replaces the
// others.
void delay_pattern(int ticks) {
    pattern_delay = true;
    pattern_delay_count = ticks;
}

// The running effect is stored with parameter 0 because its count lives in the track's optional,
// where runs_out takes it down tick by tick. This has to happen before the notes are played:
// play_note finds the running note delay in the column and then holds the note back.
void start_countdown(const Slot& slot, Extended2 sub, std::optional<int>& ticks) {
    slot.state.effect = {running(sub), 0};
    ticks = slot.command.y();
}

}  // namespace

// The x of the parameter picks the sub-command and y is its value. Voice changes go into the
// track's own entry of fm_param_table and are then written out. An x without a case is ignored.
void dispatch_extended(const Slot& slot) {
    const int track = slot.track;
    const int value = slot.command.y();
    tFM_PARAMETER_TABLE& voice = tracks.fm_param_table[track];
    const auto set = [&](int& field, void (*write)(int track)) {
        // The field is stored first, because the writer gets nothing but the track number and so
        // can't be handed the new value.
        field = value;
        write(track);
    };

    switch (static_cast<Extended>(slot.command.x())) {
    case Extended::tremolo_depth: set_depth(tremolo_depth, reg::kTremoloDepth, value); break;
    case Extended::vibrato_depth: set_depth(vibrato_depth, reg::kVibratoDepth, value); break;
    case Extended::modulator_attack: set(voice.modulator.attack, write_modulator_envelope); break;
    case Extended::modulator_decay: set(voice.modulator.decay, write_modulator_envelope); break;
    case Extended::modulator_sustain: set(voice.modulator.sustain_level, write_modulator_envelope); break;
    case Extended::modulator_release: set(voice.modulator.release, write_modulator_envelope); break;
    case Extended::carrier_attack: set(voice.carrier.attack, write_carrier_envelope); break;
    case Extended::carrier_decay: set(voice.carrier.decay, write_carrier_envelope); break;
    case Extended::carrier_sustain: set(voice.carrier.sustain_level, write_carrier_envelope); break;
    case Extended::carrier_release: set(voice.carrier.release, write_carrier_envelope); break;
    case Extended::feedback:
        // The mask makes a y that is too large wrap, where panning just below is bounded instead.
        // In a three-bit field, y 9 would become 1.
        voice.feedback = value & fm::kFeedback.max();
        write_fm_parameters(track);
        break;
    case Extended::panning:
        tracks.pan_table[track] = bounded_panning(value);
        write_fm_parameters(track);
        break;
    case Extended::pattern_loop:
    // The command is passed on whole, since request_pattern_loop needs y and also has to tell the
    // two kinds of loop apart.
    case Extended::recursive_pattern_loop: request_pattern_loop(slot.command, track); break;
    case Extended::switches:
    case Extended::switches2: dispatch_switch(slot); break;
    }
}

// The delays of the pattern and the fine tuning act at once. The rest become the column's running
// effect, to be carried out by the steps listed in kBehaviours.
void dispatch_extended2(const Slot& slot) {
    const int track = slot.track;
    const int value = slot.command.y();
    switch (const auto sub = static_cast<Extended2>(slot.command.x())) {
    case Extended2::pattern_delay_ticks: delay_pattern(value); break;
    // Lines are turned into ticks at the speed in force now: y 2 at speed 6 gives 12 ticks.
    case Extended2::pattern_delay_lines: delay_pattern(value * speed); break;
    case Extended2::note_delay: start_countdown(slot, sub, tracks.note_delay_count[track]); break;
    case Extended2::note_cut: start_countdown(slot, sub, tracks.note_stop_count[track]); break;
    // begin_event sets the fine tuning to 0 on each line, so this counts from 0 and the two
    // columns add up: 3 up in one and 1 down in the other leave 2.
    case Extended2::fine_tune_up: tracks.fine_tune_table[track] += value; break;
    case Extended2::fine_tune_down: tracks.fine_tune_table[track] -= value; break;
    // running() gives the sub-command a code of its own among the effects, so that it can be
    // looked up in the same table as the plain ones.
    default: slot.state.effect = command(running(sub), value); break;
    }
}

// Sets one field of the track's voice and writes the voice out at once. An x without a case
// changes nothing.
void dispatch_fm_field(const Slot& slot) {
    tFM_PARAMETER_TABLE& voice = tracks.fm_param_table[slot.track];
    const auto set = [&](int& field, base::BitField bits) {
        // The value is cut to the width of its field. In a one-bit field only the lowest bit
        // counts, so y 3 sets it and y 2 clears it.
        field = slot.command.y() & bits.max();
        write_fm_parameters(slot.track);
    };

    switch (static_cast<FmField>(slot.command.x())) {
    case FmField::connection: set(voice.connection, fm::kConnection); break;
    case FmField::modulator_multiplier: set(voice.modulator.multiplier, fm::kMultiplier); break;
    case FmField::modulator_ksl: set(voice.modulator.ksl, fm::kKeyScaleLevel); break;
    case FmField::modulator_tremolo: set(voice.modulator.tremolo, fm::kTremolo); break;
    case FmField::modulator_vibrato: set(voice.modulator.vibrato, fm::kVibrato); break;
    case FmField::modulator_ksr: set(voice.modulator.ksr, fm::kKeyScaleRate); break;
    case FmField::modulator_env_type: set(voice.modulator.env_type, fm::kSustaining); break;
    case FmField::carrier_multiplier: set(voice.carrier.multiplier, fm::kMultiplier); break;
    case FmField::carrier_ksl: set(voice.carrier.ksl, fm::kKeyScaleLevel); break;
    case FmField::carrier_tremolo: set(voice.carrier.tremolo, fm::kTremolo); break;
    case FmField::carrier_vibrato: set(voice.carrier.vibrato, fm::kVibrato); break;
    case FmField::carrier_ksr: set(voice.carrier.ksr, fm::kKeyScaleRate); break;
    case FmField::carrier_env_type: set(voice.carrier.env_type, fm::kSustaining); break;
    }
}

}  // namespace engine
