/*
 * Changes song, cursor or playback state and reads the drawn views back as text and attributes.
 * The globals are written directly; refresh_views asks for a redraw, and a short wait lets the run
 * bring the screen up to date. Two tests read ui::main_screen without waiting because what they
 * call draws at once. In the pattern view a track takes 15 columns, the first starting at column
 * 8, and the cursor line stands on row 19.
 */
#include <gmock/gmock.h>

#include "base/settings.hpp"
#include "drive/tracker.hpp"
#include "engine/clock.hpp"
#include "engine/hooks.hpp"
#include "engine/playback.hpp"
#include "engine/sequencer.hpp"
#include "engine/tracks.hpp"
#include "ui/window.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/file_state.hpp"
#include "workspace/order_cursor.hpp"
#include "workspace/progress.hpp"
#include "workspace/views/pattern_view.hpp"
#include "workspace/views/status_display.hpp"

namespace {

using namespace workspace;
using drive::event_at;
using engine::command;
using engine::Effect;
using engine::songdata;

constexpr int kCursorRow = 19, kMeterRow = 29, kStatusRow = 30;

class Views : public testing::Test {
protected:
    void redraw() {
        refresh_views();
        tracker("wait 50");
    }

    int attribute(int x, int y) const { return tracker.cell(x, y).attribute; }

    void play() {
        drive::compose_tune();
        engine::start_playing();
    }

    drive::Tracker tracker;
};

TEST_F(Views, EventsAreWrittenInEachLayout) {
    // Note 38 is C#4 and still shows as such with 0x90 added. Note 0x70 and effect 200 have no
    // name and show as question marks.
    event_at(1, 0) = {0x90 + 38, 0x0A, {command(Effect::extra_fine_vibrato, 0x1F), command(Effect::arpeggio, 7)}};
    event_at(2, 0) = {0x70, 0xFF, {command(Effect{200}, 1), {}}};
    event_at(3, 0).note = engine::kKeyOff;
    const char* const expected[] = {
        "C#4 ∙A ~1F 007│??? FF ?01 ···│■■■ ∙∙ ··· ···│",
        "C#4 ·A ~1F 007│??? FF ?01 ∙∙∙│═══ ·· ∙∙∙ ∙∙∙│",
        "C#4 ·A ~1F 007│??? FF ?01 ·∙∙│^^· ·· ·∙∙ ·∙∙│",
    };
    for (int layout = 0; layout < 3; ++layout) {
        base::config.pattern_layout = layout;
        redraw();
        EXPECT_THAT(tracker.row(kCursorRow), testing::HasSubstr(std::string("►00◄║") + expected[layout]));
    }
}

TEST_F(Views, ShortAndNarrowSongsLeaveBlanks) {
    move_cursor_to({14, 50, 63});
    // The full song is drawn first, so text left over from it would show up after the shrink.
    redraw();
    songdata.nm_tracks = 2;
    songdata.patt_len = 1;
    redraw();
    EXPECT_EQ(tracker.text(51, kStatusRow, 22), "[LN:000/000;TRK:02/02]");
    EXPECT_EQ(tracker.text(38, 9, 14), " 3            ");
    EXPECT_EQ(tracker.text(38, kCursorRow, 14), std::string(14, ' '));
    EXPECT_EQ(tracker.text(3, kCursorRow - 1, 8), "    \xBA   ");
    EXPECT_EQ(tracker.text(3, kCursorRow + 1, 8), "    \xBA   ");
}

TEST_F(Views, BlockReplacesTheRowHighlightsAndStopsAtItsEdge) {
    base::config.mark_lines = true;
    event_at(1, 1).commands[1] = command(Effect::pattern_break, 0);
    move_cursor_to({1, 11, 2});
    redraw();
    EXPECT_EQ(attribute(8, kCursorRow), 0xB9);
    EXPECT_EQ(attribute(8, kCursorRow + 2), 0x5C);
    EXPECT_EQ(attribute(15, kCursorRow - 1), 0x1D);

    block_marking = true;
    block_anchor_line = 1;
    redraw();
    EXPECT_EQ(tracker.text(51, kStatusRow, 22),
              "[M.BLOCK:01,01\xC4\x10"
              "02,02]");
    EXPECT_EQ(attribute(8, kCursorRow + 2), 0x13);
    EXPECT_EQ(attribute(22, kCursorRow), 0x2F);
    EXPECT_EQ(attribute(36, kCursorRow), 0x2B);
    // Track 2 ends at column 36. The divider at 22 lies inside the block and takes its colour, the
    // one at 37 does not.
    EXPECT_EQ(attribute(37, kCursorRow), 0x1F);
}

TEST_F(Views, PreviewPointsAtOneEventAndLeavesTheEditorAsItWas) {
    move_cursor_to({2, 15, 7});
    block_marking = true;
    const EventArea block = marked_block();
    {
        PATTERN_position_preview preview;
        preview.show(12, 40, 3);
        tracker("wait 50");
        EXPECT_EQ(tracker.text(52, 8, 2), "03");
        EXPECT_EQ(tracker.text(51, kStatusRow, 22), "[LN:040/063;TRK:12/18]");
        // Track 12 is the fifth visible track, at column 68, and alone has the block colour; track
        // 11 at column 53 stays plain although block_marking is on.
        EXPECT_EQ(attribute(68, kCursorRow), 0x2B);
        EXPECT_EQ(attribute(53, kCursorRow), 0x13);
    }
    // Leaving the scope has put pattern, cursor and block back.
    EXPECT_EQ(current_pattern, 0);
    EXPECT_EQ(cursor_place(), (CursorPlace{2, 15, 7}));
    EXPECT_EQ(marked_block(), block);
    EXPECT_EQ(mark_start, CursorPlace{});
}

TEST_F(Views, StatusBoxTellsFileTempoAndTuning) {
    module_name = "My~little.Tune.Q9m";
    engine::song_untouched = false;
    engine::update_timer(18);
    redraw();
    // The writers take ~ as markup, and here it shows as _. The name is cut to 8 characters, and
    // the extension is what follows the last dot.
    EXPECT_EQ(tracker.text(3, 6, 18), "[My_littl] STOPPED");
    EXPECT_EQ(tracker.text(3, 7, 8), "[Q9m][\x1D]");
    EXPECT_EQ(tracker.text(20, 5, 4), "18\x05\xAE");

    engine::update_timer(50);
    engine::timer_rate_shift = 5;
    flash_bpm();
    tracker("wait 50");
    // At 6 ticks a line and 4 lines a beat, 50 ticks a second make 50 * 60 / 24 = 125. The box
    // returns to speed and tempo by itself.
    EXPECT_EQ(tracker.text(3, 5, 21), "SPEED iN BPM  125.0  ");
    EXPECT_EQ(tracker.text(13, 7, 9), "   +5\xAE   ");
    tracker("wait 1000");
    EXPECT_EQ(tracker.text(3, 5, 21), "SPEED/TEMPO   06/50\xAE ");
}

TEST_F(Views, PlayingMovesStatusMetersAndBarsButSparesAWindow) {
    play();
    tracker("wait 1050");
    EXPECT_EQ(tracker.text(17, 4, 2), "08");
    EXPECT_EQ(tracker.text(14, 7, 5), "00:01");
    EXPECT_EQ(tracker.text(8, kMeterRow, 2), "\xA8\xA8");
    EXPECT_EQ(tracker.text(23, kMeterRow, 1), "\xCD");
    EXPECT_EQ(tracker.cell(15, 38), (platform::TextCell{'\xDB', 0x13}));

    const ui::Window window;
    ui::Frame(2, 2, 88, 39, 0x4F, "", 0x4F);
    tracker("wait 1000");
    // The song plays on under the window, so nothing may be drawn inside it; status and time move
    // to row 1.
    for (int y = 3; y < 39; ++y) EXPECT_EQ(tracker.text(3, y, 85), std::string(85, ' ')) << y;
    EXPECT_EQ(tracker.text(3, 1, 7), "PLAYiNG");
    EXPECT_EQ(tracker.text(17, 1, 5), "00:02");
}

TEST_F(Views, TrackHeadersTellPairsDrumsLocksAndMuting) {
    songdata.track_4op_flags = 1;
    engine::init_volume_lock = engine::init_panning_lock = true;
    songdata.initial_lock_settings[3] = 0x15;
    play();
    engine::tracks.channel_on[4] = false;
    redraw();
    EXPECT_EQ(tracker.text(8, 9, 14),
              "\xF4"
              "1  \x15\x16 \x04\x03     ");
    EXPECT_EQ(tracker.text(38, 9, 14), " 3  \x15  C\x0A V+  ");
    EXPECT_EQ(tracker.text(53, 9, 7), " 4  \xFA\xFA ");
    EXPECT_EQ(tracker.text(56, kMeterRow, 8), " () OFF ");

    engine::stop_playing();
    engine::percussion_mode = true;
    move_cursor_to_track(18);
    redraw();
    // The view now starts at track 14, so columns 45 and 75 belong to tracks 16 and 18.
    EXPECT_EQ(tracker.text(45, 9, 2) + tracker.text(75, 9, 2), "BDTT");
}

TEST_F(Views, TracingScrollsTheOrderBoxToThePlayedEntry) {
    play();
    songdata.pattern_order[40] = 1;
    engine::playing_order = 40;
    tracing = true;
    engine::playing_line = 9;
    engine::hooks.trace_update_proc();
    EXPECT_EQ(std::tie(current_pattern, current_line), std::make_tuple(1, 9));
    // Entry 40 is in column 10 counted from 0, the ninth shown when the first is 2.
    EXPECT_EQ(std::tie(pattern_order_page, pattern_order_hpos), std::make_tuple(2, 9));
    EXPECT_EQ(ui::main_screen.at(82, 3), (ui::Cell{'2', 0xC0}));
    EXPECT_EQ(ui::main_screen.at(86, 3), (ui::Cell{'1', 0x5F}));
}

TEST(Progress, PhasesShareTheBarAndSmallChangesWait) {
    const auto percent = [] {
        std::string text;
        for (int x = 61; x <= 64; ++x) text += ui::main_screen.at(x, 15).character;
        return text;
    };
    ProgressWindow progress(" TiTLE ", "TEXT");
    EXPECT_EQ(percent(), "  0%");
    progress.set_phase(2, 3);
    progress.show_progress(50, 100);
    // Half of phase 2 of 3 is (1 + 0.5) / 3 = 50%.
    EXPECT_EQ(percent(), " 50%");
    EXPECT_NE(ui::main_screen.at(44, 16).attribute, ui::main_screen.at(45, 16).attribute);
    // 65 of 100 would make 55%, too small a change for a step of 3, and a total of 0 changes
    // nothing. Further down, 900 of 100 is held to 100%.
    progress.show_progress(65, 100, 3);
    progress.show_progress(1, 0);
    EXPECT_EQ(percent(), " 50%");
    progress.show_progress(900, 100, 3);
    EXPECT_EQ(percent(), "100%");
}

}  // namespace
