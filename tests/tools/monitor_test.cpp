/*
 * Opens the monitor window over stopped and playing songs and checks both what it shows and what
 * its keys do to playback. Keys and waits go through a Tracker; results are read from the screen
 * or from the engine's global state. Some tests write channel state directly and then wait a
 * moment for the window to show it. Steps within a test build on each other, so their order
 * matters.
 */
#include <gmock/gmock.h>

#include "base/strings.hpp"
#include "drive/tracker.hpp"
#include "engine/playback.hpp"
#include "engine/sequencer.hpp"
#include "engine/tracks.hpp"
#include "engine/volume.hpp"
#include "ui/geometry.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/pattern_cursor.hpp"

namespace {

using drive::Tracker;
using namespace engine;

// A stretch of a track's line, by its offset from the window's left edge in the 90-column layout.
std::string field(const Tracker& tracker, int track, int x, int length) {
    // The window's top depends on the number of tracks, so it is worked out anew at each call from
    // the count in the song.
    const int top = ui::half_up(ui::geometry.hard_maxln - songdata.nm_tracks - 6);
    return tracker.text(3 + x, top + 2 + track, length);
}

// Lists the silent tracks in rising order with a space behind each, so tracks 1 and 2 give "1 2 ".
std::string muted_tracks() {
    std::string muted;
    for (int track = 1; track <= kTracks; ++track) {
        if (!tracks.channel_on[track]) muted += std::to_string(track) + ' ';
    }
    return muted;
}

TEST(Monitor, FollowsThePlayingSongAndRemembersItsPage) {
    Tracker tracker;
    drive::compose_tune();
    // The tildes are markup: the window is expected to show plain "Organ".
    set_instrument_description(songdata, 1, "Or~~gan");
    drive::event_at(1, 4).commands[2] = command(Effect::set_global_volume, 5);
    tracker("tap F5 Ctrl+D");
    EXPECT_EQ(field(tracker, 1, 18, 14), "iNS_01\xF7 Organ ");
    EXPECT_EQ(field(tracker, 1, 49, 4), "C-4 ");

    tracker("wait 570");
    EXPECT_EQ(field(tracker, 1, 49, 22), "C#4 \xB3        \xB3SetGlVol");
    EXPECT_TRUE(tracker.shows("ORDER/PATTERN/ROW  00/00/05"));
    EXPECT_TRUE(tracker.shows("GLOBAL VOLUME         05"));

    tracker("tap Tab Esc");
    EXPECT_FALSE(tracker.shows("DEBUG iNFO"));
    // The Tab before closing turned to page 2. Neither closing the window nor a visit to the help
    // on F1 may lose that page.
    tracker("tap Ctrl+D F1 Esc");
    EXPECT_TRUE(tracker.shows("[2/3]"));
    EXPECT_EQ(field(tracker, 1, 40, 20), "FM 0 F00F 0 0 1 \xFA\xFA\xFAS");
}

TEST(Monitor, QuickViewLastsWhileItsKeysAreHeld) {
    Tracker tracker;
    // Tab leaves page 2 as the remembered one. Esc is tapped while Ctrl and Alt are down and must
    // not end the quick view.
    tracker("tap Ctrl+D Tab Esc\n down Ctrl Alt\n wait 100\n tap Esc");
    EXPECT_TRUE(tracker.shows("TOGGLE DETAiLS"));
    tracker("down RShift\n wait 100");
    EXPECT_TRUE(tracker.shows("MACRO FM-REG"));
    tracker("down Shift\n wait 100");
    EXPECT_TRUE(tracker.shows("CN/FB/ADSR"));
    // Ctrl stays down here; letting go of Alt is enough to end the view.
    tracker("up Shift RShift Alt\n wait 100");
    EXPECT_FALSE(tracker.shows("GLOBAL VOLUME"));
    // With Ctrl still held, D acts as Ctrl+D. The window opens on the page that Tab chose,
    // whatever the quick view showed in between.
    tracker("tap D");
    EXPECT_TRUE(tracker.shows("[2/3]"));
}

TEST(Monitor, ShowsMacrosAndBlanksWhatHasNoRow) {
    // Position 2 has a row in each table, 0 has none yet, a finished macro shows its length as the
    // position ("03/03"), and a parked one shows dots in place of its numbers.
    const std::pair<int, const char*> kCases[] = {
        {2,
         "02/03:07 \x0D\x18\x0C\xFB\xB3"
         "01\xF6"
         "02/04 \x0C\xB3"
         "01\xF6"
         "02/05 \x19\x0C"},
        {0,
         "00/03:     \x0C\xFB\xB3"
         "01\xF6"
         "00/04 \x0C\xB3"
         "01\xF6"
         "00/05  \x0C"},
        {kMacroFinished,
         "03/03:     \x0C\xFB\xB3"
         "01\xF6"
         "04/04 \x0C\xB3"
         "01\xF6"
         "05/05  \x0C"},
        {kMacroParked,
         "\xFA\xFA\x0C\xFA\xFA:\xFA\xFA     \xB3"
         "01\xF6\xFA\xFA\x0C\xFA\xFA \x0C\xB3"
         "01\xF6\xFA\xFA\x0C\xFA\xFA  \x0C"},
    };
    Tracker tracker;
    // The three lengths differ (3, 4 and 5), so a mix-up between the macros would show in the
    // expected text.
    songdata.fmreg_tables[1].length = 3;
    songdata.fmreg_tables[1].rows[2] = {.fm_data = {.feedback_connection = 0x80}, .freq_slide = 0x100, .duration = 7};
    tMACRO_TABLE& slot = songdata.arp_vib_tables[1];
    slot.arpeggio.length = 4;
    slot.vibrato.length = 5;
    slot.vibrato.data[2] = -1;
    tracker("tap Ctrl+D Tab Tab");
    for (const auto& [position, shown] : kCases) {
        // Sets the whole state anew for each case. The 07 expected at position 2 is the duration
        // in row 2 of the table, not the 200 given here.
        tracks.channel_macro_state[1] = {.fmreg_ins = 1,
                                         .fmreg_pos = position,
                                         .fmreg_duration = 200,
                                         .arp_table = 1,
                                         .arp_pos = position,
                                         .vib_table = 1,
                                         .vib_pos = position};
        tracker("wait 50");
        EXPECT_EQ(field(tracker, 1, 35, 36), shown) << position;
    }

    // None of these values has a note name to show, so the cells stay blank.
    for (const int note : {98, 127, kKeyOff}) {
        tracks.event_table[2].note = note;
        tracker("wait 50");
        EXPECT_EQ(field(tracker, 2, 8, 8), "   \xB3    ") << note;
    }
}

TEST(Monitor, SwitchesTracks) {
    // Each list is what remains muted after all steps so far. Alt+1 also mutes track 2, its
    // partner in a four-operator pair. Alt+Shift+3 means track 13 and does nothing among 12
    // tracks. After Alt+0 the 3 is refused for the same reason and the 1 completes 11. In the last
    // step track 11 is played alone, then all tracks are switched over, which leaves just 11
    // muted.
    const std::pair<const char*, const char*> kSteps[] = {
        {"Alt+1", "1 2 "},
        {"Alt+R Alt+Shift+2 Alt+Shift+3", "12 "},
        {"Alt+0 3 1", "11 12 "},
        {"Alt+Shift+0 Alt+0 Esc", "10 11 12 "},
        {"End Up Alt+S NumStar", "11 "},
    };
    Tracker tracker;
    songdata.nm_tracks = 12;
    songdata.track_4op_flags = 1;
    tracker("tap Ctrl+D");
    for (const auto& [keys, muted] : kSteps) {
        tracker(std::string("tap ") + keys);
        EXPECT_EQ(muted_tracks(), muted) << keys;
        // The Esc in the fourth step may end only the number being typed, not the window.
        EXPECT_TRUE(tracker.shows("DEBUG iNFO")) << keys;
    }
}

TEST(Monitor, SkipsBetweenOrderEntries) {
    const std::pair<const char*, int> kSteps[] = {{"NumPlus", 1}, {"NumPlus", 1}, {"Minus", 0}, {"Ctrl+Enter", 1}};
    Tracker tracker;
    drive::compose_tune();
    // Backspace turns on pattern repeat, which must not hold back the skips below.
    tracker("tap F5 Ctrl+D Backspace");
    EXPECT_TRUE(repeat_pattern);
    for (const auto& [key, order] : kSteps) {
        tracker(std::string("tap ") + key + "\n wait 200");
        // The second NumPlus stays at entry 1. The volume is compared too, since a skip must not
        // leave it lowered.
        EXPECT_EQ(std::pair(playing_order, overall_volume), std::pair(order, kFullVolume)) << key;
    }
}

TEST(Monitor, StepsWhileSpaceIsHeldAndHandsOverToTraceMode) {
    Tracker tracker;
    drive::compose_tune();
    // Stepping starts from the editor's line, so the line reached must lie a little beyond 8.
    workspace::current_line = 8;
    tracker("tap Ctrl+D\n down Space\n wait 500\n up Space\n wait 200");
    const int line = playing_line;
    EXPECT_THAT(line, testing::AllOf(testing::Gt(9), testing::Lt(16)));
    // With Space up the line must stand still for the whole wait, and Esc then leaves the editor
    // on that same line.
    tracker("wait 500\n tap Esc");
    EXPECT_EQ(std::pair(playing_line, workspace::current_line), std::pair(line, line));
    tracker("tap F7");
    EXPECT_FALSE(workspace::tracing);
}

TEST(Monitor, CtrlSpaceEndsTheSteppingWhicheverKeyIsLetGoFirst) {
    Tracker tracker;
    drive::compose_tune();
    tracker("tap F5 Ctrl+D");
    // If Ctrl goes up first, Space is briefly held alone, which is the key for stepping; that must
    // not start it again.
    for (const char* release : {"up Ctrl Space", "up Ctrl\n wait 50\n up Space", "up Space\n wait 50\n up Ctrl"}) {
        tracker("down Space\n wait 50\n up Space\n wait 50");
        EXPECT_TRUE(debug_play_mode);
        tracker(std::string("down Ctrl Space\n wait 50\n") + release + "\n wait 50");
        EXPECT_FALSE(debug_play_mode) << release;
    }
}

TEST(Monitor, LetsATracedSongPlayOnAfterStepping) {
    Tracker tracker;
    drive::compose_tune();
    tracker("tap F5 Ctrl+D\n down Space\n wait 100\n up Space\n wait 100");
    EXPECT_TRUE(debug_play_mode);
    tracker("tap Esc");
    // The song was already playing before Space was pressed, so closing the window must give it
    // back to normal playback.
    EXPECT_EQ(std::pair(debug_play_mode, play_status), std::pair(false, isPlaying));
}

}  // namespace
