/*
 * Fills in the song variables window and two small choice dialogs by key, then compares the song
 * data, the playing state, the chip and the screen. Steps in a table go on from one another with
 * the same Tracker, so a step's result depends on those before it. Text and cursor places are
 * measured from the window's corner.
 */
#include <gmock/gmock.h>

#include "drive/tracker.hpp"
#include "engine/clock.hpp"
#include "engine/playback.hpp"
#include "engine/sequencer.hpp"
#include "ui/cursor.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/pattern_cursor.hpp"

namespace {

using drive::Tracker;
using namespace engine;

// Of the window in the 90-column layout.
constexpr ui::Point kCorner{5, 2};

std::string text_at(const Tracker& tracker, int x, int y, int length) {
    return tracker.text(kCorner.x + x, kCorner.y + y, length);
}

TEST(ChoiceDialogs, TakeTheHighlightedNumberEvenOnEsc) {
    Tracker tracker;
    tracker("tap Alt+L");
    EXPECT_TRUE(tracker.shows("═  122.5 BPM  ═╝"));
    // End goes to 16 and four steps left make 12. Three times the 4 rows per beat gives a third of
    // the speed: 122.5 / 3 = 40.8.
    tracker("tap End Left Left Left Left");
    EXPECT_TRUE(tracker.shows("═  40.8 BPM  ═╝"));
    tracker("tap Esc Ctrl+O 6 Ctrl+O Right Esc");
    EXPECT_EQ(std::pair(rows_per_beat_setting, workspace::current_octave), std::pair(12, 7));
    EXPECT_FALSE(song_untouched) << "the rows per beat are saved with the song";
}

TEST(SongVariables, ShowsTheBeatsPerMinuteOfWhatIsTyped) {
    // Each text joins the speed and its two neighbours. Tempo 51 gives 124.9, with 52 and 50
    // beside it. A further 0 makes 510, which is out of range, so the song's own 122.5 returns
    // without neighbours. 255 is the highest tempo and has only a lower one.
    const std::pair<const char*, const char*> kSteps[] = {
        {"Ctrl+F", "122.5 BPM|             |             "},
        {"Alt+T 5 1", "124.9 BPM|(+) 127.4 BPM|(-) 122.5 BPM"},
        {"0", "122.5 BPM|             |             "},
        {"Ctrl+Y 2 5 5", "624.7 BPM|(-) 622.3 BPM|             "},
        {"Ctrl+Y 5 0 Enter C", " 61.2 BPM|(+)  56.5 BPM|(-)  66.8 BPM"},
        {"Ctrl+Enter 2", "122.5 BPM|(+) 113.0 BPM|(-) 133.6 BPM"},
    };
    Tracker tracker;
    for (const auto& [keys, shown] : kSteps) {
        tracker(std::string("tap ") + keys);
        EXPECT_EQ(text_at(tracker, 39, 7, 9) + '|' + text_at(tracker, 35, 8, 13) + '|' + text_at(tracker, 35, 9, 13),
                  shown)
            << keys;
    }
    // With no rows to a beat there is no speed to work out. Tab makes the window show the new
    // state.
    rows_per_beat_setting = 0;
    tracker("tap Tab");
    EXPECT_EQ(text_at(tracker, 39, 7, 9), "---.- BPM");
}

TEST(SongVariables, StoresOnlyNumbersInRange) {
    Tracker tracker;
    tracker("tap Ctrl+F Alt+D 2 0 Alt+T 3 0 0 Enter");
    // The extra parentheses keep the commas between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((std::pair<int, int>(songdata.tempo, songdata.macro_speedup)), std::pair(50, 20));
    tracker("tap 2 0 0 Esc");
    // Tempo 200 pulls the speedup down from 20 to 5: 200 * 5 is 1000, just as 50 * 20 was before.
    EXPECT_EQ((std::tuple<int, int, int>(songdata.tempo, tempo, songdata.macro_speedup)), std::tuple(200, 200, 5));
    tracker("tap Ctrl+F 0 Esc");
    EXPECT_EQ(songdata.tempo, 200);
    EXPECT_FALSE(tracker.shows("SONG VARiABLES"));
}

TEST(SongVariables, KeepsTracksPairsAndPercussionInStep) {
    // The states are tracks, percussion and pair flags. Without percussion 18 tracks are the
    // limit, with it 20. Switching on the fourth pair adds bit 8 to 1, giving 9, and raises the
    // tracks from 6 to 11, as the pair needs tracks 10 and 11. Cutting to 10 tracks drops that
    // pair again.
    const std::pair<const char*, std::tuple<int, bool, int>> kSteps[] = {
        {"Alt+F 1 9 Enter", {19, true, 0}},     {"Alt+F 1 8 Enter", {18, true, 0}},
        {"Space Space", {20, true, 0}},         {"Space", {18, false, 0}},
        {"Alt+F 6 Alt+K Space", {6, false, 1}}, {"Down Down Down Space", {11, false, 9}},
        {"Alt+F 1 0 Enter", {10, false, 1}},
    };
    Tracker tracker;
    tracker("tap Ctrl+F");
    for (const auto& [keys, state] : kSteps) {
        tracker(std::string("tap ") + keys);
        EXPECT_EQ((std::tuple<int, bool, int>(songdata.nm_tracks, percussion_mode, songdata.track_4op_flags)), state)
            << keys;
        // The chip's register for four-operator channels must follow the song's flags at each
        // step.
        EXPECT_EQ(tracker.chip_register(0x104), songdata.track_4op_flags) << keys;
    }
}

TEST(SongVariables, MarksTheSongChangedOnlyWhenItIs) {
    Tracker tracker;
    // The two Spaces switch a setting and switch it back, which must not count as a change.
    tracker("tap Ctrl+F Tab Tab Tab Tab Space Space Esc");
    EXPECT_TRUE(song_untouched);

    tracker("tap Ctrl+F Alt+N\n type Tune  \n tap Alt+L Down Space Alt+G Down Right Space Alt+M Space Alt+P Space");
    tracker("tap Alt+K Space Right Space Esc");
    EXPECT_FALSE(song_untouched);
    // The two spaces typed behind the name are not kept.
    EXPECT_EQ(songdata.song_name.view(), "Tune");
    EXPECT_EQ(songdata.song_flags, 0b0010'1100);
    EXPECT_EQ(songdata.initial_lock_settings[1], 0b0100'0000);
    EXPECT_EQ(songdata.initial_lock_settings[2], 0b0110'1010);
    // The flag in the song is not enough: the playing state has to take it over as well.
    EXPECT_TRUE(tremolo_depth);
}

TEST(SongVariables, LeadsTheCursorOnlyOverTheSongsTracks) {
    const std::pair<const char*, std::pair<int, int>> kSteps[] = {
        {"Shift+Tab", {76, 6}},
        {"Up Up", {76, 14}},
        {"Right", {3, 15}},
        {"Right Right", {51, 15}},
    };
    const std::pair<const char*, std::pair<int, int>> kStepsWithFourTracks[] = {
        {"Alt+G", {54, 9}}, {"Down", {54, 6}},         {"Tab Tab", {68, 6}}, {"Alt+K Right", {35, 16}},
        {"Left", {35, 15}}, {"Space Right", {46, 15}}, {"Down", {35, 16}},   {"Esc Ctrl+F", {35, 16}},
    };
    Tracker tracker;
    // Generic, because the two tables are arrays of different lengths. Each walk starts where the
    // cursor was left.
    const auto walk = [&](const auto& steps) {
        for (const auto& [keys, offset] : steps) {
            tracker(std::string("tap ") + keys);
            const ui::Point cursor = ui::text_cursor.pos;
            EXPECT_EQ(std::pair(cursor.x - kCorner.x, cursor.y - kCorner.y), offset) << keys;
        }
    };
    // Set before the window opens; the second walk gets its 4 tracks by typing them into the open
    // window.
    songdata.nm_tracks = 10;
    tracker("tap Ctrl+F");
    walk(kSteps);
    tracker("tap Alt+F 4");
    walk(kStepsWithFourTracks);
}

TEST(SongVariables, CutsAPlayingSongShortWithoutStoppingIt) {
    Tracker tracker;
    drive::compose_tune();
    drive::event_at(9, 0) = {.note = 49, .instrument = 1};
    // Empties track 1, so that the note on track 9 can be heard by itself.
    for (int line = 0; line < songdata.patt_len; ++line) drive::event_at(1, line) = drive::event_at(1, line, 1) = {};
    workspace::move_cursor_to_track(9);
    tracker("tap F5\n wait 3000\n tap Ctrl+F Alt+H 1 6 Enter");
    // After three seconds the song is past row 16, so shortening the patterns must send it to the
    // start of the next entry. Row 1 is allowed because playing goes on meanwhile.
    EXPECT_EQ(std::tuple(playing_order, playing_line <= 1, play_status), std::tuple(1, true, isPlaying));

    tracker("tap 4 Esc\n wait 200");
    // The cursor stood on track 9, which no longer exists among 4 tracks.
    EXPECT_EQ(workspace::cursor_track(), 4);
    // Drops what was recorded so far, so the peak covers only the last 100 ms, when the note on
    // the removed track must have died away.
    tracker.forget_sound();
    tracker("wait 100");
    EXPECT_LT(drive::peak(tracker.sound()), 50);
}

}  // namespace
