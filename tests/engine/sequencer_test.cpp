/*
 * Checks which line comes next and how many ticks it lasts. Effects or order entries are written
 * into the song, the rig plays it line by line, and the positions, ticks or pitches seen are
 * compared. Several tests change the player's global switches between lines to show that they act
 * on a song already running.
 */
#include "base/settings.hpp"
#include "engine/rig.hpp"

namespace engine {
namespace {

using Sequencer = Rig;

TEST_F(Sequencer, JumpsBreaksAndLoopsSteerThePosition) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "0:0 0:1 0:2 0:3 1:0 1:1"},
        {"|B05", "0:0 0:1 5:0 5:1"},
        {"|B90", "0:0 0:1 0:0"},
        {"B08", "0:0 0:0"},
        {"D02", "0:0 1:2 1:3 2:0"},
        {"D40", "0:0 1:3"},
        {"D02 B05", "0:0 5:0"},
        {"B05 D02", "0:0 1:2"},
        {"|ZC2", "0:0 0:1 0:2"},
        {"ZC0|ZC1|ZC1", "0:0 0:1 0:0 0:1 0:2 0:0 0:1 0:2 0:3"},
        {"ZD0|ZD1|ZC1", "0:0 0:1 0:0 0:1 0:2 0:0 0:1 0:0 0:1 0:2 0:3"},
    };
    for (const auto& [lines, expected] : cases) {
        for (const int track : {1, 16, 20}) {
            new_song();
            songdata.patt_len = 4;
            write(lines, track);
            start();
            EXPECT_EQ(positions(split(expected, ' ').size()), expected) << lines << " on track " << track;
        }
    }
}

TEST_F(Sequencer, ALoopOnALateTrackHoldsBackABreakAfterIt) {
    write("ZC0||||ZC2", 18, 0, 4);
    write("D00", 19, 0, 8);
    start();
    run_lines(4);
    EXPECT_EQ(positions(16), "0:4 0:5 0:6 0:7 0:8 0:4 0:5 0:6 0:7 0:8 0:4 0:5 0:6 0:7 0:8 1:0");
}

TEST_F(Sequencer, ABreakReachesAnyLine) {
    songdata.patt_len = 256;
    write("DF0");
    write("DE1", 1, 1, 240);
    start();
    EXPECT_EQ(positions(3), "0:0 1:240 2:225");
    EXPECT_EQ(play_pos_history[1], (PatternLine{2, 225}));
    EXPECT_EQ(play_pos_history[3], (PatternLine{0, 0}));
}

TEST_F(Sequencer, SpeedAndDelaysSetALinesTicks) {
    write("|&00|&02|&12|F01|F00|F02");
    start();
    // F00 leaves the speed at 1, so its line still takes a tick.
    EXPECT_EQ(watch_lines(7, [] { return std::string("."); }), ". . .|. . . .|. . . . .|. . . . . . . . .|.|.|. .");
}

TEST_F(Sequencer, TheWrapReloadsTheTimingOnlyWhenTheSongAsks) {
    for (const bool reload : {false, true}) {
        new_song();
        restart_speed_update = reload;
        write("F02 E64|B00");
        start();
        run_lines(2);
        EXPECT_EQ(std::pair(tempo, speed), reload ? std::pair(50, 3) : std::pair(100, 2));
    }
}

TEST_F(Sequencer, TheLastEntryRepeatsAndACycleOfJumpsStops) {
    songdata.patt_len = 1;
    // Entry 1 jumps to 127, which has no successor and therefore repeats. Once 127 jumps back to
    // 1, no pattern can be reached and the song stops.
    songdata.pattern_order[1] = kOrderJump + 127;
    songdata.pattern_order[127] = 0;
    start();
    EXPECT_EQ(positions(3), "0:0 127:0 127:0");

    songdata.pattern_order[127] = kOrderJump + 1;
    run_lines(1);
    EXPECT_EQ(play_status, isStopped);
}

TEST_F(Sequencer, ARepeatedOrSinglePatternIgnoresTheOrderList) {
    write("|D05", 1, 2);
    start_pattern = 2;
    start();
    repeat_pattern = true;
    EXPECT_EQ(positions(4), "2:0 2:1 2:0 2:1");

    stop_playing();
    start_pattern = 50;
    start_playing();
    EXPECT_EQ(play_status, isStopped);

    start_pattern = 50;
    start_line = 63;
    play_single_pattern = true;
    start();
    run_lines(2);
    EXPECT_EQ(std::pair(playing_pattern, playing_line), std::pair(50, 1));
}

TEST_F(Sequencer, StepModePlaysOnlyWhileSpaceIsHeld) {
    start();
    debug_play_mode = true;
    EXPECT_EQ(positions(2), "0:0 0:0");
    space_held = true;
    EXPECT_EQ(positions(2), "0:0 0:1");
    debug_hold = true;
    EXPECT_EQ(positions(2), "0:2 0:2");
}

TEST_F(Sequencer, APreviewedLineIsPlayedWholeAndLeavesThePositionAlone) {
    write("n49 i1 110 D05");
    start();
    play_single_line = true;
    _poll_proc();
    // One call ran all three ticks of the line: 3157 plus three slides of 10 hex is 3187.
    EXPECT_EQ(track1_frequency(), "3187");
    EXPECT_EQ(playing_line, 0);
    EXPECT_FALSE(pattern_break);
}

TEST_F(Sequencer, ANoteThatTheMusicianPlayedIsNotCutOff) {
    write("n49 i1|n53|n56");
    start();
    run_lines(1);
    tracks.user_note_lock[1] = true;
    // The lock holds back one note only: n53 is passed over, and n56 sounds again.
    EXPECT_EQ(watch_lines(2, [&] { return track1_frequency(); }), "3157 3157 3157|3202 3202 3202");
}

TEST_F(Sequencer, FastForwardAndRewindEndAfterAStretch) {
    base::config.fforward_factor = 5;  // 0.4 seconds, which is seven lines
    write("&1F", 1, 0, 1);
    start();
    for (fast_forward = true; fast_forward;) _poll_proc();
    EXPECT_EQ(playing_line, 2);  // the delay counts as time, but is not waited for
    // A line lasts 3 / 50 = 0.06 seconds, so six make 0.36 and the seventh passes 0.4.
    for (fast_forward = true; fast_forward;) _poll_proc();
    EXPECT_EQ(playing_line, 9);

    write("D00", 1, 0, 8);
    for (engine::rewind = true; engine::rewind;) _poll_proc();
    EXPECT_EQ(playing_line, 7);
    EXPECT_FALSE(pattern_break);

    // At speed 0 lines add no playing time, yet the stretch must still end. The limit of 100 keeps
    // a failure from hanging the test.
    speed = 0;
    fast_forward = true;
    for (int line = 0; line < 100 && fast_forward; ++line) _poll_proc();
    EXPECT_FALSE(fast_forward);
}

}  // namespace
}  // namespace engine
