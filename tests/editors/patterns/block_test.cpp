/*
 * Marks blocks with the keyboard, then moves, changes, copies and pastes them, and compares the
 * events in the pattern data. Marking supplies the area that the block keys work on, and copying
 * or cutting fills a clipboard that outlives the block and a change of pattern. Lines are counted
 * from 0 and tracks from 1.
 */
#include "editors/patterns/fixture.hpp"
#include "workspace/marks.hpp"

namespace pattern_test {
namespace {

TEST(Marking, FirstArrowOnlyStartsAndAnyOtherKeyOnlyEnds) {
    Tracker tracker;
    tracker("tap Down Shift+Down");
    EXPECT_EQ(marked_block(), (EventArea{1, 1, 1, 1}));
    tracker("tap Shift+Right Shift+Down");
    EXPECT_EQ(marked_block(), (EventArea{1, 1, 2, 2}));
    tracker("tap Z");
    EXPECT_FALSE(block_marking);
    EXPECT_TRUE(song_untouched);

    tracker("tap End Alt+B");
    // Alt+B brings back the block that Z let go, although End has moved the cursor since.
    EXPECT_EQ(marked_block(), (EventArea{1, 1, 2, 2}));
    tracker("tap Alt+B");
    EXPECT_EQ(current_line, 63);
}

TEST(Marking, QuickMarkTakesTrackThenPatternThenLetsGo) {
    Tracker tracker;
    tracker("tap Tab Down Alt+Q");
    EXPECT_EQ(marked_block(), whole_track(2));
    tracker("tap Alt+Q");
    EXPECT_EQ(marked_block(), whole_pattern());
    tracker("tap Alt+Q");
    EXPECT_FALSE(block_marking);
    EXPECT_EQ(cursor_place(), (CursorPlace{1, 11, 1}));

    songdata.nm_tracks = 3;
    songdata.patt_len = 8;
    tracker("tap Alt+B");
    EXPECT_EQ(std::pair(block_anchor_track, block_anchor_line), std::pair(3, 7));
}

TEST(Blocks, MoveLinesAndUndoOnce) {
    const std::pair<const char*, std::vector<int>> kCases[] = {
        {"Ins", {1, 0, 2, 3, 4}},
        {"Del", {1, 3, 4, 5, 0}},
        {"Tab Shift+Del", {1, 3, 4, 5, 0}},
        {"Tab Shift+Num0", {1, 0, 2, 3, 4}},
        {"Shift+Down Shift+Down Ctrl+B", {1, 0, 0, 2, 3}},
        {"Shift+Down Shift+Down Ctrl+D", {1, 4, 5, 0, 0}},
        {"Shift+Down Shift+Down Ctrl+N", {1, 0, 0, 4, 5}},
        {"Shift+Down Shift+Down Ctrl+X", {1, 4, 5, 0, 0}},
        {"End Up Ctrl+V", {1, 2, 3, 2, 3}},
    };
    Tracker tracker{{"/cfg:patt_len=5"}};
    // The 99 lies just past the five lines of the pattern. Del must bring in an empty line at the
    // end rather than the 99, and Ins must drop the 5 without overwriting it.
    number_lines(1, {1, 2, 3, 4, 5, 99});
    for (const auto& [keys, lines] : kCases) {
        current_pattern = 0;
        move_cursor_to({.line = 1});
        tracker(std::string("tap ") + keys);
        EXPECT_EQ(line_numbers(1, 5), lines) << keys;
        EXPECT_FALSE(block_marking);
        song_untouched = true;
        // NumPlus leaves for the next pattern first: undo has to restore pattern 0 even when
        // another one is shown.
        tracker("tap NumPlus Ctrl+Z");
        EXPECT_THAT(line_numbers(1, 6), ElementsAre(1, 2, 3, 4, 5, 99)) << keys;
        EXPECT_FALSE(song_untouched);
    }
    event_at(1, 0).instrument = 7;
    // The one step of undo is already used up, so the 7 written by hand must survive.
    tracker("tap Ctrl+Z");
    EXPECT_EQ(event_at(1, 0).instrument, 7);
}

TEST(Blocks, PlusStepsTheFirstKindOfVolumeOrNone) {
    Tracker tracker;
    event_at(1, 0).commands = {effect("C3E"), effect("910")};
    event_at(1, 1).commands = {effect("=20"), {}};
    const auto volumes = [] { return effect_at(1, 0) + effect_at(1, 0, 2) + effect_at(1, 1); };
    tracker("tap Alt+Q NumPlus");
    EXPECT_EQ(volumes(), "C3F910=21");
    tracker("tap NumPlus");
    // C3F is at its top, so the whole block stays: =21 does not go on to =22 alone.
    EXPECT_EQ(volumes(), "C3F910=21");
    tracker("tap Minus");
    EXPECT_EQ(volumes(), "C3E910=20");
}

TEST(Blocks, ShiftEnterTogglesFixedNotes) {
    Tracker tracker;
    tracker("tap Z RShift+Z Grave Alt+Q Shift+Enter");
    EXPECT_EQ(note_at(1, 0) + note_at(1, 1) + note_at(1, 2), "!C-4 01C-4 01OFF 00");
}

TEST(Clipboard, ClipsTheLargestBlock) {
    Tracker tracker{{"/cfg:nm_tracks=20"}};
    songdata.patt_len = kLines;
    whole_pattern().for_each([](int track, int line) { event_at(track, line).instrument = track; });
    tracker("tap Alt+Q Alt+Q Ctrl+C NumPlus");
    move_cursor_to_track(15);
    tracker("tap Ctrl+V");
    whole_pattern().for_each([](int track, int line) {
        // Track 1 of the clipboard lands on track 15, so track 20 receives 6 and the other
        // fourteen tracks fall off the edge. The next pattern must stay empty.
        ASSERT_EQ(event_at(track, line, 1).instrument, track < 15 ? 0 : track - 14);
        ASSERT_EQ(event_at(track, line, 2), tCHUNK{});
    });
}

TEST(Clipboard, PastesPartsAndMixesByByte) {
    Tracker tracker;
    event_at(1, 0) = {1, 2, {effect("A03"), effect("B04")}};
    event_at(1, 1).note = 13;
    event_at(2, 0) = {25, 0, {effect("C00"), {}}};
    tracker("tap Shift+Down Shift+Down Ctrl+C Up Tab Alt+V");
    // Only zero bytes are filled: note 25 stays, the instrument becomes 2, and C00 keeps its
    // letter but takes the 03 of A03.
    EXPECT_EQ(event_at(2, 0), (tCHUNK{25, 2, {effect("C03"), effect("B04")}}));
    event_at(3, 0) = {25, 7};
    tracker("tap Tab Shift+Alt+V");
    // This paste runs backwards: the clipboard's second line, C-2, comes first and replaces both
    // the old note and the instrument 7.
    EXPECT_EQ(note_at(3, 0) + note_at(3, 1), "C-2 00C-1 02");
    tracker("tap Tab Right Right Shift+Ctrl+V");
    EXPECT_EQ(event_at(4, 0), (tCHUNK{0, 2}));

    tracker("tap Home Tab Home Tab Left Ctrl+C End Alt+P");
    EXPECT_EQ(event_at(1, 63), (tCHUNK{0, 0, {Command{}, effect("B04")}}));
    EXPECT_EQ(current_line, 0);
}

TEST(Clipboard, CopiesLinesTracksAndPatternsByMenu) {
    Tracker tracker;
    number_lines(2, {1, 2});
    set_pattern_description(songdata, 0, "verse");
    tracker("tap Alt+C L PgDn Ctrl+V");
    EXPECT_EQ(event_at(2, 16).instrument, 1);
    tracker("tap Tab Alt+C T Tab Ctrl+V");
    EXPECT_THAT(line_numbers(3, 2), ElementsAre(1, 2));
    tracker("tap Alt+C K P NumPlus Ctrl+V");
    EXPECT_TRUE(pattern_data[1] == pattern_data[0]);
    EXPECT_THAT(songdata.pattern_names[1].str(), HasSubstr("PAT_01"));
    EXPECT_EQ(pattern_description(songdata, 1), "verse");
}

TEST(Clipboard, PastesIntoTheChosenOrTheMarkedPatterns) {
    Tracker tracker;
    tracker("tap Shift+Alt+P");
    EXPECT_FALSE(tracker.shows("PATTERN LiST"));
    tracker("tap Z Up Ctrl+C Shift+Alt+P");
    EXPECT_TRUE(tracker.shows("PATTERN LiST | PASTE \"NOTE\""));
    // Pattern 1 gets the note from the plain choice, 2 and 3 from the marks, and 4 must remain
    // without one.
    tracker("tap Down Enter Shift+Alt+P Down Space Down Space Down Enter");
    for (int pattern = 1; pattern <= 4; ++pattern) EXPECT_EQ(event_at(1, 0, pattern).note != 0, pattern < 4) << pattern;
}

}  // namespace
}  // namespace pattern_test
