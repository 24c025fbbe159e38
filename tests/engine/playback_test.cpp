/*
 * Checks the player as a whole: the timer rate, the length of a song in real time, seeking, and
 * the clearing and installing of songs. Time passes either through platform::delay, which lets the
 * timer interrupts run, or through direct calls of the poll procedures. Seeks go through
 * calibrate_player and are judged by the position and playing state they leave behind. Options and
 * settings are global, so a test sets them before it starts or installs a song.
 */
#include <cmath>
#include <random>

#include "base/bytes.hpp"
#include "base/settings.hpp"
#include "engine/hooks.hpp"
#include "engine/idle.hpp"
#include "engine/options.hpp"
#include "engine/rig.hpp"
#include "engine/volume.hpp"
#include "platform/machine.hpp"

namespace engine {
namespace {

using Clock = Rig;
using Seek = Rig;
using Playback = Rig;

TEST_F(Clock, TheRateMakesBothTicksWholeWithinItsLimits) {
    struct Case {
        int tempo, speedup, shift, rate;
    };
    // The rate is the smallest multiple of tempo times speedup that reaches 250, plus the shift,
    // held between 50 and 1000: 50 x 3 gives 300, and 100 x 20 is cut to 1000. A speedup of 0
    // counts as 1. Tempo 18 gets 378 here, but 14 x 18 = 252 once fix_18hz is off.
    for (const Case& c :
         {Case{50, 1, 0, 250}, Case{50, 0, 5, 255}, Case{50, 3, 0, 300}, Case{18, 1, 0, 378}, Case{255, 1, 0, 255},
          Case{100, 20, 30, 1000}, Case{128, 512, 0, 1000}, Case{50, 1, -30000, 50}}) {
        macro_speedup = c.speedup;
        timer_rate_shift = c.shift;
        update_timer(c.tempo);
        EXPECT_EQ(interrupt_rate(), c.rate) << c.tempo << " x " << c.speedup;
        platform::delay(30);
        EXPECT_LT(macro_tick_counter, 21);
    }
    base::config.fix_18hz = false;
    update_timer(18);
    EXPECT_EQ(timer_rate, 252);
    update_timer(0);
    EXPECT_EQ(tempo, 18);
}

TEST_F(Clock, ATempoSlideStaysWithinTheLimits) {
    write(">05 ZE7|ZE7 <FF|>FF ZE7|>FF ZE7|>FF ZE7|>FF ZE7");
    songdata.speed = 1;
    start();
    // With ZE7 the slide moves the rate and not the tempo: 250 + 5 is 255, taking off 255 stops at
    // 50, and adding 255 a line leads to 1070, which is cut to 1000.
    EXPECT_EQ(watch_lines(6, [] { return std::to_string(interrupt_rate()); }), "255|50|305|560|815|1000");
    EXPECT_DOUBLE_EQ(calc_bpm(50, 6, 4), 122.5);
    EXPECT_DOUBLE_EQ(calc_real_bpm(50, 6, 4), 497.5);
    EXPECT_TRUE(std::isfinite(calc_bpm(50, 0, 0)));
}

TEST_F(Clock, SixtyFourLinesAtTempo50AndSpeed6Last768Hundredths) {
    songdata.speed = 6;
    songdata.instruments[1].fm_data.car_sustain_release = 0x0F;
    write("n49 i1|off");
    write("n49 i1", 1, 1);
    start_playing();
    platform::delay(50);
    chip.clear();
    platform::delay(8000);

    const auto& sound = chip.sound();
    const auto onset = [&](std::size_t from) {
        while (drive::peak({&sound.at(from), 1}) < 100) ++from;
        return from;
    };
    // The second search begins one second in, when the first note has long been released. Between
    // the notes lie 64 lines of 6 ticks at 50 a second, or 384 / 50 = 7.68 seconds.
    const double seconds = static_cast<double>(onset(platform::kSampleRate) - onset(0)) / platform::kSampleRate;
    EXPECT_NEAR(seconds, 7.68, 0.002);
    EXPECT_EQ(song_seconds, 8);
    EXPECT_EQ(realtime_seconds, 8);
}

TEST_F(Clock, MacrosRunOnInTheTrackerButNotInThePlayer) {
    songdata.fmreg_tables[1].length = 255;
    songdata.macro_speedup = 2;
    write("n49 i1");
    for (const auto& [program, rows] : {std::pair{Options{}, 100}, std::pair{kPlayerOptions, 0}}) {
        options = program;
        start();
        run_lines(1);
        // This holds the sequencer on its line while the macros may go on: 50 ticks a second at
        // speedup 2 make 100 rows.
        replay_forbidden = true;
        platform::delay(1000);
        EXPECT_NEAR(tracks.channel_macro_state[1].fmreg_pos, rows, 1);
        EXPECT_EQ(playing_line, 1);
    }
    EXPECT_TRUE(refresh_flag_20hz);
}

TEST_F(Clock, TheIdleRefreshIsPacedAndBlinks) {
    base::config.fps_down_factor = 4;
    macro_speedup = 20;
    update_timer(50);
    int refreshes = 0;
    window_refresh_hook = [&] { ++refreshes; };
    for (int interrupt = 0; interrupt < 40 * 52; ++interrupt) {
        timer_poll_proc();
        idle_refresh();
    }
    EXPECT_EQ(refreshes, 40);
    play_status = isPaused;
    EXPECT_EQ(play_status_str(), "PAUSED \x08  ");
}

TEST_F(Seek, ItIsSilentAndArrivesAsStraightPlaybackDoes) {
    write("n49 i1 F04|&71|n53 102");
    write("n37 i2 E40|||D08", 5, 1);
    write("&92 F05|n61 i1", 1, 3, 14);
    const auto state = [] {
        return std::tuple(playing_order, playing_line, tempo, speed, global_volume, song_time,
                          tracks.freq_table[1].pitch().word(), tracks.voice_table[5]);
    };
    start();
    while (playing_order != 3 || playing_line != 16) run_lines(1);
    const auto straight = state();
    EXPECT_EQ(global_volume, 57);

    stop_playing();
    platform::delay(100);
    chip.clear();
    // Time must pass during the seek for the recorder to have any sound to judge, so each status
    // update takes 20 ms.
    hooks.update_status = [] { platform::delay(20); };
    calibrate_player(3, 16);
    EXPECT_EQ(state(), straight);
    EXPECT_EQ(play_status, isPlaying);
    EXPECT_FALSE(replay_forbidden);
    EXPECT_EQ(song_seconds, static_cast<int>(song_time));
    platform::delay(20);
    EXPECT_LE(drive::peak(chip.sound()), 4);
}

TEST_F(Seek, ItGoesOnFromHereOnlyWhenTheTargetLiesAhead) {
    write("%20");
    start();
    run_lines(70);
    // The 9 marks the running state. A seek ahead to order 3 keeps it, while the one back to order
    // 2 plays from the beginning and meets %20 again.
    global_volume = 9;
    play_status = isPaused;
    replay_forbidden = true;
    calibrate_player(3, 0);
    EXPECT_EQ(global_volume, 9);
    calibrate_player(2, 0);
    EXPECT_EQ(global_volume, 0x20);
    EXPECT_EQ(play_status, isPaused);
    EXPECT_TRUE(replay_forbidden);

    // With play_nosync the seek lands on its target without playing the lines before it, so the
    // volume is 63 and not the 0x20 of the first line.
    play_nosync = true;
    calibrate_player(5, 7);
    EXPECT_EQ(std::tuple(playing_order, playing_line, global_volume), std::tuple(5, 7, 63));
    EXPECT_FALSE(play_nosync);
}

TEST_F(Seek, ItEndsWhereTheTargetCannotBeReached) {
    // Each of these sends playback back into pattern 0 for good, so the seek has to end by itself.
    for (const char* lines : {"B00", "|||B00", "ZD0|ZC0 ZD1|ZD0 ZD1"}) {
        new_song();
        write(lines);
        write("ZD0||ZD1|ZD1|ZD1", 2);
        write("|||||B00", 3);
        calibrate_player(1, 0);
        EXPECT_EQ(playing_order, 0) << lines;
    }

    new_song();
    write("D10");
    // D10 leads from order 0 straight to 1:16 and so steps over 1:4; the seek ends on the first
    // line past its target.
    calibrate_player(1, 4, {.continue_past = true});
    EXPECT_EQ(positions(1), "1:16");

    stop_playing();
    hooks.escape_held = [] { return playing_order == 2; };
    calibrate_player(7, 0);
    EXPECT_EQ(playing_order, 2);
}

TEST_F(Seek, LoopsThatReArmOneAnotherDoNotHangIt) {
    songdata.nm_tracks = 12;
    songdata.speed = 255;
    for (int track = 1; track <= 12; ++track) {
        write("ZD0", track);
        write("ZDF", track, 0, track);
    }
    calibrate_player(1, 0);
    EXPECT_EQ(playing_order, 0);
}

TEST_F(Playback, ClearingFadesTheSongOutAndKeepsTheEnginesTiming) {
    write("n49 i1");
    start();
    run_lines(1);
    // A lambda without captures can reach this only because it is static. The -1 set below would
    // survive if the hook never ran.
    static int softest;
    hooks.keyboard_reset_buffer = [] { softest = overall_volume; };
    softest = -1;
    base::config.nm_tracks = 19;
    init_songdata();
    EXPECT_EQ(softest, 0);
    EXPECT_EQ(overall_volume, 63);
    EXPECT_EQ(play_status, isStopped);
    EXPECT_EQ(songdata.speed, 3);
    EXPECT_TRUE(percussion_mode);
    EXPECT_TRUE(song_untouched);
    EXPECT_EQ(get_chunk(0, 0, 1), tCHUNK{});
}

TEST_F(Playback, AnInstalledSongInheritsNothingFromTheOneBefore) {
    options = kPlayerOptions;
    const auto song = make_empty_song();
    song->data.pattern_order[0] = 0;
    song->data.song_flags = 0xD8;
    song->data.tempo_finetune = 5;
    song->data.track_4op_flags = 0x21;
    install_song(*song);
    start_playing();
    EXPECT_EQ(interrupt_rate(), 255);
    EXPECT_EQ(word(0xBD, 0x104), "E021");
    // With the field emptied, the flags can only come back from the engine's own state.
    songdata.song_flags = 0;
    pack_song_flags();
    EXPECT_EQ(songdata.song_flags, 0xD8);

    install_song(*make_empty_song());
    EXPECT_EQ(word(0x104, 0x105), "0000");
    EXPECT_EQ(interrupt_rate(), 250);
    EXPECT_FALSE(percussion_mode || volume_scaling);
}

TEST_F(Playback, SongsOfRandomBytesPlayAndSeek) {
    std::mt19937 random(1);
    const auto song = make_empty_song();
    for (std::uint8_t& byte : base::writable_bytes_of(*song)) byte = random();
    for (int round = 0; round < 6; ++round) {
        options = round % 2 == 0 ? Options{} : kPlayerOptions;
        song->data.song_flags = random();
        // Entry 0 must name a pattern and not a jump, so that there is something to play whatever
        // the random bytes hold.
        song->data.pattern_order[0] = round;
        install_song(*song);
        start_playing();
        for (int interrupt = 0; interrupt < 5000; ++interrupt) timer_poll_proc();
        calibrate_player(round + 1, 1);
        for (const auto& write : chip.writes()) ASSERT_LE(write.reg, 0x1F5);
        chip.clear();
    }
}

}  // namespace
}  // namespace engine
