/*
 * Drives a running tracker with key scripts and reads the cursor, the track switches, the timer
 * and the volume back from the program's global state. Within a test the steps share one tracker.
 * The cursor cases therefore reset the place and the pattern first, while the track switch steps
 * build on each other and depend on their order.
 */
#include "editors/patterns/fixture.hpp"
#include "engine/clock.hpp"
#include "engine/volume.hpp"

namespace pattern_test {
namespace {

TEST(PatternCursor, Moves) {
    struct Case {
        const char* keys;
        CursorPlace place;
        int pattern = 0;
    };
    // A place holds the first visible track, the column among five tracks of ten columns, and the
    // line. Left from the start wraps to track 18, seen as {14, 50}. In the case with Shift+PgDn,
    // three keys raise the pattern to 3, Minus makes it 2, and Ctrl+Home goes to the last line of
    // pattern 1.
    const Case kCases[] = {
        {"Up", {1, 1, 255}},
        {"Up Down", {1, 1, 0}},
        {"PgDn PgDn Up PgUp PgUp", {1, 1, 0}},
        {"Left", {14, 50, 0}},
        {"Left Right", {1, 1, 0}},
        {"Right Tab", {1, 11, 0}},
        {"Tab Tab Tab Tab Tab", {2, 41, 0}},
        {"Tab Tab Tab Tab Tab Shift+Tab Shift+Tab Shift+Tab Shift+Tab Left", {1, 10, 0}},
        {"Shift+Tab Tab", {1, 1, 0}},
        {"End End", {14, 50, 255}},
        {"End End Home", {14, 50, 0}},
        {"Shift+End Shift+Num1 Shift+End", {14, 50, 255}, 127},
        {"Shift+PgDn NumPlus Shift+Equals Minus Ctrl+Home", {1, 1, 255}, 1},
        {"Down Ctrl+Home Minus Ctrl+End", {1, 1, 0}, 1},
    };
    Tracker tracker;
    songdata.patt_len = kLines;
    for (const Case& test : kCases) {
        move_cursor_to({});
        current_pattern = 0;
        tracker(std::string("tap ") + test.keys);
        EXPECT_EQ(cursor_place(), test.place) << test.keys;
        EXPECT_EQ(current_pattern, test.pattern) << test.keys;
    }
}

TEST(PatternCursor, StopsAtTheEdgesAndKeepsItsFieldIfAsked) {
    // With cycling off, Up, Left and Shift+Tab stay put. Right then reaches column 2, the first
    // Tab keeps that field on track 2 as column 12, and the second finds no further track.
    Tracker tracker{{"/cfg:cycle_pattern=off", "/cfg:keep_track_pos=on", "/cfg:nm_tracks=2"}};
    tracker("tap Up Left Shift+Tab Right Tab Tab");
    EXPECT_EQ(cursor_place(), (CursorPlace{1, 12, 0}));
}

std::string tracks_on() {
    std::string on;
    for (int track = 1; track <= songdata.nm_tracks; ++track) on += tracks.channel_on[track] ? '1' : '0';
    return on;
}

TEST(TrackSwitches, ToggleSoloAndInvert) {
    Tracker tracker{{"/cfg:nm_tracks=12"}};
    // Bit 1 pairs tracks 3 and 4, so Alt+4 switches both off and the solo on track 3 leaves both
    // on. Shift+Alt+3 would mean track 13, which a song of 12 tracks lacks.
    songdata.track_4op_flags = 0b10;
    const std::pair<const char*, const char*> kSteps[] = {
        {"Alt+1 Alt+4", "010011111111"},
        {"Shift+Alt+2 Shift+Alt+3", "010011111110"},
        {"NumStar", "101100000001"},
        {"Alt+R Shift+Alt+0", "111111111011"},
        {"Tab Tab Alt+S", "001100000000"},
        {"Alt+0 5 1", "001100000010"},
        {"Alt+0 Esc Enter Alt+2", "011100000010"},
    };
    for (const auto& [keys, on] : kSteps) {
        tracker(std::string("tap ") + keys);
        EXPECT_EQ(tracks_on(), on) << keys;
    }
}

TEST(GlobalKeys, TuneTheTimerEvenInsideADialog) {
    Tracker tracker;
    const int rate = interrupt_rate();
    tracker("tap Ctrl+Up");
    EXPECT_EQ(interrupt_rate(), rate + 1);
    EXPECT_FALSE(song_untouched);
    tracker("tap Alt+0 Ctrl+Up Ctrl+Up Ctrl+Down");
    EXPECT_TRUE(tracker.shows("TRACK ON/OFF"));
    EXPECT_EQ(interrupt_rate(), rate + 2);

    songdata.tempo_finetune = 7;
    // Up and Down held together under Ctrl return the shift to the song's own fine tune, 7. With
    // Shift as well they set it to 0.
    tracker("down Ctrl Up Down\n up Up Down Ctrl");
    EXPECT_EQ(timer_rate_shift, 7);
    tracker("down Ctrl Shift Up Down\n up Up Down Shift Ctrl");
    EXPECT_EQ(timer_rate_shift, 0);
}

TEST(GlobalKeys, SetOctaveAndVolume) {
    Tracker tracker;
    tracker("tap Ctrl+3 Alt+NumPlus Alt+NumMinus Shift+Alt+Down");
    EXPECT_EQ(current_octave, 3);
    EXPECT_EQ(sound_volume, kFullVolume - 2);
    ctrl_hotkeys_locked = true;
    tracker("tap Ctrl+5");
    EXPECT_EQ(current_octave, 3);
    EXPECT_TRUE(song_untouched);
}

}  // namespace
}  // namespace pattern_test
