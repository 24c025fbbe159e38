#include "importers/songs/s3m_pass.hpp"

#include "base/rounding.hpp"
#include "importers/songs/packed_rows.hpp"

namespace importers {
namespace {

using engine::kNotesPerOctave;

// The notes from C to C: their sample rates in the reference octave, and the chip's frequency numbers.
constexpr int kRates[] = {8363, 8860, 9419, 9943, 10610, 11186, 11931, 12604, 13356, 14092, 14914, 15838, 16726};
constexpr int kFrequencies[] = {342, 363, 385, 408, 432, 458, 485, 514, 544, 577, 611, 647, 686};

// Their slides move the period and ours the frequency, so the same speed counts for more in a higher octave.
void scale_by_octave(Command& command, int note) {
    if (note == 0 || note == engine::kHighestNote) return;
    constexpr int kPercentInLowestOctave = 55, kPercentPerOctave = 20;
    const int percent = kPercentInLowestOctave + kPercentPerOctave * ((note - 1) / kNotesPerOctave);
    const auto scaled = [&](int value, int limit) {
        return std::min(base::round_half_even(value * percent / 100.0), limit);
    };
    if (is_portamento(command)) {
        command.param = scaled(command.param, 255);
    } else if (is_any_of(command, {Effect::vibrato, Effect::extra_fine_vibrato})) {
        base::kLowNibble.set(command.param, scaled(command.y(), 15));
    }
}

// What a channel carries from pattern to pattern.
struct Channel {
    int last_instrument = 0;
    int last_note = 0;
    CommandMemory memory;
};

// What it knows only within one.
struct PatternState {
    Command previous;
    std::optional<int> loop_count;  // of the last loop command; 0 for a loop start
};

void transpose(tCHUNK& event, const Channel& channel, const engine::PerInstrument<int>& transpositions) {
    const int instrument = event.instrument != 0 ? event.instrument : channel.last_instrument;
    if (!engine::is_note(event.note) || instrument == 0) return;
    event.note = std::clamp(event.note + transpositions[instrument], 1, engine::kHighestNote);
}

// Their loops need no start of their own, and ours do.
void add_loop_start(engine::Track& track, int line, PatternState& state) {
    constexpr Command kLoopStart = command(Extended::pattern_loop, 0);
    const Command current = track[line].commands[1];
    if (!current.is(Extended::pattern_loop)) return;
    if (current != kLoopStart && line > 0) {
        if (!state.loop_count) {
            add_command(track[0], kLoopStart);
        } else if (*state.loop_count != 0) {
            add_command(track[line - 1], kLoopStart);
            state.previous = current;
        }
    }
    state.loop_count = current.y();
}

// The lines that are not played must not disturb the memories of vibrato and volume slide.
void resolve_played_command(Command& command, CommandMemory& memory) {
    memory.resolve_nibbles(command, {Effect::vibrato, Effect::extra_fine_vibrato, Effect::tremolo, Effect::tremor,
                                     Effect::multi_retrigger});
    memory.resolve_volume_slide(command);
}

void resolve_pattern(engine::Pattern& pattern, engine::PerTrack<Channel>& channels,
                     const engine::PerInstrument<int>& transpositions) {
    PlayedLines played_lines;
    engine::PerTrack<PatternState> states{};
    for_each_cell(engine::kMelodicTracks, [&](int line, int track) {
        tCHUNK& event = pattern[track][line];
        Command& first = event.commands[1];
        Channel& channel = channels[track];
        PatternState& state = states[track];

        if (played_lines.includes(line, event)) {
            if (event.instrument != 0) channel.last_instrument = event.instrument;
            if (engine::is_note(event.note)) channel.last_note = event.note;
            resolve_played_command(first, channel.memory);
        }
        transpose(event, channel, transpositions);
        add_loop_start(pattern[track], line, state);
        channel.memory.resolve_arpeggio(first);
        channel.memory.resolve_portamento(first);
        scale_by_octave(first, channel.last_note);
        end_vibrato(state.previous, event);
        state.previous = first;
    });
    // Only now, so that no loop start takes the column of an arpeggio that comes to nothing.
    for_each_cell(engine::kMelodicTracks,
                  [&](int line, int track) { settle_arpeggio(pattern[track][line].commands[1]); });
}

}  // namespace

Tuning tuning_of_base_rate(int rate) {
    if (rate == 0) return {};
    for (int octave = -3; octave <= 3; ++octave) {
        for (int note = 0; note < kNotesPerOctave; ++note) {
            const int below = base::round_half_even(std::ldexp(kRates[note], octave));
            const int above = base::round_half_even(std::ldexp(kRates[note + 1], octave));
            if (rate < below || rate > above) continue;

            const bool nearer_below = above - rate > rate - below;
            const double distance = rate - (nearer_below ? below : above);
            const int frequency_step = kFrequencies[note + 1] - kFrequencies[note];
            return {.semitones = octave * kNotesPerOctave + note + (nearer_below ? 0 : 1),
                    .fine_tune = base::round_half_even(distance * frequency_step / (kRates[note + 1] - kRates[note]))};
        }
    }
    // Below the table: every note becomes the lowest.
    return {.semitones = -engine::kHighestNote};
}

void resolve_s3m_patterns(Song& song, int pattern_count, const engine::PerInstrument<int>& transpositions) {
    engine::PerTrack<Channel> channels{};
    for (const Visit& visit : walk_order_and_rest(song, pattern_count)) {
        if (visit.first) resolve_pattern(song.patterns[visit.pattern], channels, transpositions);
    }
}

}  // namespace importers
