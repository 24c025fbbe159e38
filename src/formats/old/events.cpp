/*
 * Converts the events of old nine-track and eighteen-track patterns into current ones. Nine-track
 * effects are renumbered, and their envelope commands act on the carrier or the modulator
 * depending on a per-track state that switch commands change. The pattern import follows that
 * state in the order in which it is given patterns, and can leave the switches behind as marks.
 * fix_old_effect_states then needs those marks: it walks the song in playing order, aims the
 * envelope commands again and finally clears the marks from the patterns it visited.
 */
#include "formats/old/events.hpp"

#include <bitset>

#include "engine/effects.hpp"

namespace formats {
namespace {

using namespace engine;

// The nine-track effects that need more than a new number.
constexpr int kOldOperatorVolume = 9;
// Also the size of the table below, so only effects 0 to 14 may index it.
constexpr int kOldExtended = 15;

// By nine-track effect number.
constexpr Effect kRenumbered[kOldExtended] = {
    Effect::arpeggio,
    Effect::slide_up,
    Effect::slide_down,
    Effect::fine_slide_up,
    Effect::fine_slide_down,
    Effect::tone_portamento,
    Effect::tone_portamento_volume_slide,
    Effect::vibrato,
    Effect::vibrato_volume_slide,
    Effect::set_modulator_volume,
    Effect::set_instrument_volume,
    Effect::pattern_break,
    Effect::position_jump,
    Effect::set_speed,
    Effect::set_tempo,
};

// The high nibble of the old extended effect.
enum class OldExtended {
    // The enumerators count from 0 to 15 in this order, one for each value of the nibble. Moving
    // one changes how files are read.
    tremolo_depth,
    vibrato_depth,
    waveform,
    fine_tune_up,
    fine_tune_down,
    volume_up,
    volume_down,
    fine_volume_up,
    fine_volume_down,
    retrigger,
    attack,
    decay,
    sustain,
    release,
    feedback,
    switches,
};

// No command has this code. The parameter tells the two marks apart.
constexpr auto kMarkEffect = static_cast<Effect>(0xFF);
constexpr Command kAimAtCarrier = command(kMarkEffect, 0);
constexpr Command kAimAtModulator = command(kMarkEffect, 1);

// By the low nibble; the other values do nothing.
constexpr Command kOldSwitches[16] = {
    command(Switch::release_sound),
    command(Switch::volume_lock_on),
    command(Switch::volume_lock_off),
    command(Switch::peak_lock_on),
    command(Switch::peak_lock_off),
    kAimAtCarrier,
    kAimAtModulator,
    command(Switch::slide_carrier),
    command(Switch::slide_modulator),
    command(Switch::slide_default),
};

// In eighteen-track songs this number was fine tuning: up by the high nibble, or else down by the low one.
constexpr int kOldFineTune = 22;

constexpr int kEnvelopeStages = 4;
constexpr int kFirstEnvelopeCommand = static_cast<int>(Extended::modulator_attack);

// Makes an envelope command act on one operator, and leaves every other command as it is.
Command aim_envelope(Command old, bool at_carrier) {
    // The modulator's four stages must be directly followed by the carrier's four. An index of 6
    // is the carrier's third stage; 6 % 4 = 2 finds the same stage for either operator, so a
    // command that has been aimed before can be aimed again.
    const int index = old.x() - kFirstEnvelopeCommand;
    if (old.effect != Effect::extended || index < 0 || index >= 2 * kEnvelopeStages) return old;
    const int first = static_cast<int>(at_carrier ? Extended::carrier_attack : Extended::modulator_attack);
    return command(Effect::extended, first + index % kEnvelopeStages, old.y());
}

// Any other command leaves the state alone, so callers can pass every cell through here.
void follow_mode_switch(Command mark, bool& at_carrier) {
    if (mark == kAimAtCarrier) at_carrier = true;
    if (mark == kAimAtModulator) at_carrier = false;
}

// Sixteen steps of volume have become sixty-four.
Command convert_operator_volume(int carrier, int modulator) {
    // A nonzero carrier volume wins and the modulator's is dropped, as one command sets one of
    // them. The top of each step is taken: 5 becomes 5 * 4 + 3 = 23, and 15 becomes 63. Zero in
    // both nibbles gives an empty command.
    if (carrier != 0) return command(Effect::set_carrier_volume, carrier * 4 + 3);
    if (modulator != 0) return command(Effect::set_modulator_volume, modulator * 4 + 3);
    return {};
}

// One nibble chose among four waveforms for the carrier, then four for the modulator.
Command convert_waveform(int param) {
    constexpr int kOldWaveforms = 4;
    constexpr int kUnchanged = 0x0F;
    const int choice = base::low_nibble(param);
    if (choice < kOldWaveforms) return command(Effect::set_waveform, choice, kUnchanged);
    // A choice of 6 becomes waveform 6 - 4 = 2 for the modulator, with the carrier's nibble set to
    // kUnchanged.
    if (choice < 2 * kOldWaveforms) return command(Effect::set_waveform, kUnchanged, choice - kOldWaveforms);
    return command(Effect::set_waveform, param);
}

// Envelope commands are first built for the modulator, then aimed by the state. The result may be
// a mark instead of a real command, which the caller has to deal with.
Command convert_extended(int param, bool at_carrier) {
    const int y = base::low_nibble(param);
    switch (static_cast<OldExtended>(base::high_nibble(param))) {
    case OldExtended::tremolo_depth: return command(Extended::tremolo_depth, y);
    case OldExtended::vibrato_depth: return command(Extended::vibrato_depth, y);
    case OldExtended::waveform: return convert_waveform(param);
    case OldExtended::fine_tune_up: return command(Extended2::fine_tune_up, y);
    case OldExtended::fine_tune_down: return command(Extended2::fine_tune_down, y);
    // The direction moves from the command into the nibble: up uses the high one, down the low
    // one.
    case OldExtended::volume_up: return command(Effect::volume_slide, y, 0);
    case OldExtended::volume_down: return command(Effect::volume_slide, 0, y);
    case OldExtended::fine_volume_up: return command(Effect::fine_volume_slide, y, 0);
    case OldExtended::fine_volume_down: return command(Effect::fine_volume_slide, 0, y);
    // The old nibble counted from zero, so 0 to 15 become 1 to 16.
    case OldExtended::retrigger: return command(Effect::retrigger, y + 1);
    case OldExtended::attack: return aim_envelope(command(Extended::modulator_attack, y), at_carrier);
    case OldExtended::decay: return aim_envelope(command(Extended::modulator_decay, y), at_carrier);
    case OldExtended::sustain: return aim_envelope(command(Extended::modulator_sustain, y), at_carrier);
    case OldExtended::release: return aim_envelope(command(Extended::modulator_release, y), at_carrier);
    case OldExtended::feedback: return command(Extended::feedback, y);
    case OldExtended::switches: break;
    }
    return kOldSwitches[y];
}

Command unchanged(tOLD_CHUNK old) { return command(static_cast<Effect>(old.effect), old.param); }

// Old events have a single effect, so the second column stays empty.
tCHUNK event_with(tOLD_CHUNK old, Command first) { return {old.note, old.instrument, {{first, Command{}}}}; }

tCHUNK convert_old_chunk(tOLD_CHUNK old, bool& at_carrier, ModeSwitches switches) {
    // This test comes first because it keeps larger numbers out of the table lookup below. They
    // pass through with number and parameter as they are.
    if (old.effect > kOldExtended) return event_with(old, unchanged(old));
    if (old.effect == kOldOperatorVolume) {
        return event_with(old, convert_operator_volume(base::high_nibble(old.param), base::low_nibble(old.param)));
    }
    if (old.effect != kOldExtended) return event_with(old, command(kRenumbered[old.effect], old.param));

    const Command converted = convert_extended(old.param, at_carrier);
    // The state has to follow the switch before the next line may drop the mark; later events on
    // this track depend on it even when no mark is kept.
    follow_mode_switch(converted, at_carrier);
    return event_with(old, converted.effect == kMarkEffect && switches == ModeSwitches::drop ? Command{} : converted);
}

tCHUNK convert_old_chunk_18ch(tOLD_CHUNK old) {
    if (old.effect != kOldFineTune) return event_with(old, unchanged(old));
    const int up = base::high_nibble(old.param);
    // 0x53 tunes up by 5 and ignores the 3. When the high nibble is zero, the whole parameter
    // equals its low nibble, so 0x03 tunes down by 3.
    return event_with(old,
                      up != 0 ? command(Extended2::fine_tune_up, up) : command(Extended2::fine_tune_down, old.param));
}

// Calls `visit(command, track, line)` for the first effect column, in playing order.
void for_each_command(Pattern& pattern, auto visit) {
    for (int line = 0; line < kOldLines; ++line) {
        for (int track = 1; track <= kNineTracks; ++track) visit(pattern[track][line].commands[1], track, line);
    }
}

}  // namespace

// The old layout is indexed by line and then track, the new one the other way round. The caller's
// state is updated in place, so what one pattern leaves behind applies to the next one imported
// with it.
void import_old_pattern(const NineTrackPattern& old, Pattern& pattern, OldCarrierMode& old_carrier_mode,
                        ModeSwitches switches) {
    for (int line = 0; line < kOldLines; ++line) {
        for (int track = 1; track <= kNineTracks; ++track) {
            pattern[track][line] = convert_old_chunk(old[line][track], old_carrier_mode[track], switches);
        }
    }
}

// These patterns are already indexed by track and then line, and their conversion needs no state.
void import_old_pattern(const EighteenTrackPattern& old, Pattern& pattern) {
    for (int track = 1; track <= kEighteenTracks; ++track) {
        for (int line = 0; line < kOldLines; ++line) pattern[track][line] = convert_old_chunk_18ch(old[track][line]);
    }
}

void fix_old_effect_states(Song& song, int pattern_count) {
    OldCarrierMode old_carrier_mode{};
    std::bitset<kPatterns> visited;
    for (const int entry : song.data.pattern_order) {
        if (is_order_jump(entry)) {
            // Jumps in the order are skipped, not followed, so the walk passes over the list at
            // most once. A jump before any pattern has been visited ends it.
            if (visited.none()) break;
            continue;
        }
        // A pattern can be written for one state only, that of its first visit. Its switches act at every visit.
        int break_line = kLines;
        for_each_command(song.patterns[entry], [&](Command& cell, int track, int line) {
            if (cell.effect == Effect::position_jump || cell.effect == Effect::pattern_break) break_line = line;
            if (line <= break_line) follow_mode_switch(cell, old_carrier_mode[track]);
            // The switch in a cell is followed before this, and the pattern is marked as visited
            // only after its last cell, so the whole pattern is rewritten on the first visit.
            if (!visited[entry]) cell = aim_envelope(cell, old_carrier_mode[track]);
        });
        visited.set(entry);
        // Tested after the visit, so the first entry at or beyond the count is still handled
        // before the walk stops.
        if (entry >= pattern_count) break;
    }

    // The marks can go only now: a pattern that the order repeats needs them again at each visit.
    for (int pattern = 0; pattern < kPatterns; ++pattern) {
        if (!visited[pattern]) continue;
        for_each_command(song.patterns[pattern], [](Command& cell, int, int) {
            if (cell.effect == kMarkEffect) cell = {};
        });
    }
}

}  // namespace formats
