/*
 * Resets the chip, starts and stops a song and fades it out. Starting and stopping share the
 * helpers that quieten the sound, clear the track buffers and put the depths and the global volume
 * back to the song's settings. `start_playing` then finds its place in the order list and lets the
 * timer in by clearing `replay_forbidden`, while `stop_playing` shuts the timer out before it
 * touches anything else. The entries of `options` decide how much is reset and in which state the
 * chip and the clock are left.
 */
#include "engine/playback.hpp"

#include <utility>

#include "base/trace.hpp"
#include "engine/clock.hpp"
#include "engine/hooks.hpp"
#include "engine/idle.hpp"
#include "engine/options.hpp"
#include "engine/register_map.hpp"
#include "engine/replay/wave_table.hpp"
#include "engine/sequencer.hpp"
#include "engine/song_queries.hpp"
#include "engine/voice.hpp"
#include "engine/volume.hpp"
#include "platform/machine.hpp"

namespace engine {
namespace {

// Of the first bank's operators, by their offsets.
void set_fastest_release() {
    // The first range also runs over 06h and 07h, which belong to no operator.
    for (const auto& [first, last] : {std::pair{0x00, 0x0D}, std::pair{0x10, 0x15}}) {
        for (int offset = first; offset <= last; ++offset) {
            opl_write_slow(reg::kSustainRelease + offset, reg::kFastestEnvelope);
        }
    }
}

void release_drum_keys() {
    key_off(kSnareDrumTrack);
    key_off(kTomTomTrack);
}

void write_depths(bool tremolo, bool vibrato) {
    // The drums' own key bits stay 0 in this value, so writing it lets go of them as well.
    bd_register_value =
        reg::kTremoloDepth.bits(tremolo) | reg::kVibratoDepth.bits(vibrato) | reg::kRhythm.bits(percussion_mode);
    release_drum_keys();
    opl_write_slow(reg::kDepthsRhythm, bd_register_value);
}

void reset_chip() {
    opl_write_slow(reg::kTest, 0);
    for (int track = 1; track <= kMelodicTracks; ++track) {
        opl_write_slow(reg::kFrequencyHigh + track_registers(track).channel, 0);
    }
    // The keys are up by now, so with this release the notes of the first bank die away at once
    // instead of ringing on.
    set_fastest_release();
    opl_write_slow(reg::kTest, reg::kWaveformsOn);
    opl_write_slow(reg::kKeyboardSplit, reg::kNoteSelect);
    opl_write_bank2(reg::kOpl3Mode, 1);
    // This has to follow the switch to OPL3 mode, without which the chip does not take the pairs.
    opl_write_bank2(reg::kFourOpPairs, songdata.track_4op_flags);
    write_depths(tremolo_depth_flag, vibrato_depth_flag);
}

// What effects may have changed for all tracks at once.
void reset_song_wide_effects() {
    tremolo_depth = tremolo_depth_flag;
    vibrato_depth = vibrato_depth_flag;
    global_volume = kFullVolume;
}

// False when the start pattern is nowhere in the order list.
bool choose_start_order() {
    // `start_order` counts only together with `start_pattern`. A single pattern may be missing
    // from the order list: it plays all the same, and `playing_order` stays as it was.
    if (!start_pattern) {
        playing_order = 0;
    } else if (const auto order = start_order ? start_order : calc_pattern_pos(*start_pattern)) {
        playing_order = *order;
    } else if (!play_single_pattern) {
        start_pattern.reset();
        playing_order = 0;
        return false;
    }
    return true;
}

void silence_tracks() {
    for (int track = 1; track <= kTracks; ++track) {
        // A mere reset leaves a drum's key down, and outside rhythm mode its channel would sound on for ever.
        if (options.stop_releases_chip || is_single_operator_drum(track)) {
            release_sustaining_sound(track);
        } else {
            reset_channel(track);
        }
    }
    // One write drops both depths, rhythm mode and the drums' keys. `bd_register_value` is not
    // touched.
    opl_write_slow(reg::kDepthsRhythm, 0);
}

void fade_sound_to(int volume) {
    constexpr int kVolumePerMillisecond = 32;  // so only the louder half of a fade waits
    set_overall_volume(volume);
    platform::delay(overall_volume / kVolumePerMillisecond);
}

void fade_sound() {
    // A stopped song leaves `overall_volume` as it is; a paused one goes through the whole fade.
    if (play_status == isStopped) return;
    for (int volume = kFullVolume; volume >= 0; --volume) {
        fade_sound_to(volume);
        idle_refresh();
        hooks.keyboard_reset_buffer();
    }
}

void fade_sound_and_screen() {
    hooks.draw_screen();
    for (int step = kFadeSteps; step >= 0; --step) {
        hooks.dim_palette(step);
        if (play_status == isStopped) {
            // With no sound to fade, a short wait still paces the dimming of the screen.
            platform::delay(1);
        } else {
            fade_sound_to(2 * step);
        }
        idle_refresh();
        hooks.draw_screen();
        hooks.keyboard_reset_buffer();
    }
}

}  // namespace

void apply_current_depths() { write_depths(tremolo_depth, vibrato_depth); }

void init_player() {
    base::trace("ZNKVUNIT:init_player");
    instrument_played = {};
    reset_chip();
    init_buffers();
    // `init_buffers` has just cleared what the key-offs in `reset_chip` left on the tracks, so
    // they are given again.
    if (options.remembers_reset_key_offs) release_drum_keys();
    reset_song_wide_effects();
    reset_vibtrem_table();
    macro_tick_counter = 0;
    for (int track = 1; track <= kTracks; ++track) tracks.voice_table[track] = track;
}

void reset_player() {
    base::trace("ZNKVUNIT:reset_player");
    reset_chip();
    reset_all_channels();
}

void start_playing() {
    base::trace("ZNKVUNIT:start_playing");
    if (options.starts_afresh) {
        stop_playing();
        timer_rate_shift = songdata.tempo_finetune;
    }
    init_player();
    // Both early returns leave `play_status` and `replay_forbidden` alone, but the chip and the
    // tracks have been reset by then.
    if (!choose_start_order()) return;
    if (!play_single_pattern && !calc_order_jump()) return;
    playing_pattern = play_single_pattern ? start_pattern.value_or(kOrderJump) : songdata.pattern_order[playing_order];
    playing_line = start_line.value_or(0);
    play_pos_history = {};
    reset_sequencer();

    if (options.manages_volume) overall_volume = kFullVolume;
    playback_speed_shift = 0;
    debug_play_mode = track_markers_active = instrument_test_active = false;
    // From here the timer may run the replay tick, so the position and the sequencer have to be
    // set before.
    replay_forbidden = false;
    play_status = isPlaying;
    load_song_timing();
}

void stop_playing() {
    base::trace("ZNKVUNIT:stop_playing");
    // Comes first, so that no replay tick works on tracks that are being cleared.
    replay_forbidden = true;
    play_status = isStopped;
    repeat_pattern = play_nosync = play_single_pattern = pattern_break = false;
    playing_order = playing_pattern = playing_line = 0;
    start_order = start_pattern = start_line = std::nullopt;
    playback_speed_shift = 0;
    if (options.manages_volume) overall_volume = kFullVolume;
    reset_song_wide_effects();
    silence_tracks();
    init_buffers();

    if (options.stop_releases_chip) {
        reset_shown_clock();
        // The pairs are cleared while OPL3 mode is still on; afterwards the chip would ignore the
        // write.
        opl_write_bank2(reg::kFourOpPairs, 0);
        opl_write_bank2(reg::kOpl3Mode, 0);
    } else {
        reset_song_clock();
        speed = songdata.speed;
        update_timer(songdata.tempo);
    }
}

void fade_out_playback(Fade what) {
    base::trace("ZNKVUNIT:fade_out_playback");
    what == Fade::sound ? fade_sound() : fade_sound_and_screen();
}

}  // namespace engine
