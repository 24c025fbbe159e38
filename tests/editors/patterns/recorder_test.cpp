/*
 * Records notes from the keyboard into a playing song and checks the row, track and instrument
 * each one lands on. The fixture sets up a playable instrument and a slow speed, and the tests
 * wait for a given row before they press keys. Recording is switched on with Ctrl+Space and the
 * song is usually started with Space; waiting for a row makes sense only once the song plays.
 */
#include "drive/recorder.hpp"

#include "editors/patterns/fixture.hpp"
#include "workspace/recorder_state.hpp"

namespace pattern_test {
namespace {

// A slow song, so that several keys fall into one row.
struct Recording : testing::Test {
    Recording() {
        songdata.instruments[1] = drive::kOrgan;
        songdata.pattern_order[0] = 0;
        songdata.speed = 50;
    }

    // Polls until exactly this row is played, without a time limit. The song must already be
    // running, and a row lasts longer than the 100 ms between two looks.
    void wait_for_line(int line) {
        while (playing_line != line) tracker("wait 100");
    }

    Tracker tracker;
};

TEST_F(Recording, PutsAChordOnItsTracksAtThePlayedRow) {
    // Three tracks are armed and the second is switched off, which leaves tracks 1 and 3 for
    // notes. The held chord is laid out by pitch: Z takes track 1 although B was pressed first,
    // and the third note finds no track.
    tracker("tap Ctrl+Space Ctrl+Right Ctrl+Right Alt+2");
    EXPECT_TRUE(tracker.shows("NRECM"));
    tracker("tap Space");
    wait_for_line(3);
    tracker("down B Z C\n up B Z C");
    EXPECT_EQ(note_at(1, 3) + note_at(2, 3) + note_at(3, 3), "C-4 01... 00E-4 01");
    EXPECT_GT(loudness(tracker), kAudible);

    wait_for_line(4);
    tracker("tap X V N");
    EXPECT_EQ(note_at(1, 4) + note_at(3, 4) + note_at(4, 4), "D-4 01F-4 01... 00");
    wait_for_line(5);
    tracker("tap Grave");
    EXPECT_EQ(note_at(1, 5) + note_at(3, 5), "OFF 00OFF 00");

    tracker("tap Esc");
    EXPECT_EQ(std::pair(note_recorder, play_status), std::pair(false, isPlaying));
    tracker("tap Tab Tab Tab Ctrl+Space Alt+Q");
    EXPECT_EQ(std::tuple(note_recorder, record_track_first, record_track_count), std::tuple(true, 1, 3));
    tracker("tap Tab");
    EXPECT_FALSE(note_recorder);
}

TEST_F(Recording, AChordInTheEditorStartsTheTakeAtTheCursor) {
    // Playing starts with the chord itself, without Space, and the notes must stay on the cursor's
    // row 16.
    tracker("tap NumPlus PgDn Ctrl+Space Ctrl+Right\n down Z C\n up Z C");
    EXPECT_EQ(note_at(1, 16, 1) + note_at(2, 16, 1) + note_at(1, 17, 1), "C-4 01E-4 01... 00");
    EXPECT_TRUE(tracing && play_single_pattern);
}

TEST_F(Recording, OneTrackGetsTheKeyJustPressed) {
    tracker("tap Ctrl+Space Space");
    wait_for_line(3);
    tracker("down Z\n tap Shift");  // another key ends its repeating
    wait_for_line(4);
    tracker("tap X");
    EXPECT_EQ(note_at(1, 3) + note_at(1, 4), "C-4 01D-4 01");
}

TEST_F(Recording, SnapsToTheNearestBeat) {
    tracker("tap Alt+M Shift+F12 Ctrl+Space Space");
    // With four rows to a beat, row 2 is halfway and goes up to 4. Row 62 would go to 64, which
    // the pattern does not have, so it falls back to 60.
    for (const auto& [played, recorded] : {std::pair{1, 0}, {2, 4}, {6, 8}, {62, 60}}) {
        wait_for_line(played);
        tracker("tap Z");
        EXPECT_EQ(note_at(1, recorded), "C-4 01") << played;
    }
    rows_per_beat_setting = 0;
    wait_for_line(63);
    tracker("tap Z");
    EXPECT_EQ(note_at(1, 63), "C-4 01");
}

TEST_F(Recording, DelayReachesBackOnlyAsFarAsTheSongHasPlayed) {
    // Each Shift+Up adds one row of delay. Z at row 16 would belong to row 14, but nothing was
    // played there, so it stays on 16. X at row 21 goes to 19.
    tracker("tap NumPlus PgDn Ctrl+Space Shift+Up Shift+Up Space Z");
    EXPECT_EQ(note_at(1, 0, 0), "... 00");
    EXPECT_EQ(note_at(1, 16, 1), "C-4 01");
    wait_for_line(21);
    tracker("tap X");
    EXPECT_EQ(note_at(1, 19, 1), "D-4 01");
}

TEST_F(Recording, TakesTheChannelsInstrumentAndResumesAPause) {
    // The event gives track 1 instrument 9, which the recorded note must take instead of the
    // current instrument 1.
    event_at(1, 0) = {1, 9};
    tracker("tap Ctrl+Space Alt+Space");
    wait_for_line(1);
    tracker("tap F6 Z");
    EXPECT_EQ(note_at(1, 1), "C-4 09");
    EXPECT_EQ(play_status, isPlaying);
}

TEST_F(Recording, StrikesAnInstrumentWithALoopingMacroOnceAsTheSongWould) {
    // The track last held instrument 1, which has no envelopes of its own.
    songdata.instruments[1] = {};
    songdata.instruments[3] = drive::kOrgan;
    engine::tREGISTER_TABLE& looping = songdata.fmreg_tables[3];
    // One row that loops on itself keeps the macro running for as long as the key is held, so a
    // strike repeated by the loop would be counted below.
    looping = {.length = 1, .loop_begin = 1, .loop_length = 1};
    looping.rows[1] = {{0x21, 0x21, 0x00, 0x3F, 0xF0, 0xF0, 0x0F, 0x0F, 0, 0, 0}, 0, 0, 1};
    workspace::current_instrument = 3;
    tracker("tap Ctrl+Space Space");
    wait_for_line(3);
    tracker.forget_sound();
    tracker("down Z\n tap Shift\n wait 900");
    EXPECT_EQ(note_at(1, 3), "C-4 03");
    EXPECT_EQ(drive::key_ons(tracker.writes()), 1);
    tracker("up Z");
}

TEST_F(Recording, BackspaceErasesNotesButNotFromWithinAWindow) {
    for (int line = 0; line < 4; ++line) event_at(1, line) = {1, 1, {effect("A01"), {}}};
    tracker("tap Ctrl+Space Backspace");
    EXPECT_THAT(line_numbers(1, 4), ElementsAre(0, 1, 1, 1));
    tracker("tap Alt+0 Ctrl+Backspace Esc Space");
    wait_for_line(2);
    // Reset so that the check below sees the change made by this Backspace and not by the earlier
    // one.
    song_untouched = true;
    tracker("tap Backspace");
    EXPECT_THAT(line_numbers(1, 4), ElementsAre(0, 1, 0, 1));
    EXPECT_FALSE(song_untouched);
    tracker("tap Ctrl+Backspace");
    // The note and instrument go, the effect in the same event stays.
    EXPECT_EQ(event_at(1, 3), (tCHUNK{0, 0, {effect("A01"), {}}}));
}

TEST_F(Recording, TypingReachesAllRecordTracks) {
    event_at(1, 0).commands[1] = effect("A05");
    tracker("tap Ctrl+Space Ctrl+Right Right Right Right Right K");
    // Track 2 had no effect, yet it gets K05: the parameter comes along from track 1. One undo
    // then restores both tracks.
    EXPECT_EQ(effect_at(1, 0) + effect_at(2, 0), "K05K05");
    tracker("tap Ctrl+Z");
    EXPECT_EQ(effect_at(1, 0) + effect_at(2, 0), "A05000");
}

}  // namespace
}  // namespace pattern_test
