/*
 * Works the pattern list by keys and checks contents, descriptions and marks together. A test tags
 * each pattern by the instrument on its first line, and patterns() then folds the first three into
 * one string, so that a copy or move of the wrong part shows up as a wrong digit, letter or star.
 * Later steps continue from the list cursor, marks and clipboard of the earlier ones.
 */
#include "editors/patterns/fixture.hpp"
#include "workspace/marks.hpp"

namespace pattern_test {
namespace {

// The first patterns by their number and description, with a star for a mark.
std::string patterns() {
    std::string text;
    for (int pattern = 0; pattern < 3; ++pattern) {
        // Whatever the description, the stored name must keep the prefix with its own pattern
        // number, even after patterns have moved.
        EXPECT_THAT(songdata.pattern_names[pattern].str(), HasSubstr("PAT_" + base::byte2hex(pattern)));
        text += base::Num2Str(event_at(1, 0, pattern).instrument) + pattern_description(songdata, pattern) +
                (is_pattern_marked(pattern) ? "* " : " ");
    }
    return text;
}

TEST(PatternList, BrowsingAndMarkingAreNoChangeButNamingIs) {
    Tracker tracker;
    number_lines(1, {1});
    // Space marks pattern 1 and the inversion turns that into the 127 others. The X is typed into
    // the name field and dropped by Esc, so the song still counts as unchanged.
    tracker("tap Ctrl+P Down Space Shift+Ctrl+Space Enter X Esc");
    EXPECT_TRUE(tracker.shows("[USED:  1/128] [MARKED:127]"));
    tracker("tap Esc");
    EXPECT_EQ(std::pair(current_pattern, song_untouched), std::pair(1, true));
    tracker("tap Ctrl+P Enter\n type chorus\n tap Enter Ctrl+Space Esc");
    EXPECT_EQ(patterns(), "1 0chorus 0 ");
    EXPECT_FALSE(song_untouched);
}

TEST(PatternList, CopiesClearsAndMovesPatterns) {
    Tracker tracker;
    for (int pattern = 0; pattern < 3; ++pattern) {
        number_lines(1, {pattern + 1}, pattern);
        set_pattern_description(songdata, pattern, std::string(1, 'a' + pattern));
    }
    // The strings tell the variants apart. Ctrl+W swaps the contents of two marked patterns but
    // leaves their names, giving 2a 1b, and Shift+Ctrl+W swaps both. Shift+Ctrl+V pastes contents
    // only and Alt+V the name only, so one copy of 3c yields 3a and 1c.
    const std::pair<const char*, const char*> kSteps[] = {
        {"Ctrl+P Space Ctrl+W Ins Del", "1a* 2b 3c "},
        {"Shift+Ins", "0 1a* 2b "},
        {"Shift+Del", "1a* 2b 3c "},
        {"Down Space Ctrl+W", "2a* 1b* 3c "},
        {"Shift+Ctrl+W", "1b* 2a* 3c "},
        {"Down Ctrl+C Up Shift+Ctrl+V Up Alt+V", "1c* 3a* 3c "},
        {"Shift+Ctrl+N", "0c* 0a* 3c "},
        {"Down Ctrl+V Down Ctrl+N", "0c* 3c* 0c "},
    };
    for (const auto& [keys, expected] : kSteps) {
        tracker(std::string("tap ") + keys);
        EXPECT_EQ(patterns(), expected) << keys;
    }
    EXPECT_TRUE(tracker.shows("[USED:  1/128]"));
}

TEST(PatternList, LeavesNoStaleUndo) {
    Tracker tracker;
    number_lines(1, {7, 1});
    number_lines(18, {5});
    // Del pulls instrument 1 up over the 7. Shift+Ins then moves that pattern to number 1, so an
    // undo kept from before would write into the wrong place.
    tracker("tap Del Ctrl+P Ctrl+C Shift+Ins Esc Ctrl+Z");
    EXPECT_EQ(patterns(), "0 1 0 ");
}

// The list copies only the song's tracks and lines, over what the clipboard held.
TEST(PatternList, CopiesOverTheClipboardWithinTheSong) {
    Tracker tracker;
    for (int pattern = 0; pattern < 2; ++pattern) {
        number_lines(9, {10 * pattern + 1}, pattern);
        number_lines(18, {10 * pattern + 2}, pattern);
    }
    event_at(9, 64, 2).instrument = event_at(18, 0, 3).instrument = 4;

    ASSERT_EQ(songdata.nm_tracks, 18);
    ASSERT_EQ(songdata.patt_len, 64);
    tracker("tap Ctrl+P Ctrl+C");
    // With nine tracks the second copy replaces just the front of the clipboard. Track 9 becomes
    // 11, while track 18 keeps the 2 from pattern 0.
    songdata.nm_tracks = 9;
    tracker("tap Down Ctrl+C");
    songdata.nm_tracks = 18;
    tracker("tap Down Ctrl+V");
    EXPECT_EQ(std::pair(line_numbers(9, 1, 2), line_numbers(18, 1, 2)), std::pair(std::vector{11}, std::vector{2}))
        << "tracks 10 to 18 come from the copy before";
    EXPECT_EQ(event_at(9, 64, 2).instrument, 4);

    songdata.nm_tracks = 9;
    tracker("tap Down Ctrl+V");
    EXPECT_EQ(std::pair(line_numbers(9, 1, 3), line_numbers(18, 1, 3)), std::pair(std::vector{11}, std::vector{4}));
}

}  // namespace
}  // namespace pattern_test
