/*
 * Goes through the converted patterns in playing order and replaces what depends on earlier events
 * by explicit commands. The state of each channel lives across patterns, while the record of
 * played lines and the previous commands begin anew with each one. Patterns are changed in place
 * on every visit, so a repeated visit starts from what the earlier ones have written.
 */
#include "importers/songs/fmk_pass.hpp"

#include "engine/track_layout.hpp"
#include "importers/songs/packed_rows.hpp"

namespace importers {
namespace {

constexpr Command kResetVolume = command(Switch::reset_volume);

// Their vibrato and tremolo follow a longer and faster table than our default one.
constexpr Command kSelectSpeedTable = command(Effect::set_custom_speed_table, 0xFA);

// What is remembered of a channel. An instrument of 0 means that none has been named yet.
// `sliding_up` tells which nibble of the remembered volume slide counts.
struct Channel {
    int last_instrument = 0;
    CommandMemory memory;
    bool sliding_up = false;
    bool awaits_first_reset = true;
    bool volume_forced = false;
};

bool sets_operator_volume(Command command) {
    return is_any_of(command, {Effect::set_modulator_volume, Effect::set_carrier_volume});
}

bool forces_volume(const tCHUNK& event) { return event.commands[2].effect == Effect::force_instrument_volume; }

// Any pattern may be the first to be played, so each one says it in its first free column.
void select_speed_table(engine::Pattern& pattern) {
    // Keeps the rest of the walk from placing it again. A pattern with no free column goes without
    // the command.
    bool placed = false;
    for_each_cell(engine::kTracks, [&](int line, int track) {
        for (Command& column : pattern[track][line].commands) {
            if (placed || !column.empty()) continue;
            column = kSelectSpeedTable;
            placed = true;
        }
    });
}

Command last_volume_slide(const Channel& channel) {
    const int slide = channel.memory.volume_slide.value;
    return channel.sliding_up ? command(Extended2::extra_fine_volume_up, base::high_nibble(slide))
                              : command(Extended2::extra_fine_volume_down, base::low_nibble(slide));
}

void follow_instrument(const tCHUNK& event, Channel& channel) {
    if (event.instrument != 0 && event.instrument != channel.last_instrument) {
        channel.last_instrument = event.instrument;
        channel.volume_forced = false;
    }
    // Comes after the change of instrument, so that a volume forced in the same event is not
    // forgotten at once.
    if (forces_volume(event)) channel.volume_forced = true;
}

void resolve_parameter(Command& command, Channel& channel) {
    CommandMemory& memory = channel.memory;
    memory.resolve_nibbles(command, {Effect::vibrato, Effect::tremolo});
    if (command.effect == Effect::retrigger) memory.nibbles.resolve(command);
    memory.resolve_arpeggio(command);
    memory.resolve_portamento(command);
    memory.resolve_volume_slide(command);

    const bool up = command.is(Extended2::extra_fine_volume_up);
    if ((up || command.is(Extended2::extra_fine_volume_down)) && command.y() != 0) {
        channel.sliding_up = up;
        // The nibble keeps the direction, as `last_volume_slide` expects: up by 4 is stored as
        // 0x40 and down by 4 as 0x04. Slides by 0 are not recorded and leave the last one in
        // place.
        memory.volume_slide.value = up ? base::kHighNibble.bits(command.y()) : command.y();
    }
}

// Naming an instrument brings its own volume back; for us a forced volume would stay.
void reset_volume(tCHUNK& event, Channel& channel) {
    if (event.instrument == 0 || !event.commands[2].empty()) return;
    event.commands[2] = kResetVolume;
    // The reset must be in the left column, or it would undo the operator volume set beside it.
    if (sets_operator_volume(event.commands[1])) std::swap(event.commands[1], event.commands[2]);
    channel.awaits_first_reset = channel.volume_forced = false;
}

// True just for the first track of a pair that is switched on, so that the caller can take the
// next track as its partner.
bool leads_pair(int track, int four_op_flags) {
    const int pair = engine::kPairOfTrack[track];
    return pair != 0 && engine::fourop_first_tracks[pair] == track && engine::pair_flag(pair).get(four_op_flags) != 0;
}

// A four-operator voice needs an instrument on both its tracks.
void complete_four_op_voice(tCHUNK& event, const tCHUNK& partner, const Channel& channel) {
    if (event.instrument != 0 || partner.instrument == 0) return;
    // The track's own last instrument goes before the partner's, which is borrowed only if the
    // track has had none.
    event.instrument = channel.last_instrument != 0 ? channel.last_instrument : partner.instrument;
}

void resolve_pattern(engine::Pattern& pattern, engine::PerTrack<Channel>& channels, int four_op_flags) {
    PlayedLines played_lines;
    engine::PerTrack<Command> previous{};
    for_each_cell(engine::kMelodicTracks, [&](int line, int track) {
        tCHUNK& event = pattern[track][line];
        Command& first = event.commands[1];
        Channel& channel = channels[track];
        // Done even on lines that are not played, because the placeholder must not stay in the
        // song.
        if (first.effect == kPendingVolumeSlide) first = last_volume_slide(channel);

        const bool played = played_lines.includes(line, event);
        // Lines that are not reached must not change the channel's memory, or the events played
        // next would take up parameters that never sounded.
        if (played) {
            follow_instrument(event, channel);
            resolve_parameter(first, channel);
        }
        if (first == kResetVolume || event.commands[2] == kResetVolume) channel.volume_forced = false;
        end_vibrato(previous[track], event);
        // The very first instrument gets its reset wherever it stands; after that a reset is
        // written only on played lines while a forced volume is in effect.
        if (channel.awaits_first_reset || (played && channel.volume_forced)) reset_volume(event, channel);
        // Taken after the reset, which may have swapped the columns.
        previous[track] = first;

        if (leads_pair(track, four_op_flags)) complete_four_op_voice(event, pattern[track + 1][line], channel);
        settle_arpeggio(first);
        // The columns are carried out from left to right, and the single operator must have the last word.
        if (sets_operator_volume(first) && forces_volume(event)) std::swap(first, event.commands[2]);
    });
}

}  // namespace

void resolve_fmk_patterns(Song& song, int pattern_count) {
    engine::PerTrack<Channel> channels{};
    for (const Visit& visit : walk_order_and_rest(song, pattern_count)) {
        engine::Pattern& pattern = song.patterns[visit.pattern];
        // Comes before the resolving, which fills second columns with resets, and only once, or a
        // repeated pattern would collect further copies.
        if (visit.first) select_speed_table(pattern);
        resolve_pattern(pattern, channels, song.data.track_4op_flags);
    }
}

}  // namespace importers
