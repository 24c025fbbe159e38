/*
 * Tests the transpose window: its items and scopes, its question about notes that leave the range,
 * and its use while a song plays. The window has two pages, pattern/song and track/block, and Tab
 * turns from one to the other. On either page the digits 1 to 8 act on the first scope and the
 * letters A to H on the second. An item that would push a note out of range stops to ask, and the
 * song stays unchanged until the first answer that is not a cancel.
 */
#include "engine/playback.hpp"
#include "engine/sequencer.hpp"
#include "tools/editing/fixture.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/pattern_cursor.hpp"

namespace tools::test {
namespace {

using Transpose = EditingTool;
using engine::tCHUNK;

// Items 1 to 4 move the current instrument up a semitone, up an octave, down a semitone and down
// an octave, and 5 to 8 do the same for all instruments. The second event belongs to instrument 2,
// which tells the two groups apart. The last four values are not plain notes and must not move.
TEST_F(Transpose, EachItemMovesItsNotesAndNoOthers) {
    const struct {
        std::string keys;
        int current, other;
    } cases[] = {{"1", 38, 37}, {"2", 49, 37}, {"3", 36, 37}, {"4", 25, 37},   {"5", 38, 38},
                 {"6", 49, 49}, {"7", 36, 36}, {"H", 25, 25}, {"Esc", 37, 37}, {"Down Enter", 38, 37}};
    for (const auto& c : cases) {
        put_notes({37, 37, 0, 0x91, 0xF1, 0xFF});
        event_at(1, 1).instrument = 2;
        run("tap Ctrl+T " + c.keys);
        EXPECT_EQ(notes(6), (Bytes{c.current, c.other, 0, 0x91, 0xF1, 0xFF})) << c.keys;
        EXPECT_FALSE(run.shows("TRANSPOSE")) << c.keys;
    }
}

TEST_F(Transpose, ReachesItsScope) {
    set_probes({10, 1, {}});
    run("tap Ctrl+T A");
    EXPECT_EQ(probed(&tCHUNK::note), (Bytes{11, 11, 11, 11}));
    run("tap Ctrl+T 1");
    EXPECT_EQ(probed(&tCHUNK::note), (Bytes{12, 12, 12, 11}));

    // Down Down leaves the bar of the pattern page on its third item, and Tab then turns to the
    // track page, whose bar is still on the first. Enter therefore raises the track by a semitone.
    run("tap Ctrl+T Down Down Tab A Shift+Grave");
    EXPECT_TRUE(run.shows("► PATTERN/SONG")) << "with no block, neither key chooses anything";
    run("tap Enter");
    EXPECT_EQ(probed(&tCHUNK::note), (Bytes{13, 13, 12, 11}));

    run(kMarkBlock);
    run("tap Ctrl+T A");
    EXPECT_EQ(probed(&tCHUNK::note), (Bytes{14, 13, 12, 11}));
    // Back on the pattern page the bar still stands on the third item, a semitone down, so 14, 13
    // and 12 become 13, 12 and 11.
    run("tap Ctrl+T Tab Enter");
    EXPECT_EQ(probed(&tCHUNK::note), (Bytes{13, 12, 11, 11})) << "each pair of scopes keeps its own bar";
}

TEST_F(Transpose, ShowsAnOverflowAndCancelsWithoutAChange) {
    put_notes({37});
    event_at(3, 0x0A) = {97, 1, {}};
    for (const std::string key : {"C", "Esc"}) {
        run("tap Ctrl+T 5");
        EXPECT_TRUE(run.shows("PATTERN #00, LiNE #0A, TRACK #3"));
        EXPECT_TRUE(run.shows("NOTE OVERFLOW"));
        // While the question is open the cursor stands on the event in question. Cancelling has to
        // bring it back to where it was.
        EXPECT_EQ(workspace::current_line, 0x0A);
        run("tap " + key);
        EXPECT_EQ(event_at(1, 0).note, 37);
        EXPECT_EQ(event_at(3, 0x0A).note, 97);
        EXPECT_TRUE(engine::song_untouched);
        EXPECT_EQ(workspace::cursor_place(), workspace::CursorPlace{});
    }
}

// Notes run from 1 to 97, so an octave up takes 85 to 97 but would take 86 to 98, and an octave
// down would take 12 to 0. E erases the one note and A all that remain, while S keeps the one note
// and K all that remain. Notes that stay in range move whatever the answers are.
TEST_F(Transpose, AnswersDecideOverEachOverflow) {
    const struct {
        std::string keys;
        Bytes notes;
    } cases[] = {
        {"6 A", {97, 0, 0, 0, 24, 25}},      {"6 K", {97, 86, 96, 97, 24, 25}},
        {"6 E S E", {97, 0, 96, 0, 24, 25}}, {"6 S A", {97, 86, 0, 0, 24, 25}},
        {"6 E K", {97, 0, 96, 97, 24, 25}},  {"6 S C Esc E", {97, 86, 96, 0, 24, 25}},  // too late to cancel
        {"8 E", {73, 74, 84, 85, 0, 1}},
    };
    for (const auto& c : cases) {
        put_notes({85, 86, 96, 97, 12, 13});
        event_at(1, 4).commands[1].param = 7;
        run("tap Ctrl+T " + c.keys);
        EXPECT_EQ(notes(6), c.notes) << c.keys;
        EXPECT_FALSE(run.shows("OVERFLOW")) << c.keys;
    }
    // In the last case 12 - 12 gives 0 and the note was erased. Its instrument goes with it, but
    // the effect commands stay.
    EXPECT_EQ(event_at(1, 4).instrument, 0);
    EXPECT_EQ(event_at(1, 4).commands[1].param, 7);
}

TEST_F(Transpose, HoldsThePlayingSongOnlyWhileItAsks) {
    drive::compose_tune();
    event_at(2, 0).note = 97;
    run("tap F5 Ctrl+T 5");
    // Read once the question is open, as the line at which the song has to stand still.
    const int line = engine::playing_line;
    run("wait 500");
    EXPECT_EQ(engine::play_status, engine::isPaused);
    EXPECT_EQ(engine::playing_line, line);
    run("tap S\n wait 500");
    EXPECT_EQ(engine::play_status, engine::isPlaying);
    EXPECT_GT(engine::playing_line, line);
}

// Playback carries the view on to pattern 1 while the block was marked in pattern 0. The block's
// notes must go from 37 to 38 there, and the same place in pattern 1 must stay at 37.
TEST_F(Transpose, WhileTracingTheBlockStaysInItsPattern) {
    drive::compose_tune();
    run(kMarkBlock);
    run("tap F5\n wait 8500");
    ASSERT_TRUE(workspace::tracing);
    ASSERT_EQ(workspace::current_pattern, 1);
    run("tap Ctrl+T Tab A");
    EXPECT_EQ(event_at(1, 0, 0).note, 38);
    EXPECT_EQ(event_at(1, 4, 0).note, 38);
    EXPECT_EQ(event_at(1, 0, 1).note, 37);
}

}  // namespace
}  // namespace tools::test
