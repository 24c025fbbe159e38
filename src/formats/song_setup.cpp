/*
 * Small steps that bring song data from different formats to the same state before it is used.
 */
#include "formats/song_setup.hpp"

#include "engine/song_check.hpp"

namespace formats {

using namespace engine;

void apply_song_lock_flags(tFIXED_SONGDATA& data) {
    for (std::uint8_t& locks : data.initial_lock_settings) {
        if (song_flag::kVolumeLock.get(data.song_flags)) track_lock::kVolume.set(locks, 1);
        if (song_flag::kPeakLock.get(data.song_flags)) track_lock::kPeak.set(locks, 1);
        // This lock holds a position, not just a switch, so the tracks are locked to the centre.
        if (song_flag::kPanningLock.get(data.song_flags)) track_lock::kPanning.set(locks, kPanCenter);
    }
}

void fit_track_count(tFIXED_SONGDATA& data, int tracks, bool adjust_tracks) {
    // For 9 tracks, a song with 18 keeps them unless `adjust_tracks` is set, while a song with 4
    // gets 9 either way.
    if (adjust_tracks || data.nm_tracks < tracks) data.nm_tracks = static_cast<std::uint8_t>(tracks);
}

LoadResult finish_song(tFIXED_SONGDATA& data, ModuleFormat format) {
    LoadResult result = LoadResult::loaded(format);
    // Taken before `check_song`, which may lower the value in place.
    const int stored_speedup = data.macro_speedup;
    check_song(data);
    if (data.macro_speedup < stored_speedup) result.lowered_speedup = stored_speedup;
    return result;
}

}  // namespace formats
