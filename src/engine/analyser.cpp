/*
 * Sets the analysers' bars in motion when a note is played. kick_analyser drives either one bar
 * chosen by pitch or the bars of the track and its partner, as options.analyser_by_note says. Only
 * directions and targets are set here; the levels are left alone until clear_analyser zeroes
 * everything.
 */
#include "engine/analyser.hpp"

#include <algorithm>

#include "engine/options.hpp"
#include "engine/playback.hpp"
#include "engine/track_layout.hpp"
#include "engine/volume.hpp"

namespace engine {
namespace {

void rise_towards(Bar& bar, int target) {
    // A bar already at or above the target keeps its direction, so a quieter note does not disturb
    // it.
    if (bar.level < target) bar.dir = BarDirection::rising;
}

void kick_track_bars(int track) {
    for (const int half : {track, partner_track(track)}) {
        tDECAY_BAR& bars = decay_bar[half];
        rise_towards(volume_bar[half], volume_bar_target(half));
        rise_towards(bars.carrier, tracks.carrier_output_level[half]);
        rise_towards(bars.modulator, tracks.modulator_output_level[half]);
        // Overrides the rises just set, so that nothing climbs while the song is paused or
        // stopped.
        if (play_status != isPlaying) {
            volume_bar[half].dir = bars.carrier.dir = bars.modulator.dir = BarDirection::falling;
        }
    }
}

// A note whose bar is still showing takes a neighbour, so that a repeated note stays visible.
int choose_note_bar(int note) {
    // Scales the pitch to the bars, rounding to the nearest: kHighestNote gives bar 25, and the
    // lowest notes, which would round to 0, are lifted to bar 1.
    const int bar = std::max(1, (note * kNoteBars + kHighestNote / 2) / kHighestNote);
    if (note_bars[bar].level == 0) return bar;
    if (bar > 1 && note_bars[bar - 1].dir != BarDirection::rising) return bar - 1;
    if (bar < kNoteBars && note_bars[bar + 1].level != 1) return bar + 1;
    return bar;
}

// The mean of the track's and its partner's carriers, and under the additive connection of their modulators too.
int note_bar_target(int track) {
    const int partner = partner_track(track);
    const int carriers = tracks.carrier_output_level[track] + tracks.carrier_output_level[partner];
    const int modulators = tracks.modulator_output_level[track] + tracks.modulator_output_level[partner];
    // Carriers of 40 and 20 give 30; with modulators of 10 and 30 added, the additive result is
    // 100 / 4 = 25.
    return is_additive(track) ? (carriers + modulators) / 4 : carriers / 2;
}

}  // namespace

int volume_bar_target(int track) {
    const int modulator = tracks.modulator_output_level[track];
    const int carrier = tracks.carrier_output_level[track];
    // Such a drum is heard through the modulator's slot alone, so the carrier's level must not
    // count.
    if (is_single_operator_drum(track)) return modulator;
    return is_additive(track) ? (carrier + modulator) / 2 : carrier;
}

void kick_analyser(int note, int track) {
    if (!options.analyser_by_note) return kick_track_bars(track);
    NoteBar& bar = note_bars[choose_note_bar(note)];
    bar.dir = BarDirection::rising;
    bar.target = note_bar_target(track);
}

void clear_analyser() {
    decay_bar = {};
    volume_bar = {};
    note_bars = {};
}

}  // namespace engine
