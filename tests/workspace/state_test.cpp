/*
 * Exercises the editor's state without looking at the screen: cursors, marked block, undo,
 * instrument marks, remembered positions, piano keys and the pause around a rewrite. Much of that
 * state lives in globals such as songdata and current_pattern, which the tests set before calling
 * the functions that read them. Tests on EmptySong start from a cleared song; the fixture itself
 * resets nothing else.
 */
#include <gmock/gmock.h>

#include "base/settings.hpp"
#include "drive/tracker.hpp"
#include "engine/instrument_pairs.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/instrument_pair.hpp"
#include "workspace/macro_editor_state.hpp"
#include "workspace/marked_block.hpp"
#include "workspace/marks.hpp"
#include "workspace/note_names.hpp"
#include "workspace/order_cursor.hpp"
#include "workspace/pattern_rewrite.hpp"
#include "workspace/piano.hpp"
#include "workspace/position_bank.hpp"
#include "workspace/undo.hpp"

namespace {

using namespace workspace;
using engine::songdata;

class EmptySong : public testing::Test {
protected:
    EmptySong() { engine::clear_songdata(songdata); }
};

TEST_F(EmptySong, CursorPositionsMapToTracksFieldsAndColumns) {
    const struct {
        int typing, hpos, track;
        Field field;
        int x;
    } cases[] = {
        {1, 1, 3, Field::note, 8},      {1, 2, 3, Field::note, 10},     {1, 14, 4, Field::instrument, 28},
        {2, 17, 4, Field::effect1, 32}, {1, 50, 7, Field::effect2, 81}, {0, 7, 4, Field::effect1, 30},
    };
    for (const auto& [typing, hpos, track, field, x] : cases) {
        // The typing mode decides how many stops a track has. Mode 1 has ten, so hpos 50 is the
        // last stop of the fifth visible track, 3 + 4 = 7, while in mode 0 hpos 7 already lies in
        // the second.
        base::config.command_typing = typing;
        move_cursor_to({.first_visible_track = 3, .hpos = hpos});
        EXPECT_EQ(cursor_track(), track) << hpos;
        EXPECT_EQ(cursor_field(), field) << hpos;
        EXPECT_EQ(pattern_cursor_cell(), (ui::Point{x, 19})) << hpos;
    }
}

TEST_F(EmptySong, CursorScrollsNoFurtherThanItMustAndStaysInAShrinkingSong) {
    // Five tracks fit, so reaching 18 scrolls to 14 and puts the cursor on the fifth. Track 15 is
    // then still in view, so only hpos changes.
    move_cursor_to_track(18);
    EXPECT_EQ(cursor_place(), (CursorPlace{14, 41, 0}));
    move_cursor_to_track(15);
    EXPECT_EQ(cursor_place(), (CursorPlace{14, 11, 0}));

    move_cursor_to({14, 47, 63});
    songdata.nm_tracks = 7;
    songdata.patt_len = 10;
    clamp_pattern_cursor();
    EXPECT_EQ(cursor_place(), (CursorPlace{3, 41, 9}));
    songdata.nm_tracks = 2;
    clamp_pattern_cursor();
    EXPECT_EQ(cursor_place(), (CursorPlace{1, 11, 9}));
}

TEST(OrderCursor, ScrollsByColumnsAndStopsAtTheEnds) {
    // A column holds four entries and nine columns show; page is the first one shown. Entry 36 is
    // in column 9 counted from 0, so page becomes 1. Each case starts from the scroll position the
    // last one left, which is why entry 5 stays on page 1. Entry 200 is held to 127.
    const int cases[][4] = {{35, 0, 9, 4}, {36, 1, 9, 1}, {5, 1, 1, 2}, {3, 0, 1, 4}, {200, 23, 9, 4}, {-1, 0, 1, 1}};
    for (const auto& [entry, page, hpos, vpos] : cases) {
        move_order_cursor_to(entry);
        EXPECT_EQ(std::tie(pattern_order_page, pattern_order_hpos, pattern_order_vpos), std::tie(page, hpos, vpos));
        EXPECT_EQ(order_cursor_entry(), std::clamp(entry, 0, 127));
    }
}

TEST_F(EmptySong, BlockIsOrderedClippedAndHeldStillWhileTracing) {
    block_anchor_track = 20;
    block_anchor_line = 255;
    move_cursor_to({1, 11, 5});
    EXPECT_EQ(marked_block(), (EventArea{2, 5, 18, 63}));

    // From here the corner is fixed, so moving current_line to 40 while tracing must not shrink
    // the block.
    freeze_block_corner();
    tracing = true;
    current_line = 40;
    EXPECT_EQ(marked_block(), (EventArea{2, 5, 18, 63}));

    area_at(19, 0, 2, 2).for_each([](int, int) { ADD_FAILURE() << "an event beyond the song"; });
}

TEST(Undo, RestoresItsOwnPatternOnceAndNotIntoAnotherSong) {
    const drive::Tracker tracker;
    drive::event_at(20, 255).note = 5;
    undo_snapshot();
    drive::event_at(20, 255).note = 6;
    // Another pattern is current now, yet the old note goes back into the one the snapshot was
    // taken from.
    current_pattern = 1;
    undo_restore();
    EXPECT_EQ(drive::event_at(20, 255).note, 5);
    EXPECT_FALSE(engine::song_untouched);

    drive::event_at(20, 255).note = 7;
    // The first restore used up the snapshot, so this one leaves the 7 alone.
    undo_restore();
    EXPECT_EQ(drive::event_at(20, 255).note, 7);

    current_pattern = 0;
    undo_snapshot();
    block_marking = true;
    engine::init_songdata();
    undo_restore();
    EXPECT_EQ(drive::event_at(20, 255).note, 0);
    EXPECT_FALSE(block_marking);
}

TEST_F(EmptySong, UnmarkingBringsBackThePairBrackets) {
    engine::add_4op_flag(songdata, 4);
    mark_instrument(4);
    mark_instrument(255);
    EXPECT_EQ(first_marked_instrument(), 4);
    EXPECT_EQ(second_marked_instrument(), 255);
    unmark_instruments();
    EXPECT_EQ(count_marked_instruments(), 0);
    EXPECT_EQ(songdata.instrument_names[4].view(), "\xACiNS_04\xF7 ");

    // A single mark goes only if the list stands on it.
    mark_instrument(9);
    unmark_instruments();
    EXPECT_EQ(count_marked_instruments(), 1);
    instrument_list_pos = 9;
    unmark_instruments();
    EXPECT_EQ(count_marked_instruments(), 0);

    current_instrument = 5;
    EXPECT_EQ(get_4op_pair(), std::nullopt);
    EXPECT_EQ(get_4op_pair_unchecked(), (engine::InstrumentPair{4, 5}));
}

TEST(PositionBank, TellsLongKeysAndTagsApartAndForgetsTheOldest) {
    const std::string folder(80, 'x');
    add_bank_position(folder + "/a.bnk", 10, 3);
    add_bank_position(folder + "/b.bnk", 10, 4);
    add_bank_position(folder + "/b.bnk", 11, 5);
    EXPECT_EQ(get_bank_position(folder + "/A.BNK", 10), 3);
    EXPECT_EQ(get_bank_position(folder + "/b.bnk", 11), 5);
    EXPECT_EQ(get_bank_position(folder + "/b.bnk", 12), 0);
    EXPECT_EQ(get_bank_position(folder + "/b.bnk"), 4);

    // With the three above this makes 1001 entries, one more than the bank keeps, so only the
    // oldest, a.bnk, goes.
    for (int i = 0; i < 998; ++i) add_bank_position(std::to_string(i), kAnyTag, 1);
    EXPECT_EQ(get_bank_position(folder + "/a.bnk"), 0);
    EXPECT_EQ(get_bank_position(folder + "/b.bnk"), 4);
}

TEST(PositionBank, ResetsOnlyOneKindOfMacroPosition) {
    add_bank_position("?internal_instrument_data?macro?pos", 255, 7);
    add_bank_position("?internal_instrument_data?macro_av?pos", 255, 8);
    reset_fm_macro_positions();
    EXPECT_EQ(get_bank_position("?internal_instrument_data?macro?pos", 255), 1);
    EXPECT_EQ(get_bank_position("?internal_instrument_data?macro_av?pos", 255), 8);
}

TEST(Piano, EndsAtTheHighestNoteAndNamesBAsConfigured) {
    current_octave = 8;
    // C-9 is the highest note, so digit2, a semitone above q, gives none; a is not a piano key at
    // all.
    EXPECT_EQ(note_names(piano_note(ui::Scan::s).value()), "C#8");
    EXPECT_EQ(note_names(piano_note(ui::Scan::q).value()), "C-9");
    EXPECT_EQ(piano_note(ui::Scan::digit2), std::nullopt);
    EXPECT_EQ(piano_note(ui::Scan::a), std::nullopt);
    EXPECT_EQ(note_names(12), "B-1");
    base::config.use_h_for_b = true;
    EXPECT_EQ(note_names(12), "H-1");
}

TEST(PatternRewriteGuard, HoldsAPlayingSongAndLetsItGoOn) {
    engine::play_status = engine::isPlaying;
    engine::replay_forbidden = false;
    {
        // The guard's lifetime is the pause: its destructor sets the play state and the replay
        // flag back.
        const PatternRewrite rewrite;
        EXPECT_EQ(engine::play_status, engine::isPaused);
        EXPECT_TRUE(engine::replay_forbidden);
    }
    EXPECT_EQ(engine::play_status, engine::isPlaying);
    EXPECT_FALSE(engine::replay_forbidden);
}

}  // namespace
