// The song that is played and edited, with the working copies of its flags.
#pragma once

#include <cstdint>

#include "engine/song.hpp"

namespace engine {

extern Song current_song;
inline constexpr tFIXED_SONGDATA& songdata = current_song.data;
inline constexpr tPATTERN_DATA& pattern_data = current_song.patterns;

// The engine and the editors go by these; `song_flags` in the record counts only on its way to and from a file.
inline bool restart_speed_update = false;  // tempo and speed are reloaded when the song wraps to its start
inline bool init_volume_lock = false;
inline bool init_peak_lock = false;
inline bool tremolo_depth_flag = false;
inline bool vibrato_depth_flag = false;
inline bool init_panning_lock = false;
inline bool percussion_mode = false;  // also chooses the tracks' registers: see `track_registers`
inline bool volume_scaling = false;

// Stores the working flags in `songdata.song_flags`.
void pack_song_flags();
// The reverse; it also sets the depths that are in force.
void unpack_song_flags();

// The test for unsaved changes: a flag that every edit clears, and a fingerprint of the order list.
inline bool song_untouched = true;
inline std::uint32_t order_crc = 0;

std::uint32_t calc_order_crc();
// For the windows that tell by a fingerprint whether they have changed the record.
std::uint32_t calc_songdata_crc();
// Takes `order_crc` and sets `song_untouched`: after a load or a save.
void mark_song_untouched();

// The editor's line-marking interval, which a new song takes as its `rows_per_beat`.
inline int rows_per_beat_setting = kDefaultRowsPerBeat;

// An order list's jump, taken for a pattern, reads as empty and ignores what is put into it.
tCHUNK get_chunk(int pattern, int line, int track);
void put_chunk(int pattern, int line, int track, const tCHUNK& chunk);

// Instrument 0 reads as all zeros.
inline const tZENKOVRA_INS& song_instrument(int instrument) {
    static constexpr tZENKOVRA_INS kNone{};
    return instrument == 0 ? kNone : songdata.instruments[instrument];
}

// A whole song takes longer to copy than the sound can wait, so the timer handler is let in between the patterns.
void copy_patterns(const tPATTERN_DATA& from, tPATTERN_DATA& to);

// Ends playback and empties the song. The new song keeps the engine's current `tempo` and `speed`.
void init_songdata();

// Ends playback and makes a loaded song the current one, checked and untouched. Flags, tempo, speed, macro speed-up,
// timer correction and `rows_per_beat_setting` are taken from it, and the tracks are cleared.
void install_song(const Song& song);

}  // namespace engine
