/*
 * Holds the running song and replaces it as a whole, with a blank one in init_songdata or a given
 * one in install_song. Both end playback before touching the data, since the timer's replay reads
 * it, and finish in adopt_current_song, which resets the engine to match. The song's flags live
 * packed in songdata and unpacked in working variables, and pattern edits through put_chunk mark
 * the song as changed.
 */
#include "engine/current_song.hpp"

#include "base/crc.hpp"
#include "base/trace.hpp"
#include "engine/clock.hpp"
#include "engine/hooks.hpp"
#include "engine/options.hpp"
#include "engine/playback.hpp"
#include "engine/song_check.hpp"
#include "engine/tracks.hpp"
#include "platform/machine.hpp"

namespace engine {

Song current_song;

namespace {

struct WorkingFlag {
    base::BitField bit;
    bool& value;
};

// One table serves packing and unpacking, so an entry added here works both ways. The values are
// references to the engine's own variables.
constexpr WorkingFlag kWorkingFlags[] = {
    {song_flag::kRestartSpeedUpdate, restart_speed_update},
    {song_flag::kVolumeLock, init_volume_lock},
    {song_flag::kPeakLock, init_peak_lock},
    {song_flag::kTremoloDepth, tremolo_depth_flag},
    {song_flag::kVibratoDepth, vibrato_depth_flag},
    {song_flag::kPanningLock, init_panning_lock},
    {song_flag::kPercussion, percussion_mode},
    {song_flag::kVolumeScaling, volume_scaling},
};

void end_playback() {
    if (play_status == isStopped) return;
    // The fade has to come before the stop, while there is still sound to fade.
    if (options.manages_volume) fade_out_playback();
    stop_playing();
}

// Nothing of the song before may linger in the engine.
void adopt_current_song() {
    unpack_song_flags();
    timer_rate_shift = songdata.tempo_finetune;
    playback_speed_shift = 0;
    init_buffers();
    hooks.song_cleared();
    // Comes last, so that the order's checksum is taken from the finished song.
    mark_song_untouched();
}

}  // namespace

void pack_song_flags() {
    for (const WorkingFlag& flag : kWorkingFlags) flag.bit.set(songdata.song_flags, flag.value);
}

void unpack_song_flags() {
    for (const WorkingFlag& flag : kWorkingFlags) flag.value = flag.bit.get(songdata.song_flags) != 0;
    // These two are working copies: the replay's values start from the flags, and pack_song_flags
    // does not write them back.
    tremolo_depth = tremolo_depth_flag;
    vibrato_depth = vibrato_depth_flag;
}

// Covers the packed flags but not the working ones, so a changed flag counts only after
// pack_song_flags.
std::uint32_t calc_songdata_crc() { return base::update_crc32(0, base::bytes_of(songdata)); }
std::uint32_t calc_order_crc() { return base::update_crc32(0, songdata.pattern_order); }

void mark_song_untouched() {
    // put_chunk notes changes to patterns only; a change of the order shows by comparing this
    // checksum.
    order_crc = calc_order_crc();
    song_untouched = true;
}

tCHUNK get_chunk(int pattern, int line, int track) {
    // A jump entry in the order is no pattern and must not be used as an index, so it reads as an
    // empty event.
    return is_order_jump(pattern) ? tCHUNK{} : pattern_data[pattern][track][line];
}

void put_chunk(int pattern, int line, int track, const tCHUNK& chunk) {
    if (is_order_jump(pattern)) return;
    pattern_data[pattern][track][line] = chunk;
    song_untouched = false;
}

void copy_patterns(const tPATTERN_DATA& from, tPATTERN_DATA& to) {
    for (int pattern = 0; pattern < kPatterns; ++pattern) {
        // Lets other work run between patterns, as the whole pattern data is large.
        platform::yield_processor();
        to[pattern] = from[pattern];
    }
}

void init_songdata() {
    base::trace("ZNKVUNIT:init_songdata");
    end_playback();
    clear_songdata(songdata);
    base::zero(pattern_data);
    // A blank song takes over the tempo and speed now in force, so the timer needs no new setting.
    songdata.tempo = tempo;
    songdata.speed = speed;
    songdata.rows_per_beat = rows_per_beat_setting;
    adopt_current_song();
}

void install_song(const Song& song) {
    base::trace("ZNKVUNIT:install_song");
    end_playback();
    copy_patterns(song.patterns, pattern_data);
    songdata = song.data;
    // Works on the copy and before anything is taken from it, so the caller's song stays as it is.
    check_song(songdata);
    rows_per_beat_setting = songdata.rows_per_beat;
    adopt_current_song();
    // Has to follow adopt_current_song, because the interrupt rate includes the timer shift that
    // is set there.
    load_song_timing();
}

}  // namespace engine
