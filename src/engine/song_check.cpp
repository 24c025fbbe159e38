#include "engine/song_check.hpp"

#include <algorithm>

#include "engine/clock.hpp"

namespace engine {
namespace {

constexpr int kFallbackTempo = 50;

// Keeps the entries that name two instruments and lie beyond the pair before them.
void check_pairs(tINS_4OP_FLAGS& list) {
    const int stored = std::min<int>(list.count, kMaxFourOpPairs);
    int lowest_free = 1;
    list.count = 0;
    for (int i = 1; i <= stored; ++i) {
        const int first = list.pairs[i];
        if (first < lowest_free || first == kInstruments) continue;
        list.pairs[++list.count] = first;
        lowest_free = first + 2;
    }
}

void check_strings(tFIXED_SONGDATA& song) {
    song.song_name.clamp_length();
    song.composer.clamp_length();
    for (Name& name : song.instrument_names) name.clamp_length();
    for (Name& name : song.pattern_names) name.clamp_length();
    for (auto& line : song.message_board.lines) line.clamp_length();
}

}  // namespace

void check_song(tFIXED_SONGDATA& song) {
    if (song.tempo == 0) song.tempo = kFallbackTempo;
    // Not `calc_max_speedup`, which records a trace step: a reader may run while the interrupts have the processor.
    song.macro_speedup = std::clamp<int>(song.macro_speedup, 1, kMaxInterruptRate / song.tempo);
    song.patt_len = std::clamp<int>(song.patt_len, 1, kLines);
    song.nm_tracks = std::clamp<int>(song.nm_tracks, 1, kTracks);
    check_pairs(song.ins_4op_flags);
    check_strings(song);
}

}  // namespace engine
