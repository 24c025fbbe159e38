/*
 * Plays a composed tune and checks how trace, pause, loop and skip keys move the played place and
 * the editor's cursor. The fixture composes the tune into the tracker's song before a test sends
 * its first key. Positions after a wait depend on timing, so they are compared with a tolerance of
 * one line.
 */
#include "editors/patterns/fixture.hpp"
#include "engine/volume.hpp"
#include "workspace/order_cursor.hpp"

namespace pattern_test {
namespace {

struct Playing : testing::Test {
    Playing() { drive::compose_tune(); }

    Tracker tracker;
};

TEST_F(Playing, EscReturnsToTheCursorWhileTheSongGoesOn) {
    tracker("tap NumPlus Down F5\n wait 1000");
    EXPECT_TRUE(tracing);
    EXPECT_EQ(current_pattern, 0);
    EXPECT_NEAR(current_line, 9, 1);

    tracker("tap Esc");
    EXPECT_FALSE(tracing);
    EXPECT_EQ(std::pair(current_pattern, current_line), std::pair(1, 1));
    EXPECT_GT(loudness(tracker), kAudible);
    tracker("tap F7");
    EXPECT_EQ(play_status, isStopped);
}

TEST_F(Playing, EnterPausesAndShiftEscPlaysOnWhereTheTraceIs) {
    tracker("tap F5\n wait 500\n tap Enter");
    EXPECT_EQ(play_status, isPaused);
    EXPECT_NEAR(current_line, 5, 1);
    tracker("tap F5\n wait 500\n tap Shift+Esc");
    EXPECT_EQ(play_status, isPlaying);
    EXPECT_NEAR(current_line, 10, 1);
}

TEST_F(Playing, F9RestartsAPlayingSongInALoop) {
    tracker("tap Shift+F5 NumPlus Shift+F9");
    EXPECT_FALSE(tracing);
    tracker("wait 9000");
    EXPECT_EQ(playing_order, 1);
    EXPECT_TRUE(repeat_pattern);
    tracker("tap F8");
    EXPECT_TRUE(tracing);
    EXPECT_FALSE(repeat_pattern);
    // Had F8 restarted the song, the line would be near 0 again.
    EXPECT_GT(playing_line, 8) << "with trace it only follows";
}

TEST_F(Playing, StartsAtTheCursorLineAndNotInAPatternOutsideTheSong) {
    tracker("tap PgDn Ctrl+F8");
    EXPECT_NEAR(playing_line, 17, 1);
    // Pattern 2 has no place in the order, so F8 has nowhere to start. Alt+F6 plays the pattern by
    // itself and needs no order entry.
    tracker("tap F7 NumPlus NumPlus F8");
    EXPECT_EQ(play_status, isStopped);
    tracker("tap Alt+F6\n wait 9000");
    EXPECT_EQ(std::pair(play_status, playing_pattern), std::pair(isPlaying, 2));
    tracker("tap Ctrl+Enter");
    EXPECT_LE(playing_line, 1);
}

TEST_F(Playing, TraceKeysWalkTheOrderList) {
    // Entries 1 and 3 are jumps. NumPlus from 0 follows the first to 2 but does not take the jump
    // back to 0, and Minus steps over entry 1. Ctrl+Enter does follow entry 3 and returns to 0.
    songdata.pattern_order = {0, kOrderJump + 2, 1, kOrderJump, 1};
    const std::pair<const char*, int> kSteps[] = {{"F5 Minus", 0}, {"NumPlus", 2},    {"NumPlus", 2},
                                                  {"Minus", 0},    {"Ctrl+Enter", 2}, {"Ctrl+Enter", 0}};
    for (const auto& [keys, order] : kSteps) {
        tracker(std::string("tap ") + keys + "\n wait 100");
        EXPECT_EQ(playing_order, order) << keys;
        EXPECT_EQ(order_cursor_entry(), order) << keys;
        EXPECT_EQ(overall_volume, kFullVolume) << keys;
    }
}

TEST_F(Playing, ASkipThatLeadsNowhereDoesNotMuteTheSong) {
    // Entry 1 now jumps to itself, so a skip finds no pattern to play. It is tried from the trace,
    // the pattern editor and the order list.
    songdata.pattern_order[1] = kOrderJump + 1;
    for (const char* keys : {"F5", "Esc", "Enter"}) {
        tracker(std::string("tap ") + keys + " Ctrl+Enter\n wait 100");
        EXPECT_GT(loudness(tracker), kAudible) << keys;
    }
}

TEST_F(Playing, StepsOnlyWhileSpaceIsHeldAndPausesForAWindow) {
    tracker("tap PgDn Shift+F6\n wait 500");
    EXPECT_EQ(playing_line, 16);
    // Holding Space for 400 ms lets about four lines pass, from 16 to 20. After the release the
    // song must stand still.
    tracker("down Space\n wait 400\n up Space\n wait 500");
    EXPECT_NEAR(playing_line, 20, 1);
    tracker("tap F1");
    EXPECT_EQ(std::pair(play_status, debug_play_mode), std::pair(isPaused, false));
}

TEST_F(Playing, ThePatternListChoosesWhereTheEditorReturnsTo) {
    tracker("tap F5 Ctrl+P Down Down Esc");
    // While the trace runs, the current pattern follows the song. The choice made in the list
    // shows once the second Esc leaves the trace.
    EXPECT_EQ(current_pattern, 0);
    tracker("tap Esc");
    EXPECT_EQ(current_pattern, 2);
}

}  // namespace
}  // namespace pattern_test
