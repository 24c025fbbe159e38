/*
 * Carries out single slide steps: each reads a track's present pitch or level, moves it by the
 * amount and clamps the result. Pitch steps write back through `set_freq_and_vibrato_base`. Volume
 * steps pass a lambda to one shared helper that picks the operators, so a rise and a fall act on
 * the same ones. Levels run backwards, a smaller number being louder.
 */
#include "engine/replay/slides.hpp"

#include <algorithm>

#include "engine/current_song.hpp"
#include "engine/voice.hpp"
#include "engine/volume.hpp"

namespace engine {
namespace {

// Calls `move(operator, track)` for each operator that the track's volume slides act on, the carriers first.
template <class Move>
void for_sliding_operators(int track, Move move) {
    const VolumeSlideType type = tracks.volume_slide_type[track];
    // Under this lock the pair's outputs may lie on either half, so `move` gets the track that
    // owns the operator, which need not be `track`.
    if (type == VolumeSlideType::by_connection && check_4op_volume_lock(track)) {
        const PairInfo pair = get_4op_pair_info(track);
        for (const Operator kind : {Operator::carrier, Operator::modulator}) {
            for (const auto& [half, op] : pair.outputs) {
                if (op == kind) move(op, pair.first_track + half);
            }
        }
        return;
    }
    if (type != VolumeSlideType::modulator) move(Operator::carrier, track);
    // By connection, the modulator moves only where it is heard itself.
    if (type == VolumeSlideType::by_connection ? modulator_sounds(track) : type != VolumeSlideType::carrier) {
        move(Operator::modulator, track);
    }
}

}  // namespace

void portamento_up(Frequency limit, int amount, int track) {
    const Frequency pitch = tracks.freq_table[track].pitch();
    if (pitch != Frequency()) set_freq_and_vibrato_base(track, std::min(calc_freq_slide_up(pitch, amount), limit));
}

void portamento_down(Frequency limit, int amount, int track) {
    const Frequency pitch = tracks.freq_table[track].pitch();
    if (pitch != Frequency()) set_freq_and_vibrato_base(track, std::max(calc_freq_slide_down(pitch, amount), limit));
}

void raise_volume(int amount, int track) {
    for_sliding_operators(track, [=](Operator op, int owner) {
        // Level 0 is the loudest, so without the lock a rise stops there. With it, level 10 raised
        // by 4 over an instrument level of 8 ends at max(6, 8) = 8.
        int peak = 0;
        if (tracks.peak_lock[owner]) {
            const int instrument =
                check_4op_volume_lock(track) ? pair_instrument(owner) : tracks.event_table[owner].instrument;
            peak = level_of(instrument_levels(song_instrument(instrument).fm_data), op);
        }
        set_operator_volume(op, std::max(level_of(tracks.volume_table[owner], op) - amount, peak), owner);
    });
}

void lower_volume(int amount, int track) {
    for_sliding_operators(track, [=](Operator op, int owner) {
        set_operator_volume(op, std::min(level_of(tracks.volume_table[owner], op) + amount, kSilentLevel), owner);
    });
}

void global_volume_slide(int change) { set_global_volume(global_volume + change); }

}  // namespace engine
